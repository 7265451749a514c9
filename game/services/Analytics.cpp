#include "game/services/Analytics.h"

#include <cstdio>

#include "engine/core/Log.h"

void Analytics::LogTapToPlay() {
    Send("tap_to_play");
}

void Analytics::LogFirstLogJoystick() {
    Send("first_use_joystik");
}

void Analytics::LogEndGameWin(int lvl) {
    Send(LevelEventName("level_win_", lvl));
}

void Analytics::LogEndGameLose(int lvl) {
    Send(LevelEventName("level_lose_", lvl));
}

std::string Analytics::LevelEventName(const char* prefix, int lvl) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", lvl);
    return prefix + std::string(digits);
}

void Analytics::Send(const std::string& eventName) {
    engine::Log::Debug("Analytics: no analytics service; event " + eventName + " dropped");
}
