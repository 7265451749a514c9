#include <gtest/gtest.h>

#include "tests/game/ui/RewardScreensFixture.h"

namespace {

using game::testing::RewardScreensTest;

class UiWinTest : public RewardScreensTest {
protected:
    int Gold() const { return gm().profile->GetGold(); }
};

TEST_F(UiWinTest, AWonLevelOffersItsCoinsOrThreeTimesAsMany) {
    StartGame();
    WinLevel();
    ASSERT_TRUE(win().IsShow());
    EXPECT_EQ(win()._gold, 100);
    EXPECT_EQ(win().txtCoin->text, "COLLECT 100");
    EXPECT_EQ(win().txtCoinBonus->text, "+300");
    EXPECT_TRUE(Shown(win().btnX3Coin.get()));
    EXPECT_TRUE(win().btnCollectGold->interactable);
    EXPECT_FALSE(Shown(win().objFx.get()));
    Frames(4, kStep);
    EXPECT_TRUE(Shown(win().objFx.get()));
}

// The plain coins: paid at once, then half a second later the screen closes, the interstitial gate is
// passed with "end_game_win" and the next level loads, which brings back the lobby.
TEST_F(UiWinTest, CollectingPaysTheCoinsAndLoadsTheNextLevelThroughTheGate) {
    StartGame();
    const int level = LoadedLevelIndex();
    WinLevel();
    const int gold = Gold();
    win().OnClickBtnNoThank();
    EXPECT_EQ(Gold(), gold + 100);
    EXPECT_FALSE(win().btnCollectGold->interactable);
    Frames(3, kStep);
    EXPECT_TRUE(win().IsShow());
    EXPECT_EQ(ShowingAd(), "");
    Frames(1, kStep);
    EXPECT_FALSE(win().IsShow());
    EXPECT_EQ(ShowingAd(), "end_game_win");
    WatchAd();
    ASSERT_GT(FramesUntil(GameState::LOBBY, 10), 0);
    EXPECT_EQ(LoadedLevelIndex(), level + 1);
}

TEST_F(UiWinTest, TheWatchedX3VideoPaysThreeHundred) {
    StartGame();
    WinLevel();
    const int gold = Gold();
    Frames(1, kStep);  // the screen binds its buttons at its first activation
    ASSERT_TRUE(Click(win().btnX3Coin));
    EXPECT_EQ(ShowingAd(), "video_x3_gold_end_game");
    EXPECT_EQ(Gold(), gold);
    WatchAd();
    EXPECT_EQ(Gold(), gold + 300);
    Frames(4, kStep);
    EXPECT_FALSE(win().IsShow());
    EXPECT_EQ(ShowingAd(), "");  // no interstitial after the video
    ASSERT_GT(FramesUntil(GameState::LOBBY, 10), 0);
}

TEST_F(UiWinTest, TheVideoPaysThreeTimesTheCoinsAndSkipsTheInterstitial) {
    StartGame();
    WinLevel();
    const int gold = Gold();
    win().OnRewardVideo(1);
    EXPECT_EQ(Gold(), gold + 300);
    EXPECT_FALSE(Shown(win().btnX3Coin.get()));
    EXPECT_FALSE(win().btnCollectGold->interactable);
    Frames(4, kStep);
    EXPECT_FALSE(win().IsShow());
    EXPECT_EQ(ShowingAd(), "");
    EXPECT_TRUE(gm().isLevelLoading);
}

TEST_F(UiWinTest, ARewardReportedToTheHiddenScreenWithNothingIsIgnored) {
    StartGame();
    ui().OpenUiWin(100);
    win().OnBackPressed();
    const int gold = Gold();
    win().OnRewardVideo(0);
    EXPECT_EQ(Gold(), gold);
    Frames(4, kStep);
    EXPECT_FALSE(gm().isLevelLoading);
}

}  // namespace
