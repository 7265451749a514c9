// Whether an application is installed on the device: asked of the platform's package manager (a launch
// intent for the application id), so that the cross-promotion never promotes a game the player has.
#pragma once

#include <string_view>

class PackageUtils {
public:
    // True when the application would start from its launch intent; false when it would not or the
    // question cannot be asked.
    static bool CheckInstalled(std::string_view package);
};
