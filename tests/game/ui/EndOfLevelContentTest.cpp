// The end-of-level screens as the game's own main scene lays them out: reached by playing, clicked by
// their paths, with the designer reward table and the reward popup's opening animation.
#include <gtest/gtest.h>

#include "engine/ui/UiSystem.h"
#include "game/track/finish.h"
#include "game/ui/UiController.h"
#include "tests/game/scenario/ScenarioFixture.h"

namespace game::testing {
namespace {

class EndOfLevelContentTest : public ScenarioTest {
protected:
    UiController& ui() const { return *GameManager::Instance()->uiController; }
    bool Click(const char* path) { return world.Get<engine::UiSystem>().ClickByPath(path); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Frame();
    }
};

TEST_F(EndOfLevelContentTest, AWinCountsTowardTheFirstRewardAndCollectingLeadsToTheNextLevel) {
    OpenLobby();
    TapPlay();
    finish::finishflag = 1;
    ASSERT_TRUE(FramesUntil([&] { return InState(GameState::END_GAME); }, 3 * 60));
    UiWin& win = *ui().uiWin;
    ASSERT_TRUE(win.IsShow());
    EXPECT_EQ(win.txtCoin->text, "COLLECT 100");
    EXPECT_EQ(win.txtCoinBonus->text, "+300");
    EXPECT_EQ(win.iconReward->sprite, "IconHat1");  // the table's first reward: hat 1 in two wins
    Frames(61);
    EXPECT_EQ(win.txtProcessReward->text, "50%");
    EXPECT_FLOAT_EQ(win.imgProcessReward->fillAmount(), 0.5f);
    EXPECT_TRUE(win.objFx->activeSelf());

    ASSERT_TRUE(Click("UI/Win/Panel/Collect"));
    EXPECT_EQ(GameManager::Instance()->profile->GetGold(), 100);
    // The next level loads behind the five seconds of the interstitial.
    ASSERT_TRUE(FramesUntil([&] { return InState(GameState::LOBBY); }, 8 * 60));
    EXPECT_FALSE(win.IsShow());
    EXPECT_EQ(GameManager::Instance()->dataLevel->GetLevel(), 2);
}

TEST_F(EndOfLevelContentTest, TheRewardPopupShowsItsDecorationDuringItsOpening) {
    OpenLobby();
    ui().OpenPopupReward({TypeEquipment::PET, 1, 4, 300}, TypeDialogReward::END_GAME);
    PopupRewardEndGame& popup = *ui().popupRewardEndGame;
    EXPECT_EQ(popup.imgIcon->sprite, "IconPet1");
    ASSERT_TRUE(popup.txtRewardName);
    EXPECT_EQ(popup.txtRewardName->text, "NEW PET!");
    EXPECT_FALSE(popup.objParentRewards->activeSelf());
    Frames(30);
    EXPECT_TRUE(popup.objParentRewards->activeSelf());

    Frame();
    ASSERT_TRUE(Click("UI/RewardPopup/Panel/Close"));
    EXPECT_FALSE(popup.IsShow());
    EXPECT_EQ(GameManager::Instance()->playerDataManager->GetCurrentIndexRewardEndGame(), 1);
}

TEST_F(EndOfLevelContentTest, ALostRunOffersTheReviveAndRetryReloadsTheLevel) {
    OpenLobby();
    TapPlay();
    Playermove::gameflag = 0;
    ASSERT_TRUE(FramesUntil([&] { return InState(GameState::END_GAME); }, 3 * 60));
    UiLose& lose = *ui().uiLose;
    ASSERT_TRUE(lose.IsShow());
    Frames(5 * 60);
    EXPECT_NEAR(lose.imgSkipLevelBg->fillAmount(), 0.5f, 0.02f);
    ASSERT_TRUE(Click("UI/Lose/Panel/Retry"));
    EXPECT_FALSE(lose.IsShow());
    // The level reloads behind the five seconds of the interstitial.
    ASSERT_TRUE(FramesUntil([&] { return InState(GameState::LOBBY); }, 8 * 60));
    EXPECT_EQ(GameManager::Instance()->dataLevel->GetLevel(), 1);
}

}  // namespace
}  // namespace game::testing
