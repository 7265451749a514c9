// The analytics events of the game, by name and parameters. Every event goes to one sink: no analytics
// service is started yet, so each is dropped there (as events sent before the service is ready are), with
// a debug log line; an observer, off by default, sees every event first (tools, tests, the event log).
#pragma once

#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>

class Analytics {
public:
    using Observer = std::function<void(const std::string& name, const nlohmann::json& params)>;

    // Sees every event sent from now on, with its parameters as a JSON object; an empty one switches it off.
    static void SetObserver(Observer observer);

    // "tap_to_play".
    static void LogTapToPlay();
    // "first_use_joystik".
    static void LogFirstLogJoystick();
    // "level_win_007" for displayed level 7, "level_win_1234" for 1234.
    static void LogEndGameWin(int lvl);
    // "level_lose_007".
    static void LogEndGameLose(int lvl);
    // The event `name` without parameters.
    static void LogEventByName(const std::string& name);
    // "event_watch_video" with the text parameter "watch_video" = `name` (a placement).
    static void LogEventWatchVideo(const std::string& name);

private:
    // The event name with the level in at least three digits.
    static std::string LevelEventName(const char* prefix, int lvl);
    static void Send(const std::string& eventName);
    static void Send(const std::string& eventName, const nlohmann::json& params);
};
