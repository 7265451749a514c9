/*
 * Answers false without a current world, before the SDK is asked anything.
 */
#include "game/services/PackageUtils.h"

#include "engine/scene/World.h"
#include "sdk/apps/InstalledApps.h"

bool PackageUtils::CheckInstalled(std::string_view package) {
    return engine::World::HasCurrent() && sdk::InstalledApps::Current().HasLaunchIntent(package);
}
