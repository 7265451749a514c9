// The vocabulary of the ad mediation stand-in: ad formats, what an event tells about an ad, errors,
// rewards, and the per-format events a caller subscribes to.
#pragma once

#include <string>

#include "engine/core/Event.h"

namespace sdk {

enum class AdFormat { Interstitial, Rewarded, RewardedInterstitial, Banner, MRec };

// "interstitial", "rewarded", "rewarded_interstitial", "banner", "mrec".
const char* ToString(AdFormat format);
// The formats shown over the whole screen, one at a time.
constexpr bool IsFullScreen(AdFormat format) {
    return format == AdFormat::Interstitial || format == AdFormat::Rewarded ||
           format == AdFormat::RewardedInterstitial;
}
// The formats that report a reward when watched to their end.
constexpr bool IsRewarded(AdFormat format) {
    return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

// Where a banner or medium rectangle sits on the screen.
enum class AdViewPosition { TopCenter, Centered, BottomCenter };

// The ad an event is about.
struct AdInfo {
    std::string adUnitId;
    AdFormat format = AdFormat::Interstitial;
    // The placement given to Show; empty for loads and banners.
    std::string placement;
};

// Error codes of load and display failures.
namespace AdErrorCode {
inline constexpr int NoFill = 204;
inline constexpr int NotInitialized = -1;
inline constexpr int InvalidAdUnit = -2;
inline constexpr int NotReady = -3;
inline constexpr int AlreadyShowing = -4;
inline constexpr int DisplayFailed = -5;
}  // namespace AdErrorCode

struct AdError {
    int code = 0;
    std::string message;
};

// What a rewarded ad grants, as its ad unit is set up on the mediation side.
struct AdReward {
    std::string label;
    int amount = 0;
};

// The events of one ad format. All arrive on the main thread, at frame step 8 (see AdService).
struct AdEvents {
    engine::Event<const AdInfo&> loaded;
    engine::Event<const std::string& /*adUnitId*/, const AdError&> loadFailed;
    engine::Event<const AdInfo&> displayed;
    engine::Event<const AdInfo&, const AdError&> displayFailed;
    engine::Event<const AdInfo&> clicked;
    engine::Event<const AdInfo&> hidden;
    engine::Event<const AdInfo&, const AdReward&> rewarded;
};

}  // namespace sdk
