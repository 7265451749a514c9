#include <gtest/gtest.h>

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

TEST_F(UiLoseTest, RetryPassesTheInterstitialGateAndReloadsTheSameLevel) {
    StartGame();
    const int level = LoadedLevelIndex();
    LoseLevel();
    lose().OnClickBtnRetry();
    EXPECT_FALSE(lose().IsShow());
    EXPECT_TRUE(gm().isLevelLoading);
    EXPECT_TRUE(log.Contains("\"end_game_lose\""));
    ASSERT_GT(FramesUntil(GameState::LOBBY, 10), 0);
    EXPECT_EQ(LoadedLevelIndex(), level);
    EXPECT_EQ(world.scenes().sceneCount(), 2);
}

}  // namespace
