// Tuning values from remote configuration, each read with a default, and a second plain dictionary of
// values (the Playfab reads) filled from the stored "CONFIG_CACHED". A remote read answers its default
// unless the reader was initialised while the remote services were (InitSuccess) and the service's
// activated values hold its key. The service start-up calls RemoteConfigFirebaseInit, then FetchData.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "sdk/services/RemoteConfigService.h"

class ZorvikRemoteConfig {
public:
    using Dictionary = std::map<std::string, std::string, std::less<>>;

    // "config_check_internet": the game manager's network check runs only while true (default true).
    static constexpr const char* kConfigCheckInternet = "config_check_internet";
    // "config_show_rate_game": the displayed level from which a win may give the rate prompt its turn
    // (default 1000).
    static constexpr const char* kConfigShowRateGame = "config_show_rate_game";
    // "next_reward_end_game_user_lose_it": refusing or claiming the reward popup moves on to the next
    // end-of-level reward (default true).
    static constexpr const char* kNextRewardEndGameUserLoseIt = "next_reward_end_game_user_lose_it";
    // The stored JSON object of texts that fills playfabConfig; read, never written.
    static constexpr const char* kConfigCached = "CONFIG_CACHED";

    static inline Dictionary playfabConfig;
    // True once the reader was initialised while the remote services were; reads answer defaults before.
    static inline bool InitSuccess = false;
    // Guards the one-time initialisation.
    static inline bool isInit = false;

    // Values held as fetched and activated, above the service's (tests and tools); reads see them at once.
    static void Activate(Dictionary values);

    static bool GetBoolConfig(std::string_view key, bool defaultValue);
    // The value's text as a 32-bit integer, or defaultValue when it does not parse.
    static int GetIntConfig(std::string_view key, int defaultValue);
    static float GetFloatConfig(std::string_view key, float defaultValue);
    static std::string GetStringConfig(std::string_view key, std::string_view defaultValue);

    // The dictionary's text under key, or the default when it has none.
    static std::string PlayfabStringConfig(std::string_view key, std::string_view defaultValue);
    static int PlayfabIntConfig(std::string_view key, int defaultVal);
    static float PlayfabFloatConfig(std::string_view key, float defaultVal);
    // True exactly when the text parses as the integer 1; the default when it does not parse.
    static bool PlayfabBoolConfig(std::string_view key, bool defaultVal);

    // The one-time initialisation: InitSuccess when the remote services are initialised, then
    // playfabConfig from "CONFIG_CACHED" (a corrupt text is logged and ignored).
    static void RemoteConfigFirebaseInit();
    // Fetches with the 6-hour cache; the completion step activates a successful fetch.
    static void FetchData();
    // Logs the dictionary and makes it playfabConfig (when given).
    static void OnLoadConfig(const Dictionary* Data);
    static void DebugLog(std::string_view s);

private:
    friend void ResetGameStatics();
    static void FetchComplete(sdk::FetchOutcome outcome);
    // The remote text under key, when a read may answer it.
    static const std::string* Find(std::string_view key);
    static inline Dictionary values_;
};
