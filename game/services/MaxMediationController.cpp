/*
 * Drives the ad SDK for five formats: interstitial, rewarded, rewarded interstitial, banner and
 * medium rectangle. Awake reads the keys and unit ids, Init starts the SDK, and its initialized
 * event sets up the formats chosen in TypeAdsUse. Each full-screen format then keeps one ad in
 * stock: it loads at set-up, loads again after an ad is dismissed or fails to display, and retries
 * a failed load after a growing delay. Rewards leave through the callback held by adsManager. The
 * banner and the medium rectangle are views that are created once and then shown or hidden.
 */
#include "game/services/MaxMediationController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/math/Color.h"
#include "engine/scene/World.h"
#include "engine/timer/Timers.h"
#include "game/core/DebugCustom.h"
#include "game/data/PlayerData.h"
#include "game/data/Profile.h"
#include "game/services/AdManager.h"
#include "game/services/AdsConfig.h"
#include "sdk/ads/AdService.h"
#include "sdk/services/Attribution.h"
#include "sdk/services/RemoteServices.h"

using sdk::AdFormat;

// The strings are the registered names and are separate from the C++ identifiers, so renaming a
// member does not change them.
void MaxMediationController::BindFields(engine::Fields<MaxMediationController>& f) {
    f.Field("adsManager", &MaxMediationController::adsManager)
        .Field("TypeAdsUse", &MaxMediationController::TypeAdsUse)
        .Method("ToggleBannerVisibility", &MaxMediationController::ToggleBannerVisibility)
        .Method("ToggleMRecVisibility", &MaxMediationController::ToggleMRecVisibility);
}

// Doubles with each failure and levels off: attempt 1 waits 2 seconds, attempt 3 waits 8, attempt
// 6 and later wait 64. The clamp also keeps the shift within the width of an int however long the
// failures go on.
double MaxMediationController::RetryDelaySeconds(int attempt) {
    return static_cast<double>(1 << std::clamp(attempt, 0, 6));
}

// Has to run before Init, which passes MaxSdkKey on. A value the configuration lacks arrives here
// as an empty string, while BannerHeight falls back to its default.
void MaxMediationController::Awake() {
    const AdsConfig config = AdsConfig::Load(engine::World::Current().contentRoot());
    MaxSdkKey = config.MaxSdkKey;
    InterstitialAdUnitId = config.InterstitialAdUnitId;
    RewardedAdUnitId = config.RewardedAdUnitId;
    RewardedInterstitialAdUnitId = config.RewardedInterstitialAdUnitId;
    BannerAdUnitId = config.BannerAdUnitId;
    MRecAdUnitId = config.MRecAdUnitId;
    AdMobKeyAndroid = config.AdMobKeyAndroid;
    BannerHeight = config.BannerHeight;
}

// The subscribed handlers are members of this component, so they must be detached before it goes;
// otherwise a late SDK event would call into a destroyed object.
void MaxMediationController::OnDestroy() {
    for (const auto& unsubscribe : unsubscribers_)
        unsubscribe();
    unsubscribers_.clear();
}

// Looked up in the current world at each call and not cached, so a world must exist whenever one
// of the ad methods runs.
sdk::AdService& MaxMediationController::Sdk() const {
    return engine::World::Current().Get<sdk::AdService>();
}

// The subscription comes before Initialize so that the event is not missed even if it is raised
// during that call. The user id is likewise set before the SDK starts.
void MaxMediationController::Init() {
    sdk::AdService& ads = Sdk();
    Subscribe(ads.initialized, &MaxMediationController::OnSdkInitialized);
    ads.SetUserId(sdk::Attribution::DeviceIdentifier(sdk::RemoteServices::Current().dataFolder()));
    ads.Initialize(MaxSdkKey);
}

// A format whose flag is not set is neither subscribed nor loaded, nor is its view created. With
// only Inter and Banner set, for example, the rewarded handlers never run.
void MaxMediationController::OnSdkInitialized() {
    engine::Log::Info("MAX SDK Initialized");
    if (HasFlag(TypeAdsUse, TypeAdsMax::Inter)) InitializeInterstitialAds();
    if (HasFlag(TypeAdsUse, TypeAdsMax::Reward)) InitializeRewardedAds();
    if (HasFlag(TypeAdsUse, TypeAdsMax::Inter_Reward)) InitializeRewardedInterstitialAds();
    if (HasFlag(TypeAdsUse, TypeAdsMax::Banner)) InitializeBannerAds();
    if (HasFlag(TypeAdsUse, TypeAdsMax::MRec)) InitializeMRecAds();
}

