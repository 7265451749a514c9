// The one place where game code asks for advertisements: the bottom banner, interstitials at named
// placements and rewarded videos. A persistent component of the main scene that hides the mediation
// adapter behind the advertising-service interface and owns the rewarded-video decision: whether a video
// can be shown, whether an interstitial is shown in its place, and what the caller is told.
#pragma once

#include <functional>
#include <string>

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "game/services/IAdsManager.h"
#include "game/services/MaxMediationController.h"

class AdManager : public engine::Component, public IAdsManager {
public:
    // The first ad manager created; nullptr when there is none.
    static AdManager* Instance() { return instance.get(); }

    // ---- scene data ----
    engine::Ref<MaxMediationController> MaxMediation;

    // ---- listener slots ----
    // Only onClosed (an interstitial of kind NO_AD) and onGetReward (the adapter's reward, with 1) are
    // ever invoked; the others are kept for the interface's callers.
    Action onLoaded;
    std::function<void(std::string)> onFailedToLoad;
    Action onOpening;
    Action onClosed;
    Action onLeavingApplication;
    RewardAction onGetReward;

    // Creation: the first one registers itself as the advertising service and survives scene loads; a
    // later one destroys its own object.
    void Awake() override;
    // Leaves the registry if it is the service held there.
    void OnDestroy() override;

    // Starts the mediation adapter. Called once by the game manager at start.
    void Init();

    // The rewarded-video decision: NoInternet when offline (nothing shown or loaded); ShowVideoReward when
    // a video is loaded (shown; on its reward "event_watch_video" is logged and OnRewarded runs);
    // ShowInterstitialReward when the fallback format is loaded instead (shown; only a rewarded
    // interstitial rewards); else NoVideoNoInterstitialReward. With isAutoLog the outcome's "Monetize_"
    // events are logged.
    RewardAdStatus ShowAdsReward(RewardAction OnRewarded, const std::string& _placement,
                                 bool isAutoLog) override;
    // Shows one full-screen ad of kind `id` (AdEnums::ShowType) for the placement; false when none is
    // loaded (a load of that kind is then asked for) or for another kind.
    bool ShowInterstitial(const std::string& _placement, int id) override;
    // Registers the four listeners on the registry's advertising service, then shows as above.
    bool ShowInterstitial(const std::string& _placement, int id, Action onOpened, Action onClosed,
                          Action onLeavingApplication, RewardAction onGetReward) override;
    // Replaces onOpening, onClosed, onLeavingApplication and onGetReward (an empty action clears its slot).
    void RegisterInterstitialListener(Action onOpened, Action onClosed, Action onLeavingApplication,
                                      RewardAction onGetReward) override;
    // Whether an ad of kind `id` is loaded; when not, asks the adapter to load one. NO_AD runs onClosed and
    // answers true; other kinds answer false.
    bool IsInterstitialLoaded(int id) override;
    // Does nothing; false.
    bool HideInterstitial(int id) override;
    // Asks the adapter to show the banner; false (logged) when that fails.
    bool ShowBanner(int bannerId) override;
    // Asks the adapter to hide the banner; true.
    bool HideBanner(int bannerId) override;
    // Does nothing.
    void RegisterBannerListener(Action onLoaded, Action onFailed, Action onClicked) override;
    // Not supported: std::logic_error. Nothing calls them.
    void LoadInterstitial(int adsId, bool isRefresh) override;
    void OnBack() override;
    float GetBannerWidth() override;
    float GetBannerHeight() override;

    static void BindFields(engine::Fields<AdManager>& f);

private:
    friend void ResetGameStatics();

    // True if a rewarded video is loaded; otherwise asks for the fallback format and answers false.
    bool IsReady();
    // The adapter, or nullptr with the request logged as not served.
    MaxMediationController* Adapter(const std::string& request) const;

    static inline engine::Ref<AdManager> instance;
};
