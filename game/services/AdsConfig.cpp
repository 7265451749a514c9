/*
 * Reads the ad settings from config/ads.json under the content root and checks each value's shape
 * before storing it. Text settings run through one table that pairs a JSON key with its target
 * field, its check and the wording for the log. A bad entry is logged and skipped without
 * affecting the others, so the caller gets a usable object even when the file is absent or broken.
 */
#include "game/services/AdsConfig.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/ads/AdLayout.h"

namespace {

// A quarter of the stand-in's screen: a banner never takes more.
constexpr double kMaximumBannerHeight = sdk::kReferenceHeight / 4;

// The cast matters: the std::isdigit family is undefined for negative values, which a plain char
// can hold for non-ASCII bytes. Empty text passes, so callers that need content test the length as
// well.
bool AllOf(const std::string& text, const std::function<bool(unsigned char)>& allowed) {
    return std::all_of(text.begin(), text.end(),
                       [&](char c) { return allowed(static_cast<unsigned char>(c)); });
}

bool IsLowerHex(unsigned char c) {
    return std::isdigit(c) || (c >= 'a' && c <= 'f');
}

bool IsSdkKey(const std::string& text) {
    return text.size() == 86 &&
           AllOf(text, [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '_'; });
}

bool IsAdUnitId(const std::string& text) {
    return text.size() == 16 && AllOf(text, IsLowerHex);
}

bool IsNetworkAppId(const std::string& text) {
    const auto digits = [](const std::string& part) {
        return AllOf(part, [](unsigned char c) { return std::isdigit(c) != 0; });
    };
    // The length test comes first because the index and substr calls rely on it. The layout is
    // positions 0 to 10 prefix, 11 to 26 digits, 27 the '~' and 28 to 37 digits, 38 characters in
    // all. The prefix is not checked.
    return text.size() == 38 && text[27] == '~' && digits(text.substr(11, 16)) && digits(text.substr(28));
}

}  // namespace

AdsConfig AdsConfig::Load(const std::string& contentRoot) {
    AdsConfig config;
    const std::string path = contentRoot + "/config/ads.json";
    std::ifstream in(path);
    if (!in.is_open()) {
        engine::Log::Error(path + ": the file cannot be read; no SDK key and no ad unit ids");
        return config;
    }
    // With exceptions turned off by the last argument, malformed JSON yields a discarded value,
    // which the object test below catches too.
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        engine::Log::Error(path + ": not a JSON object; no SDK key and no ad unit ids");
        return config;
    }
    struct Entry {
        const char* key;
        // A pointer to member, so one loop can write to whichever field the row names.
        std::string AdsConfig::*field;
        std::function<bool(const std::string&)> isValid;
        const char* shape;
    };
    const Entry entries[] = {
        {"MaxSdkKey", &AdsConfig::MaxSdkKey, IsSdkKey, "86 letters, digits, '-' or '_'"},
        {"InterstitialAdUnitId", &AdsConfig::InterstitialAdUnitId, IsAdUnitId, "16 lowercase hex digits"},
        {"RewardedAdUnitId", &AdsConfig::RewardedAdUnitId, IsAdUnitId, "16 lowercase hex digits"},
        {"RewardedInterstitialAdUnitId", &AdsConfig::RewardedInterstitialAdUnitId, IsAdUnitId,
         "16 lowercase hex digits"},
        {"BannerAdUnitId", &AdsConfig::BannerAdUnitId, IsAdUnitId, "16 lowercase hex digits"},
        {"MRecAdUnitId", &AdsConfig::MRecAdUnitId,
         [](const std::string& t) { return t.empty() || IsAdUnitId(t); }, "16 lowercase hex digits or empty"},
        {"AdMobKeyAndroid", &AdsConfig::AdMobKeyAndroid, IsNetworkAppId,
         "an 11-character prefix, 16 digits, '~' and 10 digits"},
    };
    // To add a text setting, add a row to the table. Only MRecAdUnitId accepts an empty text
    // without an error being logged.
    for (const Entry& e : entries) {
        const auto it = doc.find(e.key);
        if (it == doc.end() || !it->is_string()) {
            engine::Log::Error(path + ": \"" + e.key + "\" is missing or not a text; it is empty");
            continue;
        }
        const std::string value = it->get<std::string>();
        if (!e.isValid(value)) {
            engine::Log::Error(path + ": \"" + e.key + "\" is \"" + value + "\", not " + e.shape +
                               "; it is empty");
            continue;
        }
        config.*e.field = value;
    }
    const auto banner = doc.find("BannerHeight");
    // The type is tested before get, which throws on a value that is not a number. Zero is
    // refused, while exactly the maximum is accepted.
    if (banner == doc.end() || !banner->is_number() || !(banner->get<double>() > 0) ||
        banner->get<double>() > kMaximumBannerHeight) {
        engine::Log::Error(path + ": \"BannerHeight\" is missing or not a number above 0 and at most " +
                           std::to_string(static_cast<int>(kMaximumBannerHeight)) + "; it is " +
                           std::to_string(static_cast<int>(kDefaultBannerHeight)));
    } else {
        config.BannerHeight = banner->get<float>();
    }
    return config;
}
