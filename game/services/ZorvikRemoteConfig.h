// Tuning values from remote configuration, each read with a default. No remote-configuration service
// is started yet, so every read answers its default.
#pragma once

#include <string_view>

class ZorvikRemoteConfig {
public:
    // "config_check_internet": the game manager's network check runs only while true (default true).
    static constexpr const char* kConfigCheckInternet = "config_check_internet";

    // The value under key, or defaultValue when the service has none.
    static bool GetBoolConfig(std::string_view key, bool defaultValue);
};
