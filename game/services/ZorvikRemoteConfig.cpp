/*
 * Answers typed reads from two separate sources of text: the remote values, reached through Find,
 * and playfabConfig, read directly. Conversion happens at each read, and text that does not
 * convert gives the caller's default. RemoteConfigFirebaseInit must run while the remote services
 * are initialised for remote reads to open, unless Activate opens them. FetchData ends in
 * FetchComplete, which activates the fetched values in the service, where Find then sees them. All
 * state is static and shared by the whole program.
 */
#include "game/services/ZorvikRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/services/GameService.h"
#include "sdk/http/HttpClient.h"
#include "sdk/services/RemoteServices.h"

namespace {

constexpr int kCacheExpirationHours = 6;

// Accepts the text only if the number uses all of it and fits the type. As an int, "12" parses,
// while "12abc", " 12", "+5", the empty text and "3000000000" do not.
template <class T>
bool ParseWhole(std::string_view text, T& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

int ParseInt(std::string_view text, int defaultValue) {
    int value = 0;
    return ParseWhole(text, value) ? value : defaultValue;
}

float ParseFloat(std::string_view text, float defaultValue) {
    float value = 0;
    return ParseWhole(text, value) ? value : defaultValue;
}

// The map's std::less<> lets find take the view without building a string. The pointer is into the
// map and holds only while that entry stays.
const std::string* FindIn(const ZorvikRemoteConfig::Dictionary& values, std::string_view key) {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

bool RemoteServicesInitialised() {
    return GameService::Instantiated() && GameService::Instance()->FirebaseInitialized;
}

}  // namespace

// Replaces all held values rather than merging, and opens remote reads even if the remote services
// were never initialised.
void ZorvikRemoteConfig::Activate(Dictionary values) {
    values_ = std::move(values);
    InitSuccess = true;
}

// Held values win over the service's for the same key. The world check comes before the service is
// touched, so without a world only held values can answer.
const std::string* ZorvikRemoteConfig::Find(std::string_view key) {
    if (!InitSuccess) return nullptr;
    if (const std::string* held = FindIn(values_, key)) return held;
    if (!engine::World::HasCurrent()) return nullptr;
    return FindIn(sdk::RemoteServices::Current().remoteConfig().values(), key);
}

// Case is ignored but the whole text must match: "TRUE" and "1" give true, "False" and "0" give
// false, and "yes" or " 1" gives the default.
bool ZorvikRemoteConfig::GetBoolConfig(std::string_view key, bool defaultValue) {
    const std::string* text = Find(key);
    if (!text) return defaultValue;
    std::string lower(*text);
    // The unsigned char parameter matters: std::tolower is undefined for negative char values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true" || lower == "1") return true;
    if (lower == "false" || lower == "0") return false;
    return defaultValue;
}

int ZorvikRemoteConfig::GetIntConfig(std::string_view key, int defaultValue) {
    const std::string* text = Find(key);
    return text ? ParseInt(*text, defaultValue) : defaultValue;
}

float ZorvikRemoteConfig::GetFloatConfig(std::string_view key, float defaultValue) {
    const std::string* text = Find(key);
    return text ? ParseFloat(*text, defaultValue) : defaultValue;
}

std::string ZorvikRemoteConfig::GetStringConfig(std::string_view key, std::string_view defaultValue) {
    const std::string* text = Find(key);
    return text ? *text : std::string(defaultValue);
}

std::string ZorvikRemoteConfig::PlayfabStringConfig(std::string_view key, std::string_view defaultValue) {
    const std::string* text = FindIn(playfabConfig, key);
    return text ? *text : std::string(defaultValue);
}

int ZorvikRemoteConfig::PlayfabIntConfig(std::string_view key, int defaultVal) {
    const std::string* text = FindIn(playfabConfig, key);
    return text ? ParseInt(*text, defaultVal) : defaultVal;
}

float ZorvikRemoteConfig::PlayfabFloatConfig(std::string_view key, float defaultVal) {
    const std::string* text = FindIn(playfabConfig, key);
    return text ? ParseFloat(*text, defaultVal) : defaultVal;
}

// Unlike GetBoolConfig, this reads numbers only: "1" is true, "0" and "5" are false, and "true"
// does not parse, so it gives the default.
bool ZorvikRemoteConfig::PlayfabBoolConfig(std::string_view key, bool defaultVal) {
    const std::string* text = FindIn(playfabConfig, key);
    int value = 0;
    if (!text || !ParseWhole(std::string_view(*text), value)) return defaultVal;
    return value == 1;
}

void ZorvikRemoteConfig::RemoteConfigFirebaseInit() {
    if (isInit) return;
    // Set before the work, so later calls return at once, even if the stored text failed to parse
    // or the remote services came up afterwards.
    isInit = true;
    if (RemoteServicesInitialised()) InitSuccess = true;
    const std::string cached = engine::PlayerPrefs::GetString(kConfigCached, "");
    if (cached.empty()) return;
    try {
        const nlohmann::json doc = nlohmann::json::parse(cached);
        // A value that is not a string, as in {"a":1}, throws here too. The assignment comes after
        // the conversion, so playfabConfig then keeps what it had.
        playfabConfig = doc.get<Dictionary>();
    } catch (const std::exception& e) {
        engine::Log::Error(e.what());
    }
}

void ZorvikRemoteConfig::FetchData() {
    DebugLog("Fetching data...");
    sdk::RemoteServices::Current().remoteConfig().FetchAsync(
        sdk::HttpClient::Current(), engine::TimeSpan::FromHours(kCacheExpirationHours), FetchComplete);
}

void ZorvikRemoteConfig::FetchComplete(sdk::FetchOutcome outcome) {
    // Set before the outcome is examined, so the flag says that the fetch has ended, however it
    // ended.
    if (GameService::Instantiated()) GameService::Instance()->IsLoadRemoteConfigSucces = true;
    switch (outcome) {
        case sdk::FetchOutcome::Canceled:
            DebugLog("Fetch canceled.");
            break;
        case sdk::FetchOutcome::Faulted:
            DebugLog("Fetch encountered an error.");
            break;
        case sdk::FetchOutcome::Completed:
            DebugLog("Fetch completed successfully!");
            break;
    }
    // The outcome above is only logged; activation depends on the status the service records for
    // its last fetch.
    sdk::RemoteConfigService& service = sdk::RemoteServices::Current().remoteConfig();
    const sdk::ConfigInfo& info = service.Info();
    switch (info.lastFetchStatus) {
        case sdk::LastFetchStatus::Pending:
            DebugLog("Latest Fetch call still pending.");
            return;
        case sdk::LastFetchStatus::Success:
            service.Activate();
            DebugLog("Remote data loaded and ready (last fetch time " + info.fetchTime.ToString() + ").");
            return;
        case sdk::LastFetchStatus::Failure:
            if (info.lastFetchFailureReason == sdk::FetchFailureReason::Throttled)
                DebugLog("Fetch throttled until " + info.throttledEndTime.ToString());
            else if (info.lastFetchFailureReason == sdk::FetchFailureReason::Error)
                DebugLog("Fetch failed for unknown reason");
            return;
    }
}

// A null dictionary leaves playfabConfig as it was; otherwise the whole content is replaced by a
// copy.
void ZorvikRemoteConfig::OnLoadConfig(const Dictionary* Data) {
    if (!Data) return;
    DebugLog("JsonUtilityOnLoadConfig" + nlohmann::json(*Data).dump());
    playfabConfig = *Data;
}

void ZorvikRemoteConfig::DebugLog(std::string_view s) {
    engine::Log::Info(s);
}
