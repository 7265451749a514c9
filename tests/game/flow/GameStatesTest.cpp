#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/FieldTable.h"
#include "game/shop/ShopCharacter.h"
#include "game/track/finish.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using game::testing::FlowTest;

// What the game states ask of the runner and the sound manager, state by state. The level's runner has
// an animator and a running sound, so that what it was asked shows in its pose and its sound.
class GameStatesTest : public FlowTest {
protected:
    GameStatesTest() {
        engine::Assets::Add<engine::AudioClip>("RunnerStep", std::make_shared<const engine::AudioClip>(
                                                                 "RunnerStep", std::vector<int16_t>(4410)));
        content.Write("animation/FlowRunner.json", R"({"layers": [{"name": "Base", "default": "Rest",
            "states": [{"name": "Rest"}, {"name": "IDE2"}, {"name": "RUN"}, {"name": "WIN"}]}]})");
        content.Write("scenes/Level.json", R"({"objects": [
            {"name": "Level", "components": [{"type": "LevelManager", "fields": {"Player": "Runner"}}]},
            {"name": "Runner", "components": [
                {"type": "AudioSource", "fields": {"clip": "RunnerStep", "loop": true, "playOnAwake": false}},
                {"type": "Animator", "fields": {"controller": "FlowRunner"}},
                {"type": "Playermove", "fields": {"animator": "Runner"}}]}]})");
    }

    Playermove& runner() const { return *gm().currentLevelManager->Player; }
    bool Posed(std::string_view state) const {
        return runner().animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    bool Sounding() const { return runner().audioscalenho->isPlaying(); }
};

TEST_F(GameStatesTest, LobbyAndPlayEntries) {
    StartGame();
    EXPECT_TRUE(Posed("IDE2"));
    Frames(1, kStep);
    EXPECT_EQ(Playermove::runffect, 0);  // the lobby does not move the runner
    ShopCharacter::flagcheck = 1;
    Frames(1, kStep);
    EXPECT_EQ(ShopCharacter::flagcheck, 0);

    gm().StartCurrentLevel();
    EXPECT_TRUE(Posed("RUN"));
    EXPECT_EQ(Playermove::daplay, 1);
    Frames(2, kStep);
    EXPECT_EQ(Playermove::runffect, 1);  // the move step ran
    EXPECT_EQ(Playermove::daplay, 0);
    EXPECT_TRUE(Sounding());
    finish::finishflag = 1;
    Frames(1, kStep);
    EXPECT_TRUE(Posed("WIN"));  // the win pose in the frame of the finish, after the move step stopped it
    EXPECT_FLOAT_EQ(runner().speed, 0);
}

TEST_F(GameStatesTest, TheEndOfALostLevelAndTheReviveThatFollows) {
    StartGame();
    gm().StartCurrentLevel();
    Playermove::gameflag = 0;
    ASSERT_GT(FramesUntil(GameState::END_GAME, 10), 0);

    runner().IDEpose();
    gm().Revive();
    // The end-game exit, the revive (whose entry returns to play), the revive exit, then the play entry.
    EXPECT_EQ(Playermove::gameflag, 1);
    EXPECT_EQ(Playermove::live, 0);
    EXPECT_TRUE(Posed("RUN"));
    EXPECT_EQ(State(), static_cast<int>(GameState::IN_GAME));
}

TEST_F(GameStatesTest, PauseAndResumeMuteTheRunner) {
    StartGame();
    gm().StartCurrentLevel();
    Frames(1, kStep);
    ASSERT_TRUE(Sounding());
    gm().Pause();
    EXPECT_FALSE(Sounding());
    gm().Resume();
    EXPECT_TRUE(Sounding());
}

TEST_F(GameStatesTest, TheLevelSceneBindsTheLevelManagersEntryPoints) {
    StartGame();
    LevelManager& level = *gm().currentLevelManager;
    struct Case {
        const char* operation;
        const char* pose;
    };
    for (const Case& c :
         {Case{"SetIWinpose", "WIN"}, Case{"SetIdlePlayer", "IDE2"}, Case{"SetRunPlayer", "RUN"}}) {
        EXPECT_TRUE(engine::Operations::Invoke(level, c.operation)) << c.operation;
        EXPECT_TRUE(Posed(c.pose)) << c.operation;
    }
    EXPECT_TRUE(engine::Operations::Invoke(level, "SetPet1"));
    EXPECT_TRUE(engine::Operations::Invoke(level, "SetPet"));
    EXPECT_EQ(Playermove::xoapet, 1);
    Playermove::runffect = 1;  // as in play
    EXPECT_TRUE(engine::Operations::Invoke(level, "playmutevol"));
    EXPECT_TRUE(Sounding());
    EXPECT_TRUE(engine::Operations::Invoke(level, "mutevol"));
    EXPECT_FALSE(Sounding());
    EXPECT_TRUE(engine::Operations::Invoke(level, "PlayeronLose"));
    EXPECT_EQ(level.Result(), LevelResult::Lose);
}

}  // namespace
