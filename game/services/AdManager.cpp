/*
 * Answers requests for ads by turning a kind number into the matching call on the mediation
 * adapter. A show request first passes through the loaded check, which asks for a load when
 * nothing is ready, so a refused request prepares a later one. Callbacks sit in a single set of
 * slots that is filled before an ad is shown. A rewarded request tries a video first, then one
 * fallback format chosen by the adapter's TypeAdsUse flags. Without an adapter, requests for real
 * ads are logged and refused.
 */
#include "game/services/AdManager.h"

#include <exception>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/net/Reachability.h"
#include "engine/scene/World.h"
#include "game/core/DebugCustom.h"
#include "game/services/Analytics.h"
#include "game/services/SdkManager.h"

using AdEnums::ShowType;

void AdManager::Awake() {
    // A duplicate returns before it registers, so it does not replace the first manager as the
    // advertising service.
    if (instance && instance.get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    SdkManager::Instance().RegisterService(ServiceType::ADVERTISEMENT, this);
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void AdManager::OnDestroy() {
    // This also runs for a duplicate that destroyed itself; passing this lets the registry tell it
    // from the manager it really holds.
    SdkManager::Instance().UnregisterService(ServiceType::ADVERTISEMENT, this);
}

MaxMediationController* AdManager::Adapter(const std::string& request) const {
    // The request text completes the log line, so each caller words it as what will not happen.
    if (!MaxMediation) engine::Log::Error("AdManager: no ad mediation; " + request);
    return MaxMediation.get();
}

void AdManager::Init() {
    if (MaxMediationController* adapter = Adapter("nothing to start")) adapter->Init();
}

// ---- rewarded videos ------------------------------------------------------------------------------

bool AdManager::IsReady() {
    MaxMediationController* adapter = Adapter("no rewarded video");
    if (!adapter) return false;
    if (adapter->IsLoadRewardedAd()) return true;
    // Only the fallback format is requested here, chosen by the same flag that ShowAdsReward tests
    // afterwards, so the format loaded is the one looked for. The answer stays false even if that
    // load is quick, since this method does not check again.
    if (HasFlag(adapter->TypeAdsUse, TypeAdsMax::Inter_Reward))
        adapter->LoadRewardedInterstitialAd();
    else
        adapter->LoadInterstitial();
    return false;
}

RewardAdStatus AdManager::ShowAdsReward(RewardAction OnRewarded, const std::string& _placement,
                                        bool isAutoLog) {
    // Tested before IsReady, because IsReady can start a load, and offline nothing should be
    // requested.
    if (engine::Reachability::internetReachability() == engine::NetworkReachability::NotReachable) {
        if (isAutoLog) {
            Analytics::LogEventByName("Monetize_reward_no_internet");
            Analytics::LogEventByName("Monetize_interstitial_no_internet");
        }
        return RewardAdStatus::NoInternet;
    }
    if (IsReady()) {
        ShowInterstitial(_placement, static_cast<int>(ShowType::VIDEO_REWARD), nullptr, nullptr, nullptr,
                         [OnRewarded, _placement](int amount) {
                             // The callback is kept in onGetReward and runs after this method may
                             // have returned, so it holds its own copies of OnRewarded and the
                             // placement. With an empty OnRewarded it leaves before logging, so
                             // the watch event is recorded only when someone receives the reward.
                             if (!OnRewarded) return;
                             Analytics::LogEventWatchVideo(_placement);
                             OnRewarded(amount);
                         });
        return RewardAdStatus::ShowVideoReward;
    }
    if (isAutoLog) Analytics::LogEventByName("Monetize_no_reward");
    // An interstitial never reports a reward, so in that fallback the player sees an ad and gets nothing.
    const RewardAction passOn = [OnRewarded](int amount) {
        if (OnRewarded) OnRewarded(amount);
    };
    // The pointer is read directly and not through Adapter, since IsReady has already logged a
    // missing adapter for this request.
    if (MaxMediationController* adapter = MaxMediation.get()) {
        const bool interReward = HasFlag(adapter->TypeAdsUse, TypeAdsMax::Inter_Reward);
        // The two fallbacks exclude each other: with Inter_Reward set, a loaded plain interstitial
        // is not used, and without it a loaded rewarded interstitial is not used. Both report
        // ShowInterstitialReward, so the caller cannot tell from the status which format was
        // shown.
        if (interReward && adapter->IsRewardedInterstitialAdReady()) {
            ShowInterstitial(_placement, static_cast<int>(ShowType::INTERSTITIAL_REWARD), nullptr, nullptr,
                             nullptr, passOn);
            return RewardAdStatus::ShowInterstitialReward;
        }
        if (!interReward && adapter->IsLoadInterstitial()) {
            ShowInterstitial(_placement, static_cast<int>(ShowType::INTERSTITIAL), nullptr, nullptr, nullptr,
                             passOn);
            return RewardAdStatus::ShowInterstitialReward;
        }
    }
    if (isAutoLog) {
        Analytics::LogEventByName("Monetize_no_interstitial");
        Analytics::LogEventByName("Monetize_no_reward_no_interstitial");
    }
    return RewardAdStatus::NoVideoNoInterstitialReward;
}

// ---- interstitials --------------------------------------------------------------------------------

bool AdManager::ShowInterstitial(const std::string& _placement, int id, Action opened, Action closed,
                                 Action leaving, RewardAction reward) {
    // The listeners must be in place before the show call below, because a NO_AD request runs
    // onClosed during that very call. When the registry holds no service, this object takes the
    // listeners itself.
    IAdsManager* service = SdkManager::Instance().AdsManager();
    (service ? service : this)
        ->RegisterInterstitialListener(std::move(opened), std::move(closed), std::move(leaving),
                                       std::move(reward));
    return ShowInterstitial(_placement, id);
}

void AdManager::RegisterInterstitialListener(Action opened, Action closed, Action leaving,
                                             RewardAction reward) {
    // There is one set of slots, not one per ad, so a new request replaces the listeners of the
    // previous one. ShowAdsReward passes three empty actions and thereby clears onOpening,
    // onClosed and onLeavingApplication.
    onOpening = std::move(opened);
    onClosed = std::move(closed);
    onLeavingApplication = std::move(leaving);
    onGetReward = std::move(reward);
}

bool AdManager::IsInterstitialLoaded(int id) {
    // Pairs a kind's loaded test with its load request, as pointers to adapter methods, so the
    // three real kinds share one rule. A load is only requested, not waited for: the answer is
    // false and the caller has to ask again later.
    const auto loadedOrLoad = [this, id](bool (MaxMediationController::*isLoaded)() const,
                                         void (MaxMediationController::*load)()) {
        MaxMediationController* adapter = Adapter("no ad of kind " + std::to_string(id) + " loaded");
        if (!adapter) return false;
        if ((adapter->*isLoaded)()) return true;
        (adapter->*load)();
        return false;
    };
    switch (static_cast<ShowType>(id)) {
        case ShowType::VIDEO_REWARD:
            return loadedOrLoad(&MaxMediationController::IsLoadRewardedAd,
                                &MaxMediationController::LoadRewardedAd);
        case ShowType::INTERSTITIAL:
            return loadedOrLoad(&MaxMediationController::IsLoadInterstitial,
                                &MaxMediationController::LoadInterstitial);
        case ShowType::INTERSTITIAL_REWARD:
            return loadedOrLoad(&MaxMediationController::IsRewardedInterstitialAdReady,
                                &MaxMediationController::LoadRewardedInterstitialAd);
        case ShowType::NO_AD:
            // NO_AD counts as an ad that closes at once. The check itself runs onClosed, so every
            // query of this kind calls the listener, not just a show.
            if (onClosed) onClosed();
            return true;
        default:
            return false;
    }
}

bool AdManager::ShowInterstitial(const std::string& _placement, int id) {
    // NO_AD needs no adapter and is let through. Real kinds stop here without one, which is what
    // allows the switch below to use MaxMediation unchecked.
    if (!MaxMediation && id != static_cast<int>(ShowType::NO_AD)) {
        engine::Log::Error("AdManager: no ad mediation; interstitial " + std::to_string(id) + " for \"" +
                           _placement + "\" not shown");
        return false;
    }
    // For example, an INTERSTITIAL request with none loaded asks for a load and returns false; a
    // later request can then show it. Unknown kinds also end here.
    if (!IsInterstitialLoaded(id)) return false;
    switch (static_cast<ShowType>(id)) {
        case ShowType::VIDEO_REWARD:
            MaxMediation->ShowRewardedAd(_placement);
            return true;
        case ShowType::INTERSTITIAL:
            MaxMediation->ShowInterstitial(_placement);
            return true;
        case ShowType::INTERSTITIAL_REWARD:
            MaxMediation->ShowRewardedInterstitialAd(_placement);
            return true;
        case ShowType::NO_AD:
            // Nothing is left to do, as onClosed already ran in the loaded check.
            return true;
        default:
            return false;
    }
}

bool AdManager::HideInterstitial(int) {
    return false;
}

// ---- banner ---------------------------------------------------------------------------------------

bool AdManager::ShowBanner(int bannerId) {
    MaxMediationController* adapter = Adapter("banner " + std::to_string(bannerId) + " not shown");
    if (!adapter) return false;
    // A standard exception from the adapter becomes a log line and false, so a failed banner does
    // not interrupt the caller. Exceptions of other types still pass through.
    try {
        return adapter->ShowBanner();
    } catch (const std::exception& error) {
        DebugCustom::LogError(error.what());
        return false;
    }
}

bool AdManager::HideBanner(int bannerId) {
    if (MaxMediationController* adapter = Adapter("banner " + std::to_string(bannerId) + " not hidden"))
        adapter->HideBanner();
    // The answer is true even without an adapter, so it does not tell whether a banner was hidden.
    return true;
}

void AdManager::RegisterBannerListener(Action, Action, Action) {}

// ---- not supported --------------------------------------------------------------------------------

void AdManager::LoadInterstitial(int, bool) {
    throw std::logic_error("AdManager::LoadInterstitial is not implemented");
}

void AdManager::OnBack() {
    throw std::logic_error("AdManager::OnBack is not implemented");
}

float AdManager::GetBannerWidth() {
    throw std::logic_error("AdManager::GetBannerWidth is not implemented");
}

float AdManager::GetBannerHeight() {
    throw std::logic_error("AdManager::GetBannerHeight is not implemented");
}

void AdManager::BindFields(engine::Fields<AdManager>& f) {
    // Only the adapter reference is bound; the listener slots are filled at run time.
    f.Field("MaxMediation", &AdManager::MaxMediation);
}
