/*
 * Asks the ad manager for a rewarded video in two ways. Direct asks once, reports a failure in the
 * message box and returns the status. Waited puts up the waiting overlay and starts a coroutine
 * that repeats the request until it gets another status than "no video" or the time runs out. Both
 * go through Ask, so a missing AdManager looks like having no video.
 */
#include "game/ui/RewardedVideoRequest.h"

#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "game/audio/SoundManager.h"
#include "game/services/AdManager.h"
#include "game/services/Analytics.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/WaitingCanvas.h"

namespace {

RewardAdStatus Ask(const std::function<void(int)>& handler, const std::string& placement, bool isAutoLog) {
    if (AdManager* ads = AdManager::Instance()) return ads->ShowAdsReward(handler, placement, isAutoLog);
    engine::Log::Error("RewardedVideoRequest: no AdManager for \"" + placement + "\"");
    // Reported as "no video", so Direct shows its message and Waited keeps trying until it gives
    // up.
    return RewardAdStatus::NoVideoNoInterstitialReward;
}

void Toast(const std::string& text) {
    if (PopupDialogCanvas* box = PopupDialogCanvas::Instance())
        box->Show(text);
    else
        engine::Log::Error("RewardedVideoRequest: no PopupDialogCanvas for \"" + text + "\"");
}

void HideOverlay() {
    if (WaitingCanvas* overlay = WaitingCanvas::Instance()) overlay->Hide();
}

// The parameters are taken by value because the coroutine outlives the call that started it;
// references to the caller's strings or handler could dangle after the first wait.
engine::Coroutine TryUntilShownOrGivenUp(std::string placement, std::function<void(int)> handler) {
    RewardAdStatus status = RewardAdStatus::NoVideoNoInterstitialReward;
    float elapsed = 0;
    // Starts past the retry time, so that the first try is at once.
    float sinceTry = 1;
    while (true) {
        elapsed += engine::Time::deltaTime();
        sinceTry += engine::Time::deltaTime();
        if (sinceTry > RewardedVideoRequest::kRetrySeconds) {
            sinceTry = 0;
            // The handler is passed without being moved, so it is still there for the next try.
            // Automatic logging is off, and the coroutine logs its own events once at the end
            // instead of at each try.
            status = Ask(handler, placement, false);
            // Any other status ends the loop; only a missing connection also gets a message and
            // its events.
            if (status != RewardAdStatus::NoVideoNoInterstitialReward) {
                HideOverlay();
                if (status == RewardAdStatus::NoInternet) {
                    Toast("No Internet!");
                    Analytics::LogEventByName("Monetize_reward_no_internet");
                    Analytics::LogEventByName("Monetize_interstitial_no_internet");
                }
                co_return;
            }
        }
        co_await nullptr;
        // Checked after the wait, so even a long first frame gets its try before giving up.
        if (elapsed >= RewardedVideoRequest::kGiveUpSeconds) {
            HideOverlay();
            Toast("No Video!");
            Analytics::LogEventByName("Monetize_no_reward");
            Analytics::LogEventByName("Monetize_no_reward_no_interstitial");
            co_return;
        }
    }
}

}  // namespace

RewardAdStatus RewardedVideoRequest::Direct(const std::string& placement, std::function<void(int)> handler) {
    const RewardAdStatus status = Ask(handler, placement, true);
    if (status == RewardAdStatus::NoVideoNoInterstitialReward)
        Toast("No Video!");
    else if (status == RewardAdStatus::NoInternet)
        Toast("No Internet!");
    // The click sounds after the request and whatever its outcome, so callers need not play it
    // themselves.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
    return status;
}

void RewardedVideoRequest::Waited(engine::Component& owner, const std::string& placement,
                                  std::function<void(int)> handler) {
    // The overlay goes up before the coroutine starts, so that HideOverlay, which may already
    // follow the first try, has something to hide.
    if (WaitingCanvas* overlay = WaitingCanvas::Instance())
        overlay->Show("", nullptr, kOverlayTimeoutSeconds);
    owner.StartCoroutine(TryUntilShownOrGivenUp(placement, std::move(handler)));
}
