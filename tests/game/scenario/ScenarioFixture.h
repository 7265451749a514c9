// The whole game on its own content, headless: the main scene comes up, the game manager loads the level
// of the stored record, play starts from the lobby's button and the runner is steered with arrow keys at
// given points of the track. Records the game states entered.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "game/GameSetup.h"
#include "game/flow/GameManager.h"
#include "support/GameFixture.h"

namespace game::testing {

// An arrow key pressed once the runner has passed a point of the track.
struct RouteStep {
    float z;
    engine::KeyCode key;
};

class ScenarioTest : public GameTest {
protected:
    ScenarioTest() : GameTest(RUNNER_SOURCE_DIR "/content") {
        RegisterGameTypes();
        LoadGameSounds(RUNNER_SOURCE_DIR "/content");
        LoadGameData(RUNNER_SOURCE_DIR "/content");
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
    void Press(engine::KeyCode key) {
        world.Get<engine::InputSystem>().KeyDown(key);
        world.Get<engine::InputSystem>().KeyUp(key);
        Frame();
    }

    // Starts the game on a stored normal level, reached by playing (0: a fresh install), and waits for the
    // lobby.
    void OpenLobby(int normalLevel = 0) {
        if (normalLevel > 0) {
            const std::string level = std::to_string(normalLevel);
            engine::PlayerPrefs::SetString(
                "DataLevel", R"({"level":)" + level + R"(,"levelType":2,"displayLevel":)" + level + "}");
            engine::PlayerPrefs::SetInt("DataMaxLevelReached", normalLevel);
        }
        ASSERT_TRUE(world.scenes().LoadBuildList());
        world.scenes().LoadScene(0);
        ASSERT_TRUE(FramesUntil([&] { return InState(GameState::LOBBY); }, 60));
        Frame();  // the lobby's first frame binds its play button
    }
    // The lobby's play button, clicked as a tap would.
    void TapPlay() {
        ASSERT_TRUE(world.Get<engine::UiSystem>().Click(
            *GameManager::Instance()->uiController->uiMainLobby->btnHide));
        Frame();
        ASSERT_TRUE(InState(GameState::IN_GAME));
    }
    // Presses each step's key once the runner passes its point, then runs until the level ends.
    void FollowRoute(const std::vector<RouteStep>& route) {
        for (const RouteStep& step : route) {
            ASSERT_TRUE(FramesUntil(
                [&] { return Playermove::getz >= step.z || !InState(GameState::IN_GAME); }, 30 * 60));
            if (!InState(GameState::IN_GAME)) return;
            Press(step.key);
        }
        FramesUntil([&] { return InState(GameState::END_GAME); }, 40 * 60);
    }

    std::vector<int> states;
};

}  // namespace game::testing
