/*
 * Turns game moments into named analytics events and hands them to the remote services while those
 * are initialised. The public loggers only choose a name and parameters; they end in Send,
 * directly or through SendOnce, which adds a stored flag in PlayerPrefs. Send tells the observer
 * first and then either forwards the event or logs that it was dropped. The observer is the one
 * piece of state held here.
 */
#include "game/services/Analytics.h"

#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/services/GameService.h"
#include "sdk/services/RemoteServices.h"

namespace {
// A function-local static is built at first use, so an observer can be set during start-up without
// depending on the order in which other statics are built.
Analytics::Observer& CurrentObserver() {
    static Analytics::Observer observer;
    return observer;
}
}  // namespace

void Analytics::SetObserver(Observer observer) {
    CurrentObserver() = std::move(observer);
}

// The order matters: the world and the instance are checked before Instance() is dereferenced, so
// a call made outside a running scene simply answers false.
bool Analytics::IsOn() {
    return engine::World::HasCurrent() && GameService::Instantiated() &&
           GameService::Instance()->FirebaseInitialized;
}

// Unlike an event, a property set too early vanishes without a log line, and the observer is not
// told.
void Analytics::SetUserProperty(const std::string& key, const std::string& value) {
    if (IsOn()) sdk::RemoteServices::Current().analytics().SetUserProperty(key, value);
}

void Analytics::LogTapToPlay() {
    Send("tap_to_play");
}

void Analytics::LogFirstLogJoystick() {
    SendOnce("first_use_joystik", "first_use_joystik");
}

void Analytics::LogCollectCoinLevel1(int value) {
    Send("collect_coin_lvl_1", {{"coin", value}});
}

void Analytics::LogEndGameWin(int lvl) {
    Send(LevelEventName("level_win_", lvl));
}

void Analytics::LogEndGameLose(int lvl) {
    Send(LevelEventName("level_lose_", lvl));
}

void Analytics::LogTimeWinLevel1(int value) {
    Send("time_win_level_1", {{"time", value}});
}

void Analytics::LogTimeLoseLevel1(int value) {
    Send("time_lose_level_1", {{"time", value}});
}

void Analytics::LogLevelCollectKeyTheFirst(int lvl) {
    SendOnce("collect_key_first_lvl_" + std::to_string(lvl), "collect_key_the_first");
}

void Analytics::LogLevelCollectKeyTheSecond(int lvl) {
    SendOnce("collect_key_second_lvl_" + std::to_string(lvl), "collect_key_the_second",
             "collect_key_the_first");
}

void Analytics::LogLevelCollectRainBowTheFirst(int lvl) {
    SendOnce("collect_rain_bow_first_lvl_" + std::to_string(lvl), "collect_key_the_first");
}

void Analytics::LogLevelCollectRainBowTheSecond(int lvl) {
    SendOnce("collect_rain_bow_second_lvl_" + std::to_string(lvl), "collect_rain_bow_the_second",
             "collect_key_the_first");
}

void Analytics::LogEventByName(const std::string& name) {
    Send(name);
}

void Analytics::LogEventWatchVideo(const std::string& name) {
    Send("event_watch_video", {{"watch_video", name}});
}

// Zero padding makes names sort by level: 42 gives "042". The buffer fits any 32-bit int, at most
// 11 characters and the terminator.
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
    if (IsOn())
        sdk::RemoteServices::Current().analytics().LogEvent(eventName, params);
    else
        LogDropped(eventName);
}

void Analytics::LogDropped(const std::string& eventName) {
    engine::Log::Debug("Analytics: the remote services are not initialised; event " + eventName + " dropped");
}

void Analytics::SendOnce(const std::string& eventName, const char* flag, const char* needs) {
    // Dropped before initialisation, so the flag stays 0 and a later run sends it.
    if (!IsOn()) return LogDropped(eventName);
    // The flag does not contain the level: once level 3 has sent its event, level 4 sends none
    // under the same flag.
    if (engine::PlayerPrefs::GetInt(flag, 0) != 0) return;
    if (needs && engine::PlayerPrefs::GetInt(needs, 0) != 1) return;
    Send(eventName);
    // Stored only after Send, so an exception there leaves the flag unset and the event can be
    // tried again.
    engine::PlayerPrefs::SetInt(flag, 1);
}