// The timer's callback holds a bare this, which is why the timer is bound to the component. The
// member pointer lets the three full-screen formats share this one path.
void MaxMediationController::ScheduleRetry(int attempt, void (MaxMediationController::*load)()) {
    engine::Timers::Once(RetryDelaySeconds(attempt), [this, load] { (this->*load)(); }).BindTo(*this);
}

// ---- interstitial ---------------------------------------------------------------------------------

void MaxMediationController::InitializeInterstitialAds() {
    sdk::AdEvents& e = Sdk().Events(AdFormat::Interstitial);
    Subscribe(e.loaded, &MaxMediationController::OnInterstitialLoadedEvent);
    Subscribe(e.loadFailed, &MaxMediationController::OnInterstitialFailedEvent);
    Subscribe(e.displayFailed, &MaxMediationController::InterstitialFailedToDisplayEvent);
    Subscribe(e.hidden, &MaxMediationController::OnInterstitialDismissedEvent);
    // The first load comes after the subscriptions, so that even an immediate answer reaches the
    // handlers.
    LoadInterstitial();
}

void MaxMediationController::LoadInterstitial() {
    Sdk().Load(AdFormat::Interstitial, InterstitialAdUnitId);
}

// Despite its name this starts nothing: it asks the SDK whether an ad is ready to show now.
bool MaxMediationController::IsLoadInterstitial() const {
    return Sdk().IsReady(InterstitialAdUnitId);
}

// Does nothing when no ad is ready, and the caller is not told; one that needs to know asks
// IsLoadInterstitial first.
void MaxMediationController::ShowInterstitial(const std::string& _placement) {
    if (IsLoadInterstitial()) Sdk().Show(InterstitialAdUnitId, _placement);
}

// A success ends the run of failures, so the next failure starts again from the 2-second delay.
void MaxMediationController::OnInterstitialLoadedEvent(const sdk::AdInfo&) {
    interstitialRetryAttempt = 0;
}

void MaxMediationController::OnInterstitialFailedEvent(const std::string&, const sdk::AdError&) {
    // Counted before the delay is worked out, so the first failure passes 1 and waits 2 seconds,
    // the second passes 2 and waits 4.
    ++interstitialRetryAttempt;
    ScheduleRetry(interstitialRetryAttempt, &MaxMediationController::LoadInterstitial);
}

void MaxMediationController::InterstitialFailedToDisplayEvent(const sdk::AdInfo&, const sdk::AdError& error) {
    DebugCustom::Log("Interstitial failed to display with error code: " + std::to_string(error.code));
    // A display failure reloads at once and leaves the retry counter alone; only if that load
    // fails too does the delay begin.
    LoadInterstitial();
}

void MaxMediationController::OnInterstitialDismissedEvent(const sdk::AdInfo&) {
    DebugCustom::Log("Interstitial dismissed");
    // This reload restocks the format after a showing; without it no further interstitial would be
    // ready.
    LoadInterstitial();
}

// ---- rewarded -------------------------------------------------------------------------------------

void MaxMediationController::InitializeRewardedAds() {
    sdk::AdEvents& e = Sdk().Events(AdFormat::Rewarded);
    Subscribe(e.loaded, &MaxMediationController::OnRewardedAdLoadedEvent);
    Subscribe(e.loadFailed, &MaxMediationController::OnRewardedAdFailedEvent);
    Subscribe(e.displayFailed, &MaxMediationController::OnRewardedAdFailedToDisplayEvent);
    Subscribe(e.displayed, &MaxMediationController::OnRewardedAdDisplayedEvent);
    Subscribe(e.clicked, &MaxMediationController::OnRewardedAdClickedEvent);
    Subscribe(e.hidden, &MaxMediationController::OnRewardedAdDismissedEvent);
    // The reward has an event of its own, apart from hidden, so closing the ad does not by itself
    // grant anything.
    Subscribe(e.rewarded, &MaxMediationController::OnRewardedAdReceivedRewardEvent);
    LoadRewardedAd();
}

