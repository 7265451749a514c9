/*
 * Runs the ad manager against a simulated ad SDK, set up by short strings such as
 * "fill=0,latency=0", and checks what a request answers, shows, logs and pays. Analytics events,
 * rewards and toasts land in one shared sequence, so the tests compare their order as well as
 * their content. A test brings the manager up first, then sets the network state or makes
 * requests, and steps frames by hand: a request answers and logs within the call, while the SDK
 * needs frames to load, show and finish an ad. Later tests cover the direct and the waited request
 * built on the manager, and the game manager's interstitial gate.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "engine/net/Reachability.h"
#include "game/flow/GameManager.h"
#include "game/services/Analytics.h"
#include "game/services/SdkManager.h"
#include "game/ui/RewardedVideoRequest.h"
#include "game/ui/UiEvents.h"
#include "game/ui/WaitingCanvas.h"

namespace game::testing {
namespace {

using Seq = std::vector<std::string>;

// Records, in one sequence, every analytics event ("event {params}" when it has parameters), every
// reward handed to a handler ("reward 1") and every toast ("toast No Video!").
class AdManagerTest : public AdsTest {
protected:
    // Both callbacks write to the same sequence, which is what lets a test tell a toast before an
    // event from one after it. Parameters are appended as compact JSON, so expected strings must
    // match it to the character, without spaces.
    AdManagerTest() {
        Analytics::SetObserver([this](const std::string& name, const nlohmann::json& params) {
            seq.push_back(params.empty() ? name : name + " " + params.dump());
        });
        UiEvents::messageShown.Add([this](const std::string& text) { seq.push_back("toast " + text); });
    }

    // The ad manager started as the game manager starts it, with every load answered.
    void Start(TypeAdsMax formats, const std::string& ads = "latency=0") {
        // The SDK's behaviour is chosen before the manager is made and initialised. Of the three
        // frames, the first completes the initialisation and the others let the loads be answered,
        // which holds only for a latency of 0; a test with slower loads has to do these steps
        // itself.
        UseAds(ads);
        MakeAds(formats);
        manager->Init();
        Frames(3, kAdStep);
    }

    // The handler captures the fixture and writes the amount it is given, so a payment of 1 reads
    // "reward 1" and a second payment would show up as a second entry.
    std::function<void(int)> Handler() {
        return [this](int amount) { seq.push_back("reward " + std::to_string(amount)); };
    }

    // Lets a shown ad play out.
    void PlayOut() { Frames(static_cast<int>(20 / kAdStep), kAdStep); }

    // Empty when no ad is up, so the result compares directly with a case's expected format,
    // including the cases that expect none.
    std::optional<sdk::AdFormat> ShowingFormat() {
        const auto showing = sdk().Showing();
        return showing ? std::optional(showing->format) : std::nullopt;
    }

    Seq seq;
};

// One row of the decision table: the formats in use, the SDK settings and the network go in; the
// answer, the ad on screen and the two parts of the log come out. The log is split at the call
// because a reward can come only after the ad has played.
struct DecisionCase {
    const char* name;
    TypeAdsMax formats;
    const char* ads;
    bool offline;
    RewardAdStatus answer;
    Seq atCall;  // with isAutoLog
    std::optional<sdk::AdFormat> shown;
    Seq afterPlay;  // what follows once the shown ad has played out
};

// GoogleTest finds this overload by argument lookup and prints the case's name in a failure,
// instead of the raw bytes of the struct.
void PrintTo(const DecisionCase& c, std::ostream* out) {
    *out << c.name;
}

class RewardDecisionTest : public AdManagerTest, public ::testing::WithParamInterface<DecisionCase> {};

TEST_P(RewardDecisionTest, AnswersShowsAndLogsAsTheCaseSays) {
    const DecisionCase& c = GetParam();
    Start(c.formats, c.ads);
    // The network goes only after the ads have loaded, so the NoNetwork case shows that being
    // offline wins even over a video that is ready.
    if (c.offline) engine::Reachability::SetForced(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(manager->ShowAdsReward(Handler(), "video_reward_revive", true), c.answer);
    // Compared before a frame runs, so only what the call itself logged can be in the sequence.
    EXPECT_EQ(seq, c.atCall);
    Frames(1, kAdStep);
    EXPECT_EQ(ShowingFormat(), c.shown);
    if (c.shown) {
        EXPECT_EQ(sdk().Showing()->placement, "video_reward_revive");
    }
    // Emptied so that the last comparison holds only what the ad's playing out adds.
    seq.clear();
    PlayOut();
    EXPECT_EQ(seq, c.afterPlay);
}

const TypeAdsMax kInterAndVideo = TypeAdsMax::Inter | TypeAdsMax::Reward;

// The rows differ in who gets paid. A full video logs the watch event and then pays; one closed
// early does neither. A plain interstitial put up in the video's place pays nothing through the
// handler, whereas a rewarded interstitial pays 1 but without the watch event.
INSTANTIATE_TEST_SUITE_P(
    EachCase, RewardDecisionTest,
    ::testing::Values(
        DecisionCase{"NoNetwork", kInterAndVideo, "latency=0", true, RewardAdStatus::NoInternet,
                     Seq{"Monetize_reward_no_internet", "Monetize_interstitial_no_internet"}, std::nullopt,
                     Seq{}},
        DecisionCase{"VideoLoaded", kInterAndVideo, "latency=0", false, RewardAdStatus::ShowVideoReward,
                     Seq{}, sdk::AdFormat::Rewarded,
                     Seq{R"(event_watch_video {"watch_video":"video_reward_revive"})", "reward 1"}},
        DecisionCase{"VideoClosedEarly", kInterAndVideo, "latency=0,watch=skip", false,
                     RewardAdStatus::ShowVideoReward, Seq{}, sdk::AdFormat::Rewarded, Seq{}},
        DecisionCase{"InterstitialInstead", TypeAdsMax::Inter, "latency=0", false,
                     RewardAdStatus::ShowInterstitialReward, Seq{"Monetize_no_reward"},
                     sdk::AdFormat::Interstitial, Seq{}},
        DecisionCase{"RewardedInterstitialInstead", TypeAdsMax::Inter_Reward, "latency=0", false,
                     RewardAdStatus::ShowInterstitialReward, Seq{"Monetize_no_reward"},
                     sdk::AdFormat::RewardedInterstitial, Seq{"reward 1"}},
        DecisionCase{
            "Nothing", kInterAndVideo, "fill=0,latency=0", false, RewardAdStatus::NoVideoNoInterstitialReward,
            Seq{"Monetize_no_reward", "Monetize_no_interstitial", "Monetize_no_reward_no_interstitial"},
            std::nullopt, Seq{}}),
    [](const ::testing::TestParamInfo<DecisionCase>& param) { return std::string(param.param.name); });

// Covers both branches that would otherwise log, nothing loaded and no network: the answers stay
// the same and only the events are left out.
TEST_F(AdManagerTest, WithoutAutoLogTheDecisionLogsNothing) {
    Start(kInterAndVideo, "fill=0,latency=0");
    EXPECT_EQ(manager->ShowAdsReward(Handler(), "video_shop_hat", false),
              RewardAdStatus::NoVideoNoInterstitialReward);
    engine::Reachability::SetForced(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(manager->ShowAdsReward(Handler(), "video_shop_hat", false), RewardAdStatus::NoInternet);
    EXPECT_EQ(seq, Seq{});
}

// With fill=0 a load can only fail, so a failure is the visible trace that a load was asked for.
// The steps stay short of the 2 s retry: 3 frames at the start and twice 4 after it make 11 ×
// 0.125 = 1.375 s, so a recorded failure comes from a request and not from the retry timer.
TEST_F(AdManagerTest, OfflineNothingIsLoadedWhileOnlineEachMissAsksForTheFallback) {
    Start(kInterAndVideo, "fill=0,latency=0");  // both formats failed once and wait 2 s to retry
    std::vector<std::string> failed;
    for (sdk::AdFormat format : {sdk::AdFormat::Interstitial, sdk::AdFormat::Rewarded})
        sdk().Events(format).loadFailed.Add([&failed, format](const std::string&, const sdk::AdError&) {
            failed.push_back(sdk::ToString(format));
        });
    engine::Reachability::SetForced(engine::NetworkReachability::NotReachable);
    manager->ShowAdsReward(Handler(), "video_reward_revive", true);
    Frames(4, kAdStep);
    EXPECT_EQ(failed, Seq{});
    engine::Reachability::SetForced(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    manager->ShowAdsReward(Handler(), "video_reward_revive", true);
    Frames(4, kAdStep);
    // Only the interstitial was asked for again; the missing video is left to its own retry.
    EXPECT_EQ(failed, Seq{"interstitial"});
}

// The listener slots belong to the manager and not to the ad on screen. The first request's video
// is still playing when the second request replaces them, so the first handler gets nothing and
// the second gets the reward.
TEST_F(AdManagerTest, TheRewardListenerBelongsToTheLatestRequest) {
    Start(kInterAndVideo);
    bool closed = false;
    manager->onClosed = [&] { closed = true; };
    int first = 0;
    EXPECT_EQ(manager->ShowAdsReward([&](int) { ++first; }, "video_x3_gold_end_game", true),
              RewardAdStatus::ShowVideoReward);
    EXPECT_FALSE(manager->onClosed);  // every request replaces all four slots
    // No video is left, and the interstitial cannot go up over it, but this request's listener is now the
    // one the video's reward reaches, without the watch-video event.
    EXPECT_EQ(manager->ShowAdsReward(Handler(), "video_reward_chest_key", true),
              RewardAdStatus::ShowInterstitialReward);
    PlayOut();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(seq, (Seq{"Monetize_no_reward", "reward 1"}));
    // The first request had already emptied this slot, so the end of the video has no close
    // listener to call.
    EXPECT_FALSE(closed);
}

TEST_F(AdManagerTest, InterstitialKinds) {
    Start(TypeAdsMax::Inter);
    int closed = 0;
    manager->RegisterInterstitialListener(
        nullptr, [&] { ++closed; }, nullptr, nullptr);
    // The no-ad kind counts as a success and calls the close listener within the call, so a caller
    // that continues from that listener is not held up.
    EXPECT_TRUE(manager->ShowInterstitial("open_spin", static_cast<int>(AdEnums::ShowType::NO_AD)));
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(manager->ShowInterstitial("open_spin", static_cast<int>(AdEnums::ShowType::BANNER)));
    EXPECT_FALSE(manager->ShowInterstitial("open_spin", 9));
    // A frame passes first, since an ad that had been started would be on screen only after it.
    Frames(1, kAdStep);
    EXPECT_FALSE(sdk().Showing());

    EXPECT_TRUE(manager->ShowInterstitial("open_spin", static_cast<int>(AdEnums::ShowType::INTERSTITIAL)));
    Frames(1, kAdStep);
    ASSERT_TRUE(sdk().Showing());
    EXPECT_EQ(sdk().Showing()->placement, "open_spin");
    // The video format is not in use: none is loaded, and asking only requests a load.
    EXPECT_FALSE(manager->ShowInterstitial("open_spin", static_cast<int>(AdEnums::ShowType::VIDEO_REWARD)));
    EXPECT_FALSE(manager->HideInterstitial(1));
    EXPECT_THROW(manager->GetBannerHeight(), std::logic_error);
}

TEST_F(AdManagerTest, TheFirstManagerRegistersItselfAndALaterOneDestroysItself) {
    MakeAds();
    EXPECT_EQ(AdManager::Instance(), manager);
    EXPECT_EQ(SdkManager::Instance().AdsManager(), manager);
    // Held through a Ref, which turns false once the object is destroyed; a raw pointer could not
    // tell.
    const engine::Ref<engine::GameObject> second = world.CreateGameObject("Ads2");
    second->AddComponent<AdManager>();
    // The duplicate is removed during a frame, so the check has to wait for one.
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(SdkManager::Instance().AdsManager(), manager);
    EXPECT_EQ(AdManager::Instance(), manager);
    engine::Destroy(manager->gameObject());
    Frames(1);
    // Destroying the registered manager also clears its entry in the SDK manager, so no stale
    // pointer is left there.
    EXPECT_EQ(SdkManager::Instance().AdsManager(), nullptr);
}

// The component is added by hand instead of through MakeAds, which leaves it without ad mediation.
// Requests still return ordinary answers, the reward request the same one as when nothing is
// loaded, so callers need no special case.
TEST_F(AdManagerTest, WithoutAnAdapterEveryRequestIsLoggedAndNothingIsShown) {
    engine::GameObject* object = world.CreateGameObject("Ads");
    AdManager* alone = object->AddComponent<AdManager>();
    alone->Init();
    EXPECT_FALSE(alone->ShowBanner(1));
    EXPECT_FALSE(alone->ShowInterstitial("end_game_win", 1));
    EXPECT_TRUE(log.Contains("AdManager: no ad mediation; interstitial 1 for \"end_game_win\" not shown"));
    EXPECT_EQ(alone->ShowAdsReward(Handler(), "video_reward_revive", true),
              RewardAdStatus::NoVideoNoInterstitialReward);
}

// ---- the two caller patterns ----------------------------------------------------------------------

TEST_F(AdManagerTest, TheDirectRequestToastsWhatTheDecisionFound) {
    Start(kInterAndVideo, "fill=0,latency=0");
    EXPECT_EQ(RewardedVideoRequest::Direct("video_reward_revive", Handler()),
              RewardAdStatus::NoVideoNoInterstitialReward);
    // The toast comes last: a direct request lets the decision log first and then tells the
    // player. A waited request does it the other way round.
    EXPECT_EQ(seq, (Seq{"Monetize_no_reward", "Monetize_no_interstitial",
                        "Monetize_no_reward_no_interstitial", "toast No Video!"}));
    seq.clear();
    engine::Reachability::SetForced(engine::NetworkReachability::NotReachable);
    EXPECT_EQ(RewardedVideoRequest::Direct("video_reward_revive", Handler()), RewardAdStatus::NoInternet);
    EXPECT_EQ(
        seq, (Seq{"Monetize_reward_no_internet", "Monetize_interstitial_no_internet", "toast No Internet!"}));
}

TEST_F(AdManagerTest, TheDirectRequestShowsNoToastWhenAnAdIsShown) {
    Start(TypeAdsMax::Inter);
    EXPECT_EQ(RewardedVideoRequest::Direct("video_reward_end_game", Handler()),
              RewardAdStatus::ShowInterstitialReward);
    PlayOut();
    // The missing video is logged, but an interstitial went up, so there is no toast; being a
    // plain one, it pays no reward either.
    EXPECT_EQ(seq, Seq{"Monetize_no_reward"});
}

class WaitedRequestTest : public AdManagerTest {
protected:
    // The button the request belongs to.
    engine::Component& Button() {
        // Made on first use and then kept, so later calls give the same component. The pointer is
        // not cleared when the object is destroyed, so a test must not call this afterwards.
        if (!button) button = world.CreateGameObject("GiftBox")->AddComponent<engine::Component>();
        return *button;
    }
    // Also false when no overlay exists yet.
    bool OverlayShown() { return WaitingCanvas::Instance() && WaitingCanvas::Instance()->IsShow(); }

    engine::Component* button = nullptr;
};

TEST_F(WaitedRequestTest, GivesUpWithNoVideoOnceTwoSecondsHavePassed) {
    Start(kInterAndVideo, "fill=0,latency=0");
    RewardedVideoRequest::Waited(Button(), "video_reward_gift_box", Handler());
    EXPECT_TRUE(OverlayShown());
    // The click's frame counts: 0.125 s; the tries come at 0.125, 0.75, 1.375 and 2.0 s.
    Frames(15, kAdStep);  // 2.0 s
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(seq, Seq{});  // a waited request's own tries log nothing
    // This frame takes the request's clock from 2.0 to 2.125 s; reaching 2 s exactly is not yet
    // enough to give up.
    Frames(1, kAdStep);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(seq, (Seq{"toast No Video!", "Monetize_no_reward", "Monetize_no_reward_no_interstitial"}));
    Frames(40, kAdStep);
    // Another 5 s add nothing, so the request has ended and neither tries nor toasts again.
    EXPECT_EQ(seq.size(), 3u);
}

TEST_F(WaitedRequestTest, AVideoThatLoadsWhileWaitingIsShownAndHidesTheOverlay) {
    // Start is not used here because its three frames would use up part of the 1 s the video needs
    // to load.
    UseAds("latency=1");
    MakeAds(TypeAdsMax::Reward);
    manager->Init();
    Frames(1, kAdStep);  // initialised; the video arrives 1 s later
    RewardedVideoRequest::Waited(Button(), "video_reward_lucky_wheel", Handler());
    Frames(4, kAdStep);
    EXPECT_TRUE(OverlayShown());
    // The clock stands at 0.125 + 4 × 0.125 = 0.625 s before these frames and at 1.375 s after
    // them. The try at 0.75 s is still too early for the video.
    Frames(6, kAdStep);  // the try at 1.375 s finds it
    EXPECT_FALSE(OverlayShown());
    ASSERT_TRUE(sdk().Showing());
    EXPECT_EQ(sdk().Showing()->placement, "video_reward_lucky_wheel");
    PlayOut();
    EXPECT_EQ(seq, (Seq{R"(event_watch_video {"watch_video":"video_reward_lucky_wheel"})", "reward 1"}));
}

TEST_F(WaitedRequestTest, OfflineItStopsAtOnceWithNoInternet) {
    Start(kInterAndVideo);
    engine::Reachability::SetForced(engine::NetworkReachability::NotReachable);
    RewardedVideoRequest::Waited(Button(), "video_shop_skin", Handler());
    // Checked without running a frame: offline, the request ends inside the call instead of
    // waiting out its two seconds.
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(
        seq, (Seq{"toast No Internet!", "Monetize_reward_no_internet", "Monetize_interstitial_no_internet"}));
}

TEST_F(WaitedRequestTest, ItsObjectGoingStopsItAndTheOverlayClosesByItsOwnTimeOut) {
    Start(kInterAndVideo, "fill=0,latency=0");
    RewardedVideoRequest::Waited(Button(), "video_shop_pet", Handler());
    Frames(2, kAdStep);
    engine::Destroy(Button().gameObject());
    // About 10 s go by, far beyond the request's own limit, yet no toast or event comes: the
    // request went with its object, and so did its step of hiding the overlay.
    Frames(static_cast<int>(10 / kAdStep), kAdStep);
    EXPECT_EQ(seq, Seq{});
    EXPECT_TRUE(OverlayShown());
    // The overlay is gone after 6 s more, which puts its own time-out between roughly 10 and 16 s
    // after the click.
    Frames(static_cast<int>(6 / kAdStep), kAdStep);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(seq, Seq{});
}

// ---- the game manager's interstitial gate ---------------------------------------------------------

TEST_F(AdManagerTest, TheGateSkipsOnlyTheFirstInterstitialAfterARewardedVideo) {
    Start(TypeAdsMax::Inter);
    GameManager* game = world.CreateGameObject("GameManager")->AddComponent<GameManager>();
    game->SetEnabled(false);  // no level to load here
    // Set by hand in place of a watched video. The next request finds false, shows nothing and
    // sets the flag back to true.
    game->isShowInter = false;
    game->ShowInterAds("end_game_win");
    Frames(1, kAdStep);
    EXPECT_FALSE(sdk().Showing());
    EXPECT_TRUE(game->isShowInter);
    // The end-of-game request goes through because the skipped one has already restored the flag,
    // so a single skip is used up whichever request comes next.
    game->ShowInterAdsEndGame("end_game_lose");
    Frames(1, kAdStep);
    ASSERT_TRUE(sdk().Showing());
    EXPECT_EQ(sdk().Showing()->placement, "end_game_lose");
    EXPECT_EQ(sdk().Showing()->format, sdk::AdFormat::Interstitial);
}

}  // namespace
}  // namespace game::testing
