/*
 * Drives the mediation adapter against a simulated ad service and checks loading, retrying,
 * showing and rewarding. UseAds sets how that service answers, MakeAds links the adapter with the
 * ad manager, and Init starts the SDK, after which the flagged formats load over the next frames.
 * Time moves only through Frames, in steps of 0.125 s, so waits can be compared exactly. A failed
 * load is tried again after a growing delay, and a shown ad is followed by a new load, whether it
 * was watched, skipped or failed to display.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsTestSupport.h"
#include "engine/time/Time.h"

namespace game::testing {
namespace {

class MaxMediationControllerTest : public AdsTest {
protected:
    // Game times at which the stand-in answered a load of the unit with a failure.
    void RecordFailures(sdk::AdFormat format) {
        // The handler notes game time, which stands still at time scale 0, so the gaps between
        // entries are waits as the adapter counts them.
        sdk().Events(format).loadFailed.Add(
            [this](const std::string&, const sdk::AdError&) { failedAt.push_back(engine::Time::time()); });
    }

    std::vector<double> failedAt;
};

TEST(MaxMediationBackOffTest, EachConsecutiveFailureDoublesTheWaitUpTo64Seconds) {
    // The wait is 2 to the power of the attempt, with the power held at 6: attempt 3 gives 8 s,
    // attempt 6 gives 64 s, and attempt 20 still gives 64 s.
    const std::vector<std::pair<int, double>> cases = {{1, 2},  {2, 4},  {3, 8},  {4, 16},
                                                       {5, 32}, {6, 64}, {7, 64}, {20, 64}};
    for (const auto& [attempt, seconds] : cases)
        EXPECT_EQ(MaxMediationController::RetryDelaySeconds(attempt), seconds) << attempt;
}

TEST_F(MaxMediationControllerTest, FailedLoadsRetryAfter2To64SecondsOfGameTime) {
    UseAds("fill=0,latency=0");
    RecordFailures(sdk::AdFormat::Rewarded);
    MakeAds(TypeAdsMax::Reward);
    adapter->Init();
    // 200 s are 1600 steps. The seven waits add up to 190 s, plus one step each for the answer, so
    // the eighth failure falls at about 191 s and the ninth would come too late.
    Frames(static_cast<int>(200 / kAdStep), kAdStep);
    ASSERT_GE(failedAt.size(), 8u);
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (size_t i = 0; i < 7; ++i) {
        // A load answers one frame after it is asked for.
        EXPECT_DOUBLE_EQ(failedAt[i + 1] - failedAt[i], expected[i] + kAdStep) << "after failure " << i + 1;
    }
    // The attempt counter goes on counting after the wait has reached its limit.
    EXPECT_EQ(adapter->rewardedRetryAttempt, static_cast<int>(failedAt.size()));
    EXPECT_TRUE(log.Contains("Rewarded ad failed to load with error code: 204"));
}

TEST_F(MaxMediationControllerTest, TheBackOffStandsStillWhileTheGameIsFrozen) {
    UseAds("fill=0,latency=0");
    RecordFailures(sdk::AdFormat::Interstitial);
    MakeAds(TypeAdsMax::Inter);
    adapter->Init();
    Frames(3, kAdStep);
    ASSERT_EQ(failedAt.size(), 1u);
    engine::Time::SetTimeScale(0);
    // Ten seconds of frames are far more than the 2 s wait, so a retry that ignored the time scale
    // would show up here.
    Frames(static_cast<int>(10 / kAdStep), kAdStep);
    EXPECT_EQ(failedAt.size(), 1u);
    engine::Time::SetTimeScale(1);
    // Sixteen steps make up the 2 s wait and one more lets the load answer.
    Frames(static_cast<int>(2 / kAdStep) + 1, kAdStep);
    EXPECT_EQ(failedAt.size(), 2u);
}

TEST_F(MaxMediationControllerTest, ALoadResetsTheBackOffSoTheNextFailureWaitsTwoSeconds) {
    UseAds("fill=0,latency=0,watch=skip");
    RecordFailures(sdk::AdFormat::Rewarded);
    MakeAds(TypeAdsMax::Reward);
    adapter->Init();
    Frames(static_cast<int>(15 / kAdStep), kAdStep);  // failures at about 0, 2, 6 and 14 s
    ASSERT_EQ(adapter->rewardedRetryAttempt, 4);

    UseAds("fill=1,latency=0,watch=skip");
    // The fourth failure came at about 14 s and its wait ends at about 30 s; 15 + 17 = 32 s of
    // frames reach past it.
    Frames(static_cast<int>(17 / kAdStep), kAdStep);  // the retry after 16 s fills
    ASSERT_TRUE(adapter->IsLoadRewardedAd());
    EXPECT_EQ(adapter->rewardedRetryAttempt, 0);
    EXPECT_TRUE(log.Contains("Rewarded ad loaded"));

    // Closed early, the video is loaded again at its hide; that load fails and the wait starts at 2 s.
    UseAds("fill=0,latency=0,watch=skip");
    // Drops the four earlier failures, so that index 0 is the failed load that follows the closed
    // video.
    failedAt.clear();
    adapter->ShowRewardedAd("video_reward_revive");
    Frames(static_cast<int>(10 / kAdStep), kAdStep);
    ASSERT_GE(failedAt.size(), 3u);
    EXPECT_DOUBLE_EQ(failedAt[1] - failedAt[0], 2 + kAdStep);
    EXPECT_DOUBLE_EQ(failedAt[2] - failedAt[1], 4 + kAdStep);
}

TEST_F(MaxMediationControllerTest, OnlyARewardWatchedToItsEndReachesTheAdManagerAndAVideoIsLoadedAgain) {
    struct Case {
        const char* ads;
        std::vector<int> rewards;
        const char* logged;
    };
    const std::vector<Case> cases = {
        {"latency=0,watch=full", {1}, "Rewarded ad received reward"},
        {"latency=0,watch=skip", {}, "Rewarded ad dismissed"},
        {"latency=0,watch=fail", {}, "Rewarded ad failed to display with error code: -5"},
    };
    MakeAds(TypeAdsMax::Reward);
    std::vector<int> rewards;
    // Collects the amounts in a list, so a reward given twice would differ from the expected
    // single 1.
    manager->onGetReward = [&](int amount) { rewards.push_back(amount); };
    adapter->Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ads);
        // The first case sets its behaviour before any frame has run since Init. In the later
        // cases the ad is already loaded, and the new watch setting decides how its showing ends.
        UseAds(c.ads);
        Frames(3, kAdStep);
        ASSERT_TRUE(adapter->IsLoadRewardedAd());
        rewards.clear();
        log.lines.clear();
        adapter->ShowRewardedAd("video_reward_revive");
        // Showing uses up the loaded ad at once, so readiness at the end of the case proves a new
        // load.
        EXPECT_FALSE(adapter->IsLoadRewardedAd());
        Frames(static_cast<int>(20 / kAdStep), kAdStep);
        EXPECT_EQ(rewards, c.rewards);  // the stand-in grants 10 coins; the game always hears 1
        EXPECT_TRUE(log.Contains(c.logged));
        EXPECT_TRUE(adapter->IsLoadRewardedAd());
    }
}

TEST_F(MaxMediationControllerTest, ARewardedInterstitialRewardReachesTheAdManager) {
    UseAds("latency=0");
    MakeAds(TypeAdsMax::Inter_Reward);
    int rewards = 0;
    manager->onGetReward = [&](int amount) { rewards += amount; };
    adapter->Init();
    Frames(3, kAdStep);
    ASSERT_TRUE(adapter->IsRewardedInterstitialAdReady());
    adapter->ShowRewardedInterstitialAd("video_reward_gift_box");
    Frames(static_cast<int>(20 / kAdStep), kAdStep);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(log.Contains("Rewarded interstitial ad received reward"));
    EXPECT_TRUE(adapter->IsRewardedInterstitialAdReady());
}

TEST_F(MaxMediationControllerTest, OnlyTheFlaggedFormatsAreSetUpOnceTheSdkIsInitialised) {
    UseAds("latency=0");
    MakeAds(TypeAdsMax::Inter | TypeAdsMax::Banner);
    adapter->Init();
    // The request is remembered: the banner becomes visible once initialisation has created it,
    // without a second call.
    adapter->ShowBanner();  // as the game manager does, before the banner exists
    EXPECT_FALSE(adapter->IsLoadInterstitial());
    Frames(1, kAdStep);
    EXPECT_TRUE(log.Contains("MAX SDK Initialized"));
    Frames(2, kAdStep);
    EXPECT_TRUE(adapter->IsLoadInterstitial());
    EXPECT_FALSE(adapter->IsLoadRewardedAd());
    // The rewarded interstitial is a format of its own and is not loaded by the Inter flag.
    EXPECT_FALSE(sdk().IsReady(adapter->RewardedInterstitialAdUnitId));
    const std::vector<sdk::AdService::AdView> views = sdk().VisibleAdViews();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0].adUnitId, adapter->BannerAdUnitId);
    EXPECT_EQ(views[0].position, sdk::AdViewPosition::BottomCenter);
    EXPECT_EQ(views[0].background, engine::Color::black());
    EXPECT_EQ(views[0].height, 84) << "the strip of the build's settings";
    adapter->HideBanner();
    EXPECT_TRUE(sdk().VisibleAdViews().empty());
}

TEST_F(MaxMediationControllerTest, AnInterstitialIsLoadedAgainAfterItHidesAndAfterItFailsToDisplay) {
    // The first showing fails, so the ad that is ready three frames later comes from the load
    // after the failure and not from a hide.
    UseAds("latency=0,watch=fail");
    MakeAds(TypeAdsMax::Inter);
    adapter->Init();
    Frames(3, kAdStep);
    ASSERT_TRUE(adapter->IsLoadInterstitial());
    adapter->ShowInterstitial("end_game_win");
    Frames(3, kAdStep);
    EXPECT_TRUE(adapter->IsLoadInterstitial());
    UseAds("latency=0,watch=full");
    adapter->ShowInterstitial("end_game_lose");
    Frames(1, kAdStep);
    ASSERT_TRUE(sdk().Showing());
    EXPECT_EQ(sdk().Showing()->placement, "end_game_lose");
    // Runs for the full length of the interstitial, with two spare steps for its hide and for the
    // answer to the new load.
    Frames(static_cast<int>(sdk::AdService::kInterstitialSeconds / kAdStep) + 2, kAdStep);
    EXPECT_FALSE(sdk().Showing());
    EXPECT_TRUE(adapter->IsLoadInterstitial());
}

}  // namespace
}  // namespace game::testing
