#include <gtest/gtest.h>

#include "engine/data/FieldTable.h"
#include "game/shop/ShopCharacter.h"
#include "game/track/finish.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using game::testing::FlowTest;
using Calls = std::vector<std::string>;

// What the game states ask of the runner, state by state.
class GameStatesTest : public FlowTest {
protected:
    Calls TakeCalls() { return std::exchange(RunnerAndSoundCalls(), {}); }
};

TEST_F(GameStatesTest, LobbyAndPlayEntries) {
    StartGame();
    EXPECT_EQ(TakeCalls(), (Calls{"initpetchage", "IDEpose"}));
    Frames(1, kStep);
    EXPECT_EQ(TakeCalls(), Calls{});  // the lobby does not move the runner
    ShopCharacter::flagcheck = 1;
    Frames(1, kStep);
    EXPECT_EQ(TakeCalls(), Calls{"initpetchage"});  // the pet chosen in the shop shows at once

    gm().StartCurrentLevel();
    EXPECT_EQ(TakeCalls(), (Calls{"initpetchage", "RUNpose"}));
    Frames(2, kStep);
    EXPECT_EQ(TakeCalls(), (Calls{"UpdateMove", "UpdateMove"}));
    finish::finishflag = 1;
    Frames(1, kStep);
    EXPECT_EQ(TakeCalls(), (Calls{"UpdateMove", "Winpose"}));  // the win pose in the frame of the finish
}

TEST_F(GameStatesTest, TheEndOfALostLevelAndTheReviveThatFollows) {
    StartGame();
    gm().StartCurrentLevel();
    Playermove::gameflag = 0;
    ASSERT_GT(FramesUntil(GameState::END_GAME, 10), 0);
    TakeCalls();

    gm().Revive();
    // The revive (whose entry returns to play), then the play entry.
    EXPECT_EQ(TakeCalls(), (Calls{"Reviveplayer", "initpetchage", "RUNpose"}));
    EXPECT_EQ(State(), static_cast<int>(GameState::IN_GAME));
}

TEST_F(GameStatesTest, PauseAndResumeMuteTheRunner) {
    StartGame();
    TakeCalls();
    gm().Pause();
    gm().Resume();
    EXPECT_EQ(TakeCalls(), (Calls{"tatvolume", "batvolume"}));
}

TEST_F(GameStatesTest, TheLevelSceneBindsTheLevelManagersEntryPoints) {
    StartGame();
    TakeCalls();
    LevelManager& level = *gm().currentLevelManager;
    struct Case {
        const char* operation;
        Calls calls;
    };
    for (const Case& c : {Case{"SetIdlePlayer", {"IDEpose"}}, Case{"SetIWinpose", {"Winpose"}},
                          Case{"SetRunPlayer", {"RUNpose"}}, Case{"SetPet1", {"initpetchage"}},
                          Case{"SetPet", {"XoaPet", "initpetchage"}}, Case{"mutevol", {"tatvolume"}},
                          Case{"playmutevol", {"batvolume"}}}) {
        EXPECT_TRUE(engine::Operations::Invoke(level, c.operation)) << c.operation;
        EXPECT_EQ(TakeCalls(), c.calls) << c.operation;
    }
    EXPECT_TRUE(engine::Operations::Invoke(level, "PlayeronLose"));
    EXPECT_EQ(level.Result(), LevelResult::Lose);
}

}  // namespace
