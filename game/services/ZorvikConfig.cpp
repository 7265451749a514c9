/*
 * Reads each build setting on first request and keeps it in a function-local optional until Reset.
 * The optional, not the text, marks a setting as read, so an empty value is cached as well.
 */
#include "game/services/ZorvikConfig.h"

#include <optional>

#include "game/core/BuildSettings.h"

namespace {
std::optional<std::string>& CachedPackageName() {
    static std::optional<std::string> packageName;
    return packageName;
}
std::optional<std::string>& CachedDevkey() {
    static std::optional<std::string> devkey;
    return devkey;
}
}  // namespace

const std::string& ZorvikConfig::package_name() {
    if (!CachedPackageName())
        CachedPackageName() = ReadBuildSetting("store_package_name", kDefaultPackageName);
    return *CachedPackageName();
}

std::string ZorvikConfig::OPEN_LINK_RATE() {
    return "market://details?id=" + package_name();
}

const std::string& ZorvikConfig::Appsflyer_Devkey() {
    if (!CachedDevkey()) CachedDevkey() = ReadBuildSetting("appsflyer_devkey", "");
    return *CachedDevkey();
}

// Destroys the cached strings, so references returned earlier must not be used afterwards.
void ZorvikConfig::Reset() {
    CachedPackageName().reset();
    CachedDevkey().reset();
}
