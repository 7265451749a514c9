/*
 * Fills the set of installed ids once, at construction, from a JSON list; a single empty or
 * non-string id makes the whole list count as nothing installed.
 */
#include "sdk/apps/InstalledApps.h"

#include "engine/scene/World.h"
#include "sdk/core/ConfigFile.h"

namespace sdk {

InstalledApps::InstalledApps(engine::World& world) {
    if (world.contentRoot().empty()) return;
    const ConfigFile file(world.contentRoot() + "/config/apps.json", "InstalledApps");
    SetInstalled(file.Strings(
        "installed", {}, [](const std::string& id) { return !id.empty(); }, "an array of application ids"));
}

InstalledApps& InstalledApps::Current() {
    return engine::World::Current().Get<InstalledApps>();
}

}  // namespace sdk
