// Texts that are settings of the build, read from content/config/build.json of the current world:
//     {"package_name": "com.example.game", "store_package_name": "com.example.game"}
#pragma once

#include <string>

// The text under `key`; a missing or unreadable file, or a key that is not a text, is logged and gives
// `fallback`.
std::string ReadBuildSetting(const std::string& key, const std::string& fallback);
