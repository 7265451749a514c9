// The analytics events of the game, by name and parameters. No analytics service is started yet, so
// every event is dropped (as events sent before the service is ready are), with a debug log line.
#pragma once

#include <string>

class Analytics {
public:
    // "tap_to_play".
    static void LogTapToPlay();
    // "first_use_joystik".
    static void LogFirstLogJoystick();
    // "level_win_007" for displayed level 7, "level_win_1234" for 1234.
    static void LogEndGameWin(int lvl);
    // "level_lose_007".
    static void LogEndGameLose(int lvl);

private:
    // The event name with the level in at least three digits.
    static std::string LevelEventName(const char* prefix, int lvl);
    static void Send(const std::string& eventName);
};
