#include "game/services/ZorvikConfig.h"

#include <optional>

#include "game/core/BuildSettings.h"

namespace {
std::optional<std::string>& Cached() {
    static std::optional<std::string> packageName;
    return packageName;
}
}  // namespace

const std::string& ZorvikConfig::package_name() {
    if (!Cached()) Cached() = ReadBuildSetting("store_package_name", kDefaultPackageName);
    return *Cached();
}

std::string ZorvikConfig::OPEN_LINK_RATE() {
    return "market://details?id=" + package_name();
}

void ZorvikConfig::Reset() {
    Cached().reset();
}
