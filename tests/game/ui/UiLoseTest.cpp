#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ui/RewardScreensFixture.h"

namespace {

using game::testing::RewardScreensTest;

class UiLoseTest : public RewardScreensTest {
protected:
    float Ring() const { return lose().imgSkipLevelBg->fillAmount(); }
    bool ReviveOffered() const { return Shown(lose().btnSkipLevel.get()); }
};

// The ring fills linearly over ten seconds and then takes the revive away; every opening, also of the
// screen already shown, starts it again from empty.
TEST_F(UiLoseTest, TheReviveCountdownRunsTenSecondsFromEveryOpening) {
    StartGame();
    LoseLevel();
    ASSERT_TRUE(lose().IsShow());
    EXPECT_FLOAT_EQ(Ring(), 0);
    EXPECT_TRUE(ReviveOffered());
    Frames(48, kStep);
    EXPECT_FLOAT_EQ(Ring(), 0.6f);

    ui().OpenUiLose();
    EXPECT_FLOAT_EQ(Ring(), 0);
    Frames(40, kStep);
    EXPECT_FLOAT_EQ(Ring(), 0.5f);  // the earlier countdown does not drive the ring any more
    Frames(39, kStep);
    EXPECT_TRUE(ReviveOffered());
    Frames(1, kStep);
    EXPECT_FLOAT_EQ(Ring(), 1);
    EXPECT_FALSE(ReviveOffered());
    EXPECT_TRUE(lose().IsShow());  // retry stays

    lose().OnBackPressed();
    ui().OpenUiLose();
    EXPECT_TRUE(ReviveOffered());
    EXPECT_FLOAT_EQ(Ring(), 0);
}

// The revive video (fifteen seconds, longer than the countdown) pauses the game behind it: the ring
// stands where it was, the revive is still offered when the reward arrives, and 0.2 s of game time
// after it the runner goes through the revive state back into play and the screen closes.
TEST_F(UiLoseTest, TheCountdownStandsStillBehindTheReviveVideoWhichRevivesAFifthOfASecondAfterItsReward) {
    StartGame();
    LoseLevel();
    Frames(8, kStep);  // the video has loaded
    ASSERT_TRUE(Click(lose().btnSkipLevel));
    EXPECT_EQ(ShowingAd(), "video_reward_revive");
    const float ring = Ring();
    int rewardedAt = -1;
    for (int frame = 0; frame < 200 && rewardedAt < 0; ++frame) {
        Frames(1, kStep);
        if (log.Contains("Rewarded ad received reward")) rewardedAt = frame;
    }
    ASSERT_GE(rewardedAt, 80) << "past the ten seconds of the countdown";
    EXPECT_FLOAT_EQ(Ring(), ring);
    EXPECT_TRUE(ReviveOffered());
    EXPECT_EQ(State(), static_cast<int>(GameState::END_GAME));
    Frames(1, kStep);
    EXPECT_EQ(State(), static_cast<int>(GameState::END_GAME));
    EXPECT_TRUE(lose().IsShow());
    Frames(1, kStep);
    EXPECT_EQ(State(), static_cast<int>(GameState::IN_GAME));
    EXPECT_FALSE(lose().IsShow());
    EXPECT_EQ(Playermove::gameflag, 1);
}

// A tap at the very moment the ring is full asks for nothing; before that the same tap shows the video.
TEST_F(UiLoseTest, ATapOnAFullRingDoesNothing) {
    StartGame();
    LoseLevel();
    Frames(80, kStep);
    ASSERT_FLOAT_EQ(Ring(), 1);
    lose().OnClickBtnRevive();
    Frames(1, kStep);
    EXPECT_EQ(ShowingAd(), "");
    EXPECT_TRUE(messages.empty());

    ui().OpenUiLose();
    lose().OnClickBtnRevive();
    EXPECT_EQ(ShowingAd(), "video_reward_revive");
}

TEST_F(UiLoseTest, WithoutAVideoTheToastShowsAndTheCountdownGoesOn) {
    ads().SetSettings({.fill = 0});
    StartGame();
    LoseLevel();
    Frames(8, kStep);
    lose().OnClickBtnRevive();
    EXPECT_EQ(messages, std::vector<std::string>{"No Video!"});
    EXPECT_EQ(ShowingAd(), "");
    const float ring = Ring();
    Frames(8, kStep);
    EXPECT_GT(Ring(), ring);
    EXPECT_TRUE(lose().IsShow());
    EXPECT_EQ(State(), static_cast<int>(GameState::END_GAME));
}

TEST_F(UiLoseTest, RetryPassesTheInterstitialGateAndReloadsTheSameLevel) {
    StartGame();
    const int level = LoadedLevelIndex();
    LoseLevel();
    Frames(8, kStep);  // the interstitial has loaded
    lose().OnClickBtnRetry();
    EXPECT_FALSE(lose().IsShow());
    EXPECT_TRUE(gm().isLevelLoading);
    EXPECT_EQ(ShowingAd(), "end_game_lose");
    Frames(10, kStep);
    EXPECT_TRUE(gm().isLevelLoading) << "the reload waits behind the ad";
    WatchAd();
    ASSERT_GT(FramesUntil(GameState::LOBBY, 10), 0);
    EXPECT_EQ(LoadedLevelIndex(), level);
    EXPECT_EQ(world.scenes().sceneCount(), 2);
}

}  // namespace