void MaxMediationController::LoadRewardedAd() {
    Sdk().Load(AdFormat::Rewarded, RewardedAdUnitId);
}

bool MaxMediationController::IsLoadRewardedAd() const {
    return Sdk().IsReady(RewardedAdUnitId);
}

// Like the interstitial, a request without a ready ad is ignored and no reward callback follows.
void MaxMediationController::ShowRewardedAd(const std::string& placeId) {
    if (IsLoadRewardedAd()) Sdk().Show(RewardedAdUnitId, placeId);
}

void MaxMediationController::OnRewardedAdLoadedEvent(const sdk::AdInfo&) {
    engine::Log::Info("Rewarded ad loaded");
    rewardedRetryAttempt = 0;
}

void MaxMediationController::OnRewardedAdFailedEvent(const std::string&, const sdk::AdError& error) {
    engine::Log::Info("Rewarded ad failed to load with error code: " + std::to_string(error.code));
    // Each full-screen format has its own counter, so trouble with one does not lengthen the waits
    // of the others.
    ++rewardedRetryAttempt;
    ScheduleRetry(rewardedRetryAttempt, &MaxMediationController::LoadRewardedAd);
}

void MaxMediationController::OnRewardedAdFailedToDisplayEvent(const sdk::AdInfo&, const sdk::AdError& error) {
    engine::Log::Info("Rewarded ad failed to display with error code: " + std::to_string(error.code));
    LoadRewardedAd();
}

void MaxMediationController::OnRewardedAdDisplayedEvent(const sdk::AdInfo&) {
    engine::Log::Info("Rewarded ad displayed");
}

void MaxMediationController::OnRewardedAdClickedEvent(const sdk::AdInfo&) {
    engine::Log::Info("Rewarded ad clicked");
}

void MaxMediationController::OnRewardedAdDismissedEvent(const sdk::AdInfo&) {
    engine::Log::Info("Rewarded ad dismissed");
    // Only restocks the ad; the reward is handled in OnRewardedAdReceivedRewardEvent.
    LoadRewardedAd();
}

void MaxMediationController::OnRewardedAdReceivedRewardEvent(const sdk::AdInfo&, const sdk::AdReward&) {
    engine::Log::Info("Rewarded ad received reward");
    // The amount the SDK reports is not used: the game's callback always receives 1.
    if (adsManager && adsManager->onGetReward) adsManager->onGetReward(1);
    // A stored play counter that nothing reads any more.
    if (Profile* wallet = PlayerData::Wallet()) wallet->SetNumberPlay(-1);
}

// ---- rewarded interstitial ------------------------------------------------------------------------

void MaxMediationController::InitializeRewardedInterstitialAds() {
    sdk::AdEvents& e = Sdk().Events(AdFormat::RewardedInterstitial);
    Subscribe(e.loaded, &MaxMediationController::OnRewardedInterstitialAdLoadedEvent);
    Subscribe(e.loadFailed, &MaxMediationController::OnRewardedInterstitialAdFailedEvent);
    Subscribe(e.displayFailed, &MaxMediationController::OnRewardedInterstitialAdFailedToDisplayEvent);
    Subscribe(e.displayed, &MaxMediationController::OnRewardedInterstitialAdDisplayedEvent);
    Subscribe(e.clicked, &MaxMediationController::OnRewardedInterstitialAdClickedEvent);
    Subscribe(e.hidden, &MaxMediationController::OnRewardedInterstitialAdDismissedEvent);
    Subscribe(e.rewarded, &MaxMediationController::OnRewardedInterstitialAdReceivedRewardEvent);
    LoadRewardedInterstitialAd();
}

// Unlike the other two loaders, this one skips the request when an ad is already in stock, so
// calling it again is harmless.
void MaxMediationController::LoadRewardedInterstitialAd() {
    if (!IsRewardedInterstitialAdReady())
        Sdk().Load(AdFormat::RewardedInterstitial, RewardedInterstitialAdUnitId);
}

