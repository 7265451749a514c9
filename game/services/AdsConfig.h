// The advertising settings of the build, from content/config/ads.json:
//     {"MaxSdkKey": "<86 letters, digits, '-' or '_'>",
//      "InterstitialAdUnitId": "<16 lowercase hex digits>", "RewardedAdUnitId": "...",
//      "RewardedInterstitialAdUnitId": "...", "BannerAdUnitId": "...",
//      "MRecAdUnitId": "<16 lowercase hex digits, or empty>",
//      "AdMobKeyAndroid": "<11-character prefix><16 digits>~<10 digits>",
//      "BannerHeight": <points, above 0 and at most a quarter of the 960-point-tall screen>}
// A missing or unreadable file, or a value missing or not of its shape, is logged and that value is
// empty: nothing is then initialised with a key, and loads of a unit without an id fail (and retry).
// The banner's height is the strip at the bottom of the screen that the screens keep clear; in points
// of the stand-in's 960-point-tall screen, which are the 540x960 canvas's pixels. It defaults to 84.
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
    static constexpr float kDefaultBannerHeight = 84;
    float BannerHeight = kDefaultBannerHeight;

    // Reads <contentRoot>/config/ads.json.
    static AdsConfig Load(const std::string& contentRoot);
};
