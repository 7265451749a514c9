// The one component that talks to the ad mediation SDK (sdk::AdService): it initialises it, sets up
// and keeps loaded the formats the scene asks for, retries failed loads with an exponential back-off in
// game time, and turns a rewarded format's reward into the ad manager's reward callback. Its SDK key and
// ad unit ids are settings of the build, read from content/config/ads.json at creation.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "game/services/AdsConfig.h"
#include "sdk/ads/AdTypes.h"

class AdManager;
namespace sdk {
class AdService;
}

// The ad formats a scene uses, as flags.
enum class TypeAdsMax : int { None = 0, Inter = 1, Banner = 2, Reward = 4, Inter_Reward = 8, MRec = 16 };
constexpr TypeAdsMax operator|(TypeAdsMax a, TypeAdsMax b) {
    return static_cast<TypeAdsMax>(static_cast<int>(a) | static_cast<int>(b));
}
// Whether the flag is among the flags.
constexpr bool HasFlag(TypeAdsMax flags, TypeAdsMax flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}

class MaxMediationController : public engine::Component {
public:
    // ---- scene data ----
    // Receives the reward callback.
    engine::Ref<AdManager> adsManager;
    // The formats to set up and use; scene data gives the flags as a number (7: Inter, Banner, Reward).
    TypeAdsMax TypeAdsUse = TypeAdsMax::Inter | TypeAdsMax::Banner | TypeAdsMax::Reward;

    // ---- settings of the build (content/config/ads.json) ----
    std::string MaxSdkKey;
    std::string InterstitialAdUnitId;
    std::string RewardedAdUnitId;
    std::string RewardedInterstitialAdUnitId;
    std::string BannerAdUnitId;
    std::string MRecAdUnitId;
    // The ad network's application id; it belongs to the platform configuration and no code reads it.
    std::string AdMobKeyAndroid;
    // The banner's strip at the bottom of the screen, in points of the 960-point-tall screen.
    float BannerHeight = AdsConfig::kDefaultBannerHeight;

    // ---- state ----
    bool isBannerShowing = false;
    bool isMRecShowing = false;
    // Consecutive failed loads per format.
    int interstitialRetryAttempt = 0;
    int rewardedRetryAttempt = 0;
    int rewardedInterstitialRetryAttempt = 0;

    // Seconds of game time before the next load after the n-th consecutive failure: 2^min(6, n).
    static double RetryDelaySeconds(int attempt);

    // Creation: reads the settings of the build.
    void Awake() override;
    void OnDestroy() override;

    // Starts the SDK's initialisation; the formats are set up once it reports initialised.
    void Init();
    void LoadInterstitial();
    bool IsLoadInterstitial() const;
    // Shows the interstitial for the placement if one is loaded; else nothing.
    void ShowInterstitial(const std::string& _placement);
    void LoadRewardedAd();
    bool IsLoadRewardedAd() const;
    void ShowRewardedAd(const std::string& placeId);
    // Loads the rewarded interstitial unless one is loaded.
    void LoadRewardedInterstitialAd();
    bool IsRewardedInterstitialAdReady() const;
    void ShowRewardedInterstitialAd(const std::string& placeId);
    // Asks the SDK to show the banner; true.
    bool ShowBanner();
    void HideBanner();
    // Hide the unit if its flag says it shows, else show it; then the flag flips. Nothing calls them.
    void ToggleBannerVisibility();
    void ToggleMRecVisibility();

    // ---- SDK event handlers ----
    void OnSdkInitialized();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeRewardedInterstitialAds();
    void InitializeBannerAds();
    void InitializeMRecAds();

    void OnInterstitialLoadedEvent(const sdk::AdInfo& adInfo);
    void OnInterstitialFailedEvent(const std::string& adUnitId, const sdk::AdError& error);
    void InterstitialFailedToDisplayEvent(const sdk::AdInfo& adInfo, const sdk::AdError& error);
    void OnInterstitialDismissedEvent(const sdk::AdInfo& adInfo);

    void OnRewardedAdLoadedEvent(const sdk::AdInfo& adInfo);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, const sdk::AdError& error);
    void OnRewardedAdFailedToDisplayEvent(const sdk::AdInfo& adInfo, const sdk::AdError& error);
    void OnRewardedAdDisplayedEvent(const sdk::AdInfo& adInfo);
    void OnRewardedAdClickedEvent(const sdk::AdInfo& adInfo);
    void OnRewardedAdDismissedEvent(const sdk::AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const sdk::AdInfo& adInfo, const sdk::AdReward& reward);

    void OnRewardedInterstitialAdLoadedEvent(const sdk::AdInfo& adInfo);
    void OnRewardedInterstitialAdFailedEvent(const std::string& adUnitId, const sdk::AdError& error);
    void OnRewardedInterstitialAdFailedToDisplayEvent(const sdk::AdInfo& adInfo, const sdk::AdError& error);
    void OnRewardedInterstitialAdDisplayedEvent(const sdk::AdInfo& adInfo);
    void OnRewardedInterstitialAdClickedEvent(const sdk::AdInfo& adInfo);
    void OnRewardedInterstitialAdDismissedEvent(const sdk::AdInfo& adInfo);
    void OnRewardedInterstitialAdReceivedRewardEvent(const sdk::AdInfo& adInfo, const sdk::AdReward& reward);

    static void BindFields(engine::Fields<MaxMediationController>& f);

private:
    // Adds a handler of this component to an SDK event; it is removed when the component goes.
    template <class... Args, class Handler>
    void Subscribe(engine::Event<Args...>& event, Handler handler) {
        const engine::EventHandle handle =
            event.Add([this, handler](Args... args) { (this->*handler)(std::forward<Args>(args)...); });
        unsubscribers_.push_back([&event, handle] { event.Remove(handle); });
    }
    // Calls `load` after the back-off of the attempt, in game time, unless this component is gone first.
    void ScheduleRetry(int attempt, void (MaxMediationController::*load)());
    // The SDK of the world this component lives in.
    sdk::AdService& Sdk() const;

    std::vector<std::function<void()>> unsubscribers_;
};
