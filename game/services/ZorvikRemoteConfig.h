// Tuning values from remote configuration, each read with a default. A read answers the default unless
// the remote-configuration service has activated a fetched set of values (InitSuccess) that holds its
// key. Nothing fetches yet: until the service start-up exists no values are ever activated, so every read
// answers its default.
#pragma once

#include <map>
#include <string>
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

    // True once the service's fetched values are activated; every read answers its default before.
    static inline bool InitSuccess = false;

    // The service's activated values (key to text); from then on the reads answer them.
    static void Activate(std::map<std::string, std::string, std::less<>> values);

    // The value under key read as a boolean ("true"/"false", "1"/"0", any case), or defaultValue when
    // there is none or it reads as neither.
    static bool GetBoolConfig(std::string_view key, bool defaultValue);
    // The value under key parsed as a 32-bit integer, or defaultValue.
    static int GetIntConfig(std::string_view key, int defaultValue);

private:
    friend void ResetGameStatics();
    static inline std::map<std::string, std::string, std::less<>> values_;
};
