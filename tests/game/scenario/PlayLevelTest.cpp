// The game's own content played headless: the main scene comes up, the first level reports, play starts
// from the lobby's button and the runner is steered round the first level's hazards to the finish with
// arrow keys. The states entered, the coins picked up and the stored level record are what a player would
// get.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "game/GameSetup.h"
#include "game/flow/GameManager.h"
#include "game/flow/GameStatics.h"
#include "game/track/Starplayer.h"
#include "support/GameFixture.h"

namespace game::testing {
namespace {

class PlayLevel : public GameTest {
protected:
    PlayLevel() : GameTest(RUNNER_SOURCE_DIR "/content") {
        RegisterGameTypes();
        LoadGameSounds(RUNNER_SOURCE_DIR "/content");
    }

    // One frame; a change of the game state is recorded.
    void Frame() {
        world.Tick(1.0 / 60.0);
        GameManager* manager = GameManager::Instance();
        if (!manager || !manager->gameStateController->currentState()) return;
        const int state = manager->gameStateController->GetCurrentState();
        if (states.empty() || states.back() != state) states.push_back(state);
    }
    // Frames until `done` holds, at most `limit`; whether it came.
    template <class Done>
    bool FramesUntil(Done done, int limit) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    bool InState(GameState state) const {
        return !states.empty() && states.back() == static_cast<int>(state);
    }
    bool RunnerPast(float z) const { return Playermove::getz >= z; }
    void Press(engine::KeyCode key) {
        world.Get<engine::InputSystem>().KeyDown(key);
        world.Get<engine::InputSystem>().KeyUp(key);
        Frame();
    }

    std::vector<int> states;
};

TEST_F(PlayLevel, FirstLevelPlayedToTheFinishAdvancesTheRecord) {
    ASSERT_TRUE(world.scenes().LoadBuildList());
    world.scenes().LoadScene(0);
    ASSERT_TRUE(FramesUntil([&] { return InState(GameState::LOBBY); }, 60));
    EXPECT_EQ(world.scenes().GetSceneAt(1).buildIndex, 4) << "a fresh install starts at the first level";
    Frame();  // the lobby's first frame binds its play button
    ASSERT_TRUE(world.Get<engine::UiSystem>().ClickByPath("UI/Lobby/Play"));
    Frame();
    ASSERT_TRUE(InState(GameState::IN_GAME));

    // Round the wall in the middle lane on the left, back to the middle before the spikes on the left.
    ASSERT_TRUE(FramesUntil([&] { return RunnerPast(44); }, 10 * 60));
    Press(engine::KeyCode::LeftArrow);
    ASSERT_TRUE(FramesUntil([&] { return RunnerPast(90); }, 10 * 60));
    Press(engine::KeyCode::RightArrow);
    ASSERT_TRUE(FramesUntil([&] { return InState(GameState::END_GAME); }, 20 * 60))
        << "the runner did not reach the finish; it stopped at z " << Playermove::getz;

    EXPECT_EQ(states,
              (std::vector<int>{static_cast<int>(GameState::LOBBY), static_cast<int>(GameState::IN_GAME),
                                static_cast<int>(GameState::END_GAME)}));
    EXPECT_EQ(Playermove::gameflag, 1) << "the runner must not have been hit";
    EXPECT_EQ(Playermove::coinplayer, 13) << "every coin of the three rows";
    EXPECT_EQ(Playermove::starplayer, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DataMaxLevelReached", 0), 2);
    EXPECT_EQ(engine::PlayerPrefs::GetString("DataLevel", ""),
              R"({"level":2,"levelType":2,"levelCountToBonus":-1,"bonusStepInterstitialIndex":-1,)"
              R"("bonusLevelIndex":0,"displayLevel":2,"isKeyCollected":false})");
}

// Runs the runner's move step once per frame, as the in-game state does through the level manager.
class LevelDriver : public engine::Component {
public:
    engine::Ref<LevelManager> level;
    void LateUpdate() override {
        if (level) level->UpdateMovePlayer();
    }
};

// Every level scene of the build list loads, and its runner runs into it for five seconds, without a
// log line other than the level manager missing its game manager (there is none here). Each level gets
// a fresh start of the program.
TEST(LevelScenes, EveryLevelSceneLoadsAndRunsQuietly) {
    int count = 0;
    for (int index = 1; index == 1 || index < count; ++index) {
        FreshGameStatics fresh;
        engine::testing::LogCapture log;
        RegisterGameTypes();
        LoadGameSounds(RUNNER_SOURCE_DIR "/content");
        engine::World world(RUNNER_SOURCE_DIR "/content");
        ASSERT_TRUE(world.scenes().LoadBuildList());
        count = world.scenes().sceneCountInBuildSettings();
        ASSERT_GE(count, 7) << "main, two bonus levels, the tutorial and three normal levels at least";
        SCOPED_TRACE(world.scenes().buildList()[static_cast<size_t>(index)].path);

        world.scenes().LoadScene(index);
        for (int i = 0; i < 2; ++i)
            world.Tick(1.0 / 60.0);
        const std::vector<LevelManager*> levels = world.FindObjectsOfType<LevelManager>();
        ASSERT_EQ(levels.size(), 1u);
        ASSERT_TRUE(levels[0]->Player) << "the level manager names its runner";
        world.CreateGameObject("Driver")->AddComponent<LevelDriver>()->level = levels[0];
        Playermove::daplay = 1;
        levels[0]->Player->RUNpose();
        for (int i = 0; i < 5 * 60; ++i)
            world.Tick(1.0 / 60.0);
        EXPECT_GT(Playermove::getz, 10) << "the runner ran";
        for (const auto& line : log.lines)
            if (line.text != "LevelManager: no GameManager to report to") ADD_FAILURE() << line.text;
    }
}

}  // namespace
}  // namespace game::testing
