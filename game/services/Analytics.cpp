#include "game/services/Analytics.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace {
Analytics::Observer& CurrentObserver() {
    static Analytics::Observer observer;
    return observer;
}
}  // namespace

void Analytics::SetObserver(Observer observer) {
    CurrentObserver() = std::move(observer);
}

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

void Analytics::LogEventByName(const std::string& name) {
    Send(name);
}

void Analytics::LogEventWatchVideo(const std::string& name) {
    Send("event_watch_video", {{"watch_video", name}});
}

std::string Analytics::LevelEventName(const char* prefix, int lvl) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", lvl);
    return prefix + std::string(digits);
}

void Analytics::Send(const std::string& eventName) {
    Send(eventName, nlohmann::json::object());
}

void Analytics::Send(const std::string& eventName, const nlohmann::json& params) {
    if (const Observer& observer = CurrentObserver()) observer(eventName, params);
    engine::Log::Debug("Analytics: no analytics service; event " + eventName + " dropped");
}
