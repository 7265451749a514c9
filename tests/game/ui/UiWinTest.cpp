#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/game/ui/RewardScreensFixture.h"

namespace {

using game::testing::RewardScreensTest;

class UiWinTest : public RewardScreensTest {
protected:
    int Gold() const { return gm().profile->GetGold(); }

    // A step that adds up exactly, fine enough to see a wait end in the frame it should.
    static constexpr double kFine = 1.0 / 64;
    // Plays to a win and stops in the frame the win screen opens.
    void OpenWinScreen() {
        gm().StartCurrentLevel();
        finish::finishflag = 1;
        for (int i = 0; i < 10 * 64 && !win().IsShow(); ++i)
            Frames(1, kFine);
        ASSERT_TRUE(win().IsShow());
    }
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

// One win pays once: the coins, or the video's three times as many, never both.
TEST_F(UiWinTest, AfterCollectingNoVideoCanBeStartedOrPaid) {
    StartGame();
    WinLevel();
    const int gold = Gold();
    Frames(1, kStep);
    ASSERT_TRUE(Click(win().btnCollectGold));
    EXPECT_FALSE(Click(win().btnX3Coin));
    win().OnClickBtnX3Coin();
    EXPECT_EQ(ShowingAd(), "");
    // A video reward that arrives all the same (from a video started before) pays nothing more.
    win().OnRewardVideo(1);
    win().OnClickBtnNoThank();
    EXPECT_EQ(Gold(), gold + 100);
    Frames(4, kStep);
    EXPECT_EQ(ShowingAd(), "end_game_win");
    EXPECT_EQ(Gold(), gold + 100);

    // The next win offers both again.
    ads().CloseShowing();
    ASSERT_GT(FramesUntil(GameState::LOBBY, 10), 0);
    WinLevel();
    EXPECT_TRUE(win().btnX3Coin->interactable);
    EXPECT_TRUE(win().btnCollectGold->interactable);
}

TEST_F(UiWinTest, AfterTheVideoPaidCollectingPaysNothingMore) {
    StartGame();
    WinLevel();
    const int gold = Gold();
    Frames(1, kStep);
    ASSERT_TRUE(Click(win().btnX3Coin));
    WatchAd();
    EXPECT_EQ(Gold(), gold + 300);
    EXPECT_FALSE(Click(win().btnCollectGold));
    win().OnClickBtnNoThank();
    win().OnRewardVideo(1);
    EXPECT_EQ(Gold(), gold + 300);
    Frames(4, kStep);
    EXPECT_EQ(ShowingAd(), "");  // no interstitial: the collect did not go through
    EXPECT_EQ(Gold(), gold + 300);
}

// The win that fills the bar resets the count at once and offers the reward a second later. A collect
// in the first frame closes the screen half a second in; the offer still comes, over the lobby, and the
// run cannot start under it.
TEST_F(UiWinTest, AQuickCollectStillOffersTheEarnedRewardOverTheLobby) {
    UseRewards({{{TypeEquipment::HAT, 1, 1, 100}}});
    StartGame();
    OpenWinScreen();
    EXPECT_EQ(store().GetProcessReceiveRewardEndGame(), 0);
    gm().isShowInter = false;  // the interstitial gate lets this collect through without an ad
    Frames(1, kFine);
    ASSERT_TRUE(Click(win().btnCollectGold));
    Frames(62, kFine);  // to the last frame before the second is up
    UiMainLobby& lobby = *ui().uiMainLobby;
    EXPECT_FALSE(win().IsShow());
    ASSERT_EQ(State(), static_cast<int>(GameState::LOBBY));
    ASSERT_TRUE(lobby.IsShow());
    EXPECT_FALSE(popup().IsShow());
    EXPECT_TRUE(Click(lobby.btnHide));
    EXPECT_EQ(State(), static_cast<int>(GameState::LOBBY));

    Frames(1, kFine);
    ASSERT_TRUE(popup().IsShow());
    EXPECT_EQ(popup()._reward.Type, TypeEquipment::HAT);
    EXPECT_TRUE(Shown(popup().btnVideo.get()));
    EXPECT_TRUE(lobby.IsShow());

    popup().OnClickBtnClose();
    ASSERT_TRUE(Click(lobby.btnHide));
    EXPECT_EQ(State(), static_cast<int>(GameState::IN_GAME));
}

// The rate prompt's turn is taken (and stored) when the screen opens; its showing half a second later
// does not depend on the screen still being open.
TEST_F(UiWinTest, TheRatePromptStillShowsWhenTheScreenClosedBeforeIt) {
    StartGame();
    store().GetDataLevel()->SetDisplayLevel(1000);
    OpenWinScreen();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("showRate", 0), 1);
    win().OnBackPressed();
    Frames(31, kFine);
    EXPECT_FALSE(RatePromptShown());
    Frames(1, kFine);
    EXPECT_TRUE(RatePromptShown());
}

// A collect within the half second closes the screen and loads the next level while the prompt's wait
// runs: the prompt still opens, outlives the old level and stays in front of the lobby that comes up.
TEST_F(UiWinTest, AQuickCollectStillOpensTheRatePromptOverTheLobby) {
    StartGame();
    store().GetDataLevel()->SetDisplayLevel(1000);
    OpenWinScreen();
    gm().isShowInter = false;  // the interstitial gate lets this collect through without an ad
    Frames(1, kFine);
    ASSERT_TRUE(Click(win().btnCollectGold));
    Frames(31, kFine);
    EXPECT_TRUE(RatePromptShown());
    ASSERT_GT(FramesUntil(GameState::LOBBY, 40), 0);
    Frames(2, kFine);
    EXPECT_TRUE(ui().uiMainLobby->IsShow());
    ASSERT_TRUE(RatePromptShown());
    const std::vector<engine::UiDrawItem> drawn = world.Get<engine::UiSystem>().DrawList();
    ASSERT_FALSE(drawn.empty());
    EXPECT_NE(drawn.back().graphic->gameObject()->GetComponentInParent<PopupRateGame>(), nullptr)
        << "drawn last: " << drawn.back().graphic->gameObject()->name();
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
