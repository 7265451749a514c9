// The maker's advertising-service interface, as the service registry (SdkManager) holds it. The ad
// manager is its one implementation.
#pragma once

#include <functional>
#include <string>

// The answer of a rewarded-video request.
enum class RewardAdStatus {
    NoInternet = 0,
    ShowVideoReward = 1,
    ShowInterstitialReward = 2,
    NoVideoNoInterstitialReward = 3,
};

namespace AdEnums {
// The kind of full-screen ad the interstitial operations take as their `id`.
enum class ShowType { NO_AD = 0, INTERSTITIAL = 1, VIDEO_REWARD = 2, BANNER = 3, INTERSTITIAL_REWARD = 4 };
}  // namespace AdEnums

class IAdsManager {
public:
    using Action = std::function<void()>;
    using RewardAction = std::function<void(int)>;

    virtual ~IAdsManager() = default;

    virtual void RegisterInterstitialListener(Action onOpened, Action onClosed, Action onLeavingApplication,
                                              RewardAction onGetReward) = 0;
    virtual void LoadInterstitial(int adsId, bool isRefresh) = 0;
    virtual bool ShowInterstitial(const std::string& _placement, int adsId) = 0;
    virtual bool ShowInterstitial(const std::string& _placement, int adsId, Action onOpened, Action onClosed,
                                  Action onLeavingApplication, RewardAction onGetReward) = 0;
    virtual bool HideInterstitial(int id) = 0;
    virtual bool IsInterstitialLoaded(int id) = 0;
    virtual void OnBack() = 0;
    virtual RewardAdStatus ShowAdsReward(RewardAction OnRewarded, const std::string& _placement,
                                         bool isAutoLog) = 0;
    virtual void RegisterBannerListener(Action onLoaded, Action onFailed, Action onClicked) = 0;
    virtual bool ShowBanner(int bannerId) = 0;
    virtual bool HideBanner(int bannerId) = 0;
    virtual float GetBannerWidth() = 0;
    virtual float GetBannerHeight() = 0;
};

// Slots of further services the registry knows; nothing in this game fills them.
class IMoreGamesManager {
public:
    virtual ~IMoreGamesManager() = default;
};
class IBubbleAdManager {
public:
    virtual ~IBubbleAdManager() = default;
};
