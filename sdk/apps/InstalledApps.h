// The device's package manager, as far as the game asks it: whether an application is installed (has a
// launch intent). The stand-in answers from the list of application ids in content/config/apps.json:
//     {"installed": ["com.example.other", ...]}
// A missing or bad file is logged and counts as nothing installed.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/WorldSystem.h"

namespace engine {
class World;
}

namespace sdk {

class InstalledApps final : public engine::WorldSystem {
public:
    // Reads <content>/config/apps.json when the world has a content folder.
    explicit InstalledApps(engine::World& world);

    // The current world's stand-in.
    static InstalledApps& Current();

    void SetInstalled(const std::vector<std::string>& ids) { installed_ = {ids.begin(), ids.end()}; }
    // True when an application of that id would start from its launch intent.
    bool HasLaunchIntent(std::string_view id) const { return installed_.contains(id); }

private:
    std::set<std::string, std::less<>> installed_;
};

}  // namespace sdk
