/*
 * Plays the game through the game manager in fixed frames: lobby, play, win or loss, revive,
 * pause, ads and the internet check. The tests steer it mainly by writing static flags such as
 * gameflag and finishflag, advance some frames, and then read the state machine, the screens, the
 * joystick, the time scale and the log. StartGame has to come before anything that uses the
 * manager, and StartCurrentLevel leads from the lobby into play. Delays are checked as frame
 * counts, at eight frames to the second.
 */
#include <gtest/gtest.h>

#include "engine/net/Reachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "game/core/GameFlags.h"
#include "game/shop/ShopCharacter.h"
#include "game/track/finish.h"
#include "game/track/touch.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using game::testing::FlowTest;

class GameFlowTest : public FlowTest {
protected:
    // Counts lines, not occurrences: a line holding the text twice adds one. The tests use it
    // where an event must be logged exactly once, which a plain Contains could not show.
    int LogCount(std::string_view text) const {
        int n = 0;
        for (const auto& line : log.lines)
            n += line.text.find(text) != std::string::npos;
        return n;
    }
    bool InState(GameState state) const { return State() == static_cast<int>(state); }
};

TEST_F(GameFlowTest, TheLobbyResetsTheRunFlagsAndOpensTheKeyChestFromThreeKeys) {
    // Both flags start with values the lobby must change, so the checks after StartGame can only
    // pass if the reset ran.
    Playermove::gameflag = 0;
    touch::flagtouch = 3;
    // One key short of the limit. With 3 keys the lobby entered after the reload opens the chest.
    engine::PlayerPrefs::SetInt("KEY", 2);
    StartGame();
    EXPECT_EQ(Playermove::gameflag, 1);
    EXPECT_EQ(touch::flagtouch, 0);
    EXPECT_FALSE(ui().popupChestKey->IsShow());

    engine::PlayerPrefs::SetInt("KEY", 3);
    gm().LoadLevel();
    Frames(1, kStep);
    EXPECT_TRUE(ui().popupChestKey->IsShow());
}

TEST_F(GameFlowTest, TheKeyChestNeedsARewardTable) {
    // Has to replace the filled table before StartGame loads the scene that refers to "Rewards".
    // The fixture's constructor registers the filled one again for the next test.
    engine::Assets::Add<DataRewardEndGame>("Rewards", std::make_shared<DataRewardEndGame>());
    // More than the three keys needed, so only the empty table can keep the chest shut. The lobby
    // must still finish opening, with the loading cover gone.
    engine::PlayerPrefs::SetInt("KEY", 5);
    StartGame();
    gm().LoadLevel();
    Frames(1, kStep);
    EXPECT_FALSE(ui().popupChestKey->IsShow());
    EXPECT_TRUE(log.Contains("the end-of-level reward table is empty"));
    EXPECT_TRUE(InState(GameState::LOBBY));
    EXPECT_FALSE(ui().loading->activeSelf());
}

TEST_F(GameFlowTest, ClosingTheShopInTheLobbyIsHandledInTheNextFrame) {
    StartGame();
    ShopCharacter::flagcheck = 1;
    Frames(1, kStep);
    EXPECT_EQ(ShopCharacter::flagcheck, 0);
}

TEST_F(GameFlowTest, AWinReachesTheEndOneAndAHalfSecondsOfGameTimeAfterTheFinish) {
    StartGame();
    gm().StartCurrentLevel();
    EXPECT_TRUE(InState(GameState::IN_GAME));
    EXPECT_EQ(Playermove::daplay, 1);
    finish::finishflag = 1;
    Frames(1, kStep);  // the in-game pass sees the crossing in this frame
    EXPECT_EQ(finish::finishflag, 2);
    // The crossing is taken at once, as the flag going from 1 to 2 shows, but the result stays
    // open until one second of game time has passed.
    EXPECT_EQ(gm().currentLevelManager->Result(), LevelResult::NotDecided);
    Frames(8, kStep);  // 1 s: the result is set, the end follows half a second later
    EXPECT_EQ(gm().currentLevelManager->Result(), LevelResult::Win);
    EXPECT_EQ(FramesUntil(GameState::END_GAME, 10), 4);  // 1.5 s = 12 frames after the finish frame

    EXPECT_TRUE(ui().uiWin->IsShow());
    EXPECT_FALSE(ui().uiLose->IsShow());
    EXPECT_EQ(GameFlags::end, 1);
    EXPECT_FALSE(JoystickActive());
    EXPECT_EQ(LogCount("event level_win_001 dropped"), 1);  // the displayed level before it advanced
    EXPECT_EQ(gm().dataLevel->GetDisplayLevel(), 2);
}

TEST_F(GameFlowTest, AWinStandsStillWhilePaused) {
    StartGame();
    gm().StartCurrentLevel();
    gm().Pause();
    finish::finishflag = 1;
    // 40 frames are 5 s, far beyond the 1.5 s a win needs. The crossing is still noticed, so the
    // in-game pass runs while paused; only its delay stands still.
    Frames(40, kStep);
    EXPECT_EQ(finish::finishflag, 2);
    EXPECT_TRUE(InState(GameState::IN_GAME));
    EXPECT_EQ(gm().currentLevelManager->Result(), LevelResult::NotDecided);
    gm().Resume();
    // All 12 frames are still to come after Resume: none of the paused time was counted.
    EXPECT_EQ(FramesUntil(GameState::END_GAME, 20), 12);
}

