// The analytics events and user properties of the game, by name and parameters, sent to the remote
// services' analytics. Every call does nothing until the service start-up has initialised the remote
// services (GameService::FirebaseInitialized): earlier events are dropped, not queued. An observer, off
// by default, sees every event the game logs, sent or dropped (tools, tests, the event log).
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

class Analytics {
public:
    using Observer = std::function<void(const std::string& name, const nlohmann::json& params)>;

    // Sees every event logged from now on, with its parameters as a JSON object; an empty one switches it
    // off.
    static void SetObserver(Observer observer);

    // The user property `key` = `value`.
    static void SetUserProperty(const std::string& key, const std::string& value);
    // "tap_to_play".
    static void LogTapToPlay();
    // "first_use_joystik", once per installation: only while the stored flag "first_use_joystik" is 0.
    static void LogFirstLogJoystick();
    // "collect_coin_lvl_1" with the integer "coin".
    static void LogCollectCoinLevel1(int value);
    // "level_win_007" for displayed level 7, "level_win_1234" for 1234.
    static void LogEndGameWin(int lvl);
    // "level_lose_007".
    static void LogEndGameLose(int lvl);
    // "time_win_level_1" / "time_lose_level_1" with the integer "time".
    static void LogTimeWinLevel1(int value);
    static void LogTimeLoseLevel1(int value);
    // The first-time key and rainbow events: "collect_key_first_lvl_" + lvl while "collect_key_the_first"
    // is 0; "collect_key_second_lvl_" + lvl while "collect_key_the_second" is 0 and the first is 1;
    // "collect_rain_bow_first_lvl_" + lvl while "collect_key_the_first" is 0 (the same flag, so only one of
    // the two first-time events is ever sent); "collect_rain_bow_second_lvl_" + lvl while
    // "collect_rain_bow_the_second" is 0 and "collect_key_the_first" is 1. Each stores 1 in its flag.
    static void LogLevelCollectKeyTheFirst(int lvl);
    static void LogLevelCollectKeyTheSecond(int lvl);
    static void LogLevelCollectRainBowTheFirst(int lvl);
    static void LogLevelCollectRainBowTheSecond(int lvl);
    // The event `name` without parameters.
    static void LogEventByName(const std::string& name);
    // "event_watch_video" with the text parameter "watch_video" = `name` (a placement).
    static void LogEventWatchVideo(const std::string& name);

private:
    // The event name with the level in at least three digits.
    static std::string LevelEventName(const char* prefix, int lvl);
    // The remote services are initialised.
    static bool IsOn();
    static void LogDropped(const std::string& eventName);
    static void Send(const std::string& eventName);
    static void Send(const std::string& eventName, const nlohmann::json& params);
    // Sends the event once per installation: while `flag` is 0 (and `needs`, when given, is 1); then
    // stores 1 in `flag`.
    static void SendOnce(const std::string& eventName, const char* flag, const char* needs = nullptr);
};
