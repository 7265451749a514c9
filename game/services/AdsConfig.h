// The advertising settings of the build, from content/config/ads.json:
//     {"MaxSdkKey": "<86 letters, digits, '-' or '_'>",
//      "InterstitialAdUnitId": "<16 lowercase hex digits>", "RewardedAdUnitId": "...",
//      "RewardedInterstitialAdUnitId": "...", "BannerAdUnitId": "...",
//      "MRecAdUnitId": "<16 lowercase hex digits, or empty>",
//      "AdMobKeyAndroid": "<11-character prefix><16 digits>~<10 digits>"}
// A missing or unreadable file, or a value missing or not of its shape, is logged and that value is
// empty: nothing is then initialised with a key, and loads of a unit without an id fail (and retry).
#pragma once

#include <string>

struct AdsConfig {
    std::string MaxSdkKey;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string RewardedInterstitialAdUnitId;
    std::string BannerAdUnitId;
    std::string MRecAdUnitId;
    std::string AdMobKeyAndroid;

    // Reads <contentRoot>/config/ads.json.
    static AdsConfig Load(const std::string& contentRoot);
};
