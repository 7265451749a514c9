// The lobby in the game's own main scene: the level number it shows, the play button's rules, and the
// buttons that open the wheel and the shop.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/GameManager.h"
#include "game/ui/UiController.h"
#include "game/ui/UiMainLobby.h"
#include "tests/game/ui/UiFixture.h"

namespace game::testing {
namespace {

class LobbyTest : public UiTest {
protected:
    // Loads the main scene; the first level comes up and the lobby opens.
    void StartGame() {
        ASSERT_TRUE(world.scenes().LoadBuildList());
        world.scenes().LoadScene(0);
        Frames(1);
        engine::Log::SetEnabled(true);  // the game manager switches it off
        for (int i = 0; i < 60 && !(ui().uiMainLobby && ui().uiMainLobby->IsShow()); ++i)
            Frames(1);
        ASSERT_TRUE(lobby().IsShow());
        Frames(1);  // the lobby's first frame binds its buttons
    }
    UiController& ui() const { return *GameManager::Instance()->uiController; }
    UiMainLobby& lobby() const { return *ui().uiMainLobby; }
    int State() const { return GameManager::Instance()->gameStateController->GetCurrentState(); }
    bool Click(const char* path) { return world.Get<engine::UiSystem>().ClickByPath(path); }
};

TEST_F(LobbyTest, PlayIsIgnoredWhileTheLevelLoadsAndStartsItOnceItHasCome) {
    ASSERT_TRUE(world.scenes().LoadBuildList());
    world.scenes().LoadScene(0);
    Frames(1);
    GameManager& manager = *GameManager::Instance();
    ASSERT_TRUE(manager.isLevelLoading);
    EXPECT_TRUE(ui().loading->activeSelf()) << "the cover is up while the level loads";
    lobby().OnClickBtnPlay();
    Frames(1);
    EXPECT_FALSE(manager.gameStateController->currentState() &&
                 State() == static_cast<int>(GameState::IN_GAME));

    for (int i = 0; i < 60 && !lobby().IsShow(); ++i)
        Frames(1);
    ASSERT_TRUE(lobby().IsShow());
    EXPECT_FALSE(ui().loading->activeSelf());
    EXPECT_EQ(lobby().txtCurentLevel->text, "LEVEL 1");
    ASSERT_TRUE(lobby().BtnPlay()->gameObject()->activeSelf()) << "the level manager shows the play button";
    Frames(1);

    ASSERT_TRUE(Click("UI/Lobby/Play"));
    EXPECT_EQ(State(), static_cast<int>(GameState::IN_GAME));
    EXPECT_FALSE(lobby().IsShow());
    EXPECT_FALSE(lobby().gameObject()->activeSelf());
    EXPECT_FALSE(lobby().BtnPlay()->gameObject()->activeSelf()) << "the play button goes with the lobby";
    EXPECT_TRUE(EffectPlaying());
    const std::vector<std::pair<std::string, bool>> expected{
        {"Loading", true}, {"Loading", false}, {"UiMainLobby", true}, {"UiMainLobby", false}};
    EXPECT_EQ(shownEvents, expected);
}

TEST_F(LobbyTest, TheLevelTextFollowsTheStoredDisplayedLevelAtEveryShow) {
    engine::PlayerPrefs::SetString(
        "DataLevel", R"({"level":1,"levelType":2,"levelCountToBonus":-1,"bonusStepInterstitialIndex":-1,)"
                     R"("bonusLevelIndex":0,"displayLevel":12,"isKeyCollected":false})");
    StartGame();
    EXPECT_EQ(lobby().txtCurentLevel->text, "LEVEL 12");
    GameManager::Instance()->playerDataManager->GetDataLevel()->SetDisplayLevel(13);
    lobby().ActiveMainLobby();  // a shown lobby opened again refreshes
    EXPECT_EQ(lobby().txtCurentLevel->text, "LEVEL 13");
}

TEST_F(LobbyTest, SpinAndShopOpenTheirScreensThroughTheInterstitialGate) {
    StartGame();
    GameManager& manager = *GameManager::Instance();
    manager.isShowInter = false;  // closed after a reward video: the next request only re-arms it
    ASSERT_TRUE(Click("UI/Lobby/Spin"));
    EXPECT_TRUE(ui().luckeyWheel->IsShow());
    EXPECT_TRUE(manager.isShowInter) << "the spin button asked for an interstitial";
    EXPECT_TRUE(EffectPlaying());

    manager.isShowInter = false;
    ASSERT_TRUE(Click("UI/Lobby/Shop"));
    EXPECT_TRUE(ui().shopCharater->IsShow());
    EXPECT_TRUE(manager.isShowInter) << "the shop button asked for an interstitial";
    EXPECT_TRUE(lobby().IsShow()) << "the lobby stays behind them";
}

// The win, lose and key-chest screens lead on, so a level can be played again and again: win and lose
// load a level, the key chest gives the lobby back.
TEST_F(LobbyTest, TheEndOfLevelScreensLeadBackToTheLobby) {
    StartGame();
    struct Case {
        const char* button;
        std::function<UICanvas*(UiController&)> open;
    };
    const Case cases[] = {
        {"UI/Win/Panel/Collect",
         [](UiController& u) {
             u.OpenUiWin(100);
             return u.uiWin.get();
         }},
        {"UI/Lose/Panel/Retry",
         [](UiController& u) {
             u.OpenUiLose();
             return u.uiLose.get();
         }},
        {"UI/ChestKey/Panel/Close",
         [](UiController& u) {
             u.OpenPopupChestKey({});
             return u.popupChestKey.get();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        lobby().Show(false, true);
        UICanvas* screen = c.open(ui());
        ASSERT_TRUE(screen->IsShow());
        Frames(1);  // a screen binds its buttons at its first activation
        ASSERT_TRUE(Click(c.button));
        // Behind the interstitial of the win and the lose screens, five seconds long.
        for (int i = 0; i < 8 * 60 && !lobby().IsShow(); ++i)
            Frames(1);
        EXPECT_FALSE(screen->IsShow());  // the win screen closes half a second after its click
        EXPECT_TRUE(lobby().IsShow());
        Frames(1);
    }
}

}  // namespace
}  // namespace game::testing
