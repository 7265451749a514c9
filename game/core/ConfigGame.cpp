/*
 * Keeps the package name after its first read; a fallback is kept too, so a failed read is not
 * retried until Reset.
 */
#include "game/core/ConfigGame.h"

#include <optional>

#include "game/core/BuildSettings.h"

namespace {
std::optional<std::string>& Cached() {
    static std::optional<std::string> packageName;
    return packageName;
}
}  // namespace

const std::string& ConfigGame::package_name() {
    if (!Cached()) Cached() = ReadBuildSetting("package_name", kDefaultPackageName);
    return *Cached();
}

// References returned earlier by package_name() must not be used after this.
void ConfigGame::Reset() {
    Cached().reset();
}