TEST_F(GameFlowTest, ADeathEndsTheLevelOnceHalfASecondLater) {
    StartGame();
    gm().StartCurrentLevel();
    Frames(2, kStep);
    // A death is read from this flag. Unlike a win, it sets the result in the very frame that sees
    // it, with no second of waiting.
    Playermove::gameflag = 0;
    Frames(1, kStep);
    EXPECT_EQ(gm().currentLevelManager->Result(), LevelResult::Lose);
    EXPECT_EQ(FramesUntil(GameState::END_GAME, 10), 4);  // 0.5 s after the frame that saw the death
    // Two more seconds on the end screen. If the level ended again in that time, the lose event
    // would be counted twice below.
    Frames(16, kStep);
    EXPECT_TRUE(InState(GameState::END_GAME));
    EXPECT_TRUE(ui().uiLose->IsShow());
    EXPECT_FALSE(ui().uiWin->IsShow());
    EXPECT_EQ(LogCount("event level_lose_001 dropped"), 1);
    EXPECT_EQ(gm().dataLevel->GetLevel(), 1);
}

TEST_F(GameFlowTest, AReviveReturnsToPlayAndALaterWinCounts) {
    StartGame();
    gm().StartCurrentLevel();
    Playermove::gameflag = 0;
    // FramesUntil gives -1 when the state is not reached, so a value above 0 means the level did
    // end.
    ASSERT_GT(FramesUntil(GameState::END_GAME, 10), 0);
    // Cleared so that the 1 checked below must come from the return to play. No frame runs in
    // between: Revive does the whole change before it returns.
    Playermove::daplay = 0;
    gm().Revive();
    EXPECT_TRUE(InState(GameState::IN_GAME));
    EXPECT_EQ(GameFlags::end, 0);
    EXPECT_EQ(Playermove::daplay, 1);
    EXPECT_EQ(Playermove::live, 0);  // granted, then used up by the runner
    // The revive leaves the old result standing. The later win has to overwrite it, or the end
    // would show the lose screen.
    EXPECT_EQ(gm().currentLevelManager->Result(), LevelResult::Lose);

    EXPECT_EQ(Playermove::gameflag, 1);  // the runner's revive put it back
    Frames(1, kStep);
    finish::finishflag = 1;
    ASSERT_GT(FramesUntil(GameState::END_GAME, 20), 0);
    EXPECT_EQ(gm().currentLevelManager->Result(), LevelResult::Win);
    EXPECT_TRUE(ui().uiWin->IsShow());
}

TEST_F(GameFlowTest, PauseFreezesAndResumeGivesTheJoystickBackOnlyInPlay) {
    StartGame();
    EXPECT_FALSE(JoystickActive());  // off from the start
    gm().Pause();
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(GameFlags::cobao, 1);
    gm().Resume();
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(GameFlags::cobao, 0);
    EXPECT_FALSE(JoystickActive());  // in the lobby

    gm().StartCurrentLevel();
    // Switched on by hand so that the pause has something to switch off.
    engine::Joysticks::Get("Movement")->SetActive(true);
    gm().Pause();
    EXPECT_FALSE(JoystickActive());
    gm().Resume();
    EXPECT_TRUE(JoystickActive());  // in play

    Playermove::gameflag = 0;
    ASSERT_GT(FramesUntil(GameState::END_GAME, 10), 0);
    gm().Pause();
    gm().Resume();
    EXPECT_FALSE(JoystickActive());  // on the end screen
}

TEST_F(GameFlowTest, TheInterstitialRightAfterARewardedVideoIsSkipped) {
    StartGame();
    gm().isShowInter = false;
    // This call shows nothing and only sets the flag back to true. The skip is used up by it, and
    // the next request reaches the ad manager.
    gm().ShowInterAds("end_game_win");
    EXPECT_FALSE(log.Contains("for \"end_game_win\""));
    EXPECT_TRUE(gm().isShowInter);
    gm().ShowInterAdsEndGame("end_game_win");
    EXPECT_TRUE(log.Contains("AdManager: no ad mediation; interstitial 1 for \"end_game_win\" not shown"));
}

class InternetCheckTest : public GameFlowTest {
protected:
    bool PopupShown() const { return ui().popupNoInternet->activeSelf(); }
};

TEST_F(InternetCheckTest, OfflineFreezesWithinFiveSecondsAndOnlineUnfreezesWithinOne) {
    StartGame();  // 0.25 s of real time
    engine::Reachability::SetForced(engine::NetworkReachability::NotReachable);
    // 0.25 s from the start and 37 frames of 0.125 s make 4.875 s; the next frame completes the 5
    // s.
    Frames(37, kStep);  // 4.875 s: the first check is due at 5 s
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(PopupShown());
    Frames(1, kStep);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_TRUE(PopupShown());
    EXPECT_TRUE(gm().isNointernet);
    // While offline the interval drops from 5 s to 1 s, so the returning connection is noticed
    // after 8 frames: 7 frames, 0.875 s, are still too few.
    EXPECT_EQ(gm().timeToCheckInternet, 1);

    engine::Reachability::SetForced(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Frames(7, kStep);  // checks count real time, which goes on while frozen
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Frames(1, kStep);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_FALSE(PopupShown());
    EXPECT_FALSE(gm().isNointernet);
    EXPECT_EQ(gm().timeToCheckInternet, 5);
}

TEST_F(InternetCheckTest, TheConnectionComingBackUnfreezesEvenWhilePaused) {
    StartGame();
    gm().Pause();
    engine::Reachability::SetForced(engine::NetworkReachability::NotReachable);
    // Another 5 s on top of the start, so the first check has come due. It counts real time and is
    // not held up by the pause.
    Frames(40, kStep);
    EXPECT_TRUE(PopupShown());
    engine::Reachability::SetForced(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    Frames(8, kStep);
    // The check sets the time scale to 1 although Pause had also set it to 0, and leaves the pause
    // mark in cobao alone.
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(GameFlags::cobao, 1);  // still paused by the settings popup
}

}  // namespace