bool MaxMediationController::IsRewardedInterstitialAdReady() const {
    return Sdk().IsReady(RewardedInterstitialAdUnitId);
}

void MaxMediationController::ShowRewardedInterstitialAd(const std::string& placeId) {
    if (IsRewardedInterstitialAdReady()) Sdk().Show(RewardedInterstitialAdUnitId, placeId);
}

void MaxMediationController::OnRewardedInterstitialAdLoadedEvent(const sdk::AdInfo&) {
    engine::Log::Info("Rewarded interstitial ad loaded");
    rewardedInterstitialRetryAttempt = 0;
}

void MaxMediationController::OnRewardedInterstitialAdFailedEvent(const std::string&,
                                                                 const sdk::AdError& error) {
    engine::Log::Info("Rewarded interstitial ad failed to load with error code: " +
                      std::to_string(error.code));
    ++rewardedInterstitialRetryAttempt;
    // The retry goes through the same readiness check, so if an ad has become ready by the time
    // the timer fires, no second load is requested.
    ScheduleRetry(rewardedInterstitialRetryAttempt, &MaxMediationController::LoadRewardedInterstitialAd);
}

void MaxMediationController::OnRewardedInterstitialAdFailedToDisplayEvent(const sdk::AdInfo&,
                                                                          const sdk::AdError& error) {
    engine::Log::Info("Rewarded interstitial ad failed to display with error code: " +
                      std::to_string(error.code));
    LoadRewardedInterstitialAd();
}

void MaxMediationController::OnRewardedInterstitialAdDisplayedEvent(const sdk::AdInfo&) {
    engine::Log::Info("Rewarded interstitial ad displayed");
}

void MaxMediationController::OnRewardedInterstitialAdClickedEvent(const sdk::AdInfo&) {
    engine::Log::Info("Rewarded interstitial ad clicked");
}

void MaxMediationController::OnRewardedInterstitialAdDismissedEvent(const sdk::AdInfo&) {
    engine::Log::Info("Rewarded interstitial ad dismissed");
    LoadRewardedInterstitialAd();
}

void MaxMediationController::OnRewardedInterstitialAdReceivedRewardEvent(const sdk::AdInfo&,
                                                                         const sdk::AdReward&) {
    engine::Log::Info("Rewarded interstitial ad received reward");
    // Uses the same callback as the rewarded video, so the receiver cannot tell from the call
    // which kind of ad was watched. Both the manager and its callback may be unset, hence the two
    // tests.
    if (adsManager && adsManager->onGetReward) adsManager->onGetReward(1);
}

// ---- banner and medium rectangle ------------------------------------------------------------------

void MaxMediationController::InitializeBannerAds() {
    Sdk().CreateAdView(AdFormat::Banner, BannerAdUnitId, sdk::AdViewPosition::BottomCenter);
    Sdk().SetAdViewBackgroundColor(BannerAdUnitId, engine::Color::black());
    Sdk().SetAdViewHeight(BannerAdUnitId, BannerHeight);
}

void MaxMediationController::InitializeMRecAds() {
    Sdk().CreateAdView(AdFormat::MRec, MRecAdUnitId, sdk::AdViewPosition::BottomCenter);
}

// The answer is always true and says only that the request was made, not that an ad is visible.
bool MaxMediationController::ShowBanner() {
    Sdk().ShowAdView(BannerAdUnitId);
    return true;
}

void MaxMediationController::HideBanner() {
    Sdk().HideAdView(BannerAdUnitId);
}

// Works from its own flag and does not ask the SDK what is on screen; the flag flips after each
// call, so successive toggles alternate.
void MaxMediationController::ToggleBannerVisibility() {
    if (isBannerShowing)
        Sdk().HideAdView(BannerAdUnitId);
    else
        Sdk().ShowAdView(BannerAdUnitId);
    isBannerShowing = !isBannerShowing;
}

// Keeps a flag separate from the banner's, so the two views can be toggled independently.
void MaxMediationController::ToggleMRecVisibility() {
    if (isMRecShowing)
        Sdk().HideAdView(MRecAdUnitId);
    else
        Sdk().ShowAdView(MRecAdUnitId);
    isMRecShowing = !isMRecShowing;
}
