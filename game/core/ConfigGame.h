// Settings of the build that the game's code reads, from content/config/build.json:
//     {"package_name": "com.example.game"}
#pragma once

#include <string>

class ConfigGame {
public:
    // The application identifier (the cross-promotion identity), read from the current world's content
    // folder on first use. A missing or bad file is logged and gives kDefaultPackageName.
    static const std::string& package_name();
    static constexpr const char* kDefaultPackageName = "";

    // Forgets the value read, so that the next read takes the file again (tests, another content folder).
    static void Reset();
};
