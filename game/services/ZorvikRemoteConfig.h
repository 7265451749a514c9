// Tuning values from remote configuration, each read with a default. No remote-configuration service
// is started yet, so every read answers its default.
#pragma once

#include <string_view>

class ZorvikRemoteConfig {
public:
    // "config_check_internet": the game manager's network check runs only while true (default true).
    static constexpr const char* kConfigCheckInternet = "config_check_internet";
    // "config_show_rate_game": the displayed level from which a win may give the rate prompt its turn
    // (default 1000).
    static constexpr const char* kConfigShowRateGame = "config_show_rate_game";
    // "next_reward_end_game_user_lose_it": refusing or claiming the reward popup moves on to the next
    // end-of-level reward (default true).
    static constexpr const char* kNextRewardEndGameUserLoseIt = "next_reward_end_game_user_lose_it";

    // The value under key, or defaultValue when the service has none.
    static bool GetBoolConfig(std::string_view key, bool defaultValue);
    static int GetIntConfig(std::string_view key, int defaultValue);
};
