// A level for the runner's tests: a long floor, the runner made from its template and a stand-in for the
// level manager that runs the runner's move step once per frame while the game is in play.
#pragma once

#include <string>

#include "engine/EngineComponents.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Resources.h"
#include "game/runner/Playermove.h"
#include "game/runner/RunnerTypes.h"
#include "game/shop/ShopRegistration.h"
#include "game/track/TrackTypes.h"
#include "support/GameFixture.h"

namespace game::testing {

// Runs the runner's move step after the frame's other work, as the in-game state does.
class LevelDriver : public engine::Component {
public:
    engine::Ref<Playermove> runner;
    bool playing = true;
    void LateUpdate() override {
        if (playing && runner) runner->UpdateMove();
    }
};

class RunnerTest : public GameTest {
protected:
    static constexpr double kStep = 1.0 / 60.0;

    RunnerTest() : GameTest(RUNNER_SOURCE_DIR "/content") {}

    void SetUp() override {
        engine::RegisterEngineComponents();
        RegisterRunnerTypes();
        RegisterShopTypes();
        RegisterTrackTypes();  // the runner's effect templates retire themselves
        engine::AudioLibrary::LoadRecipes(RUNNER_SOURCE_DIR "/content/audio/Runner.json");

        auto* floor = world.CreateGameObject("Floor")->AddComponent<engine::BoxCollider>();
        floor->center = {0, -0.5f, 400};
        floor->size = {20, 1, 1000};

        engine::GameObject* original = world.resources().Load("Player/Runner");
        ASSERT_NE(original, nullptr) << (log.lines.empty() ? "" : log.lines.back().text);
        body = world.Instantiate(*original);
        runner = body->GetComponent<Playermove>();
        driver = world.CreateGameObject("Level")->AddComponent<LevelDriver>();
        driver->runner = runner;
    }

    // Lets the runner land and run for a moment, as after the tap to play (running sound on, "RUN").
    void StartRunning(int frames = 20) {
        Frames(1);
        Playermove::daplay = 1;
        runner->RUNpose();
        Frames(frames);
    }

    engine::InputSystem& input() { return world.Get<engine::InputSystem>(); }
    // A key pressed and released between two frames, then that frame.
    void Key(engine::KeyCode key) {
        input().KeyDown(key);
        input().KeyUp(key);
        Frames(1);
    }
    // Finger 0 goes down at `from` (one frame), then moves by `delta` (one frame); it stays down.
    void TouchAndMove(engine::Vector2 from, engine::Vector2 delta) {
        input().FingerDown(0, from);
        Frames(1);
        input().FingerMove(0, from + delta);
        Frames(1);
    }
    void Lift(engine::Vector2 at) {
        input().FingerUp(0, at);
        Frames(1);
    }

    void Frames(int count) { GameTest::Frames(count, kStep); }
    // Frames until `seconds` of game time have passed since `since`.
    void RunUntil(double since, double seconds) {
        while (world.time().time - since < seconds - 1e-9)
            Frames(1);
    }

    bool Playing(std::string_view state) const {
        return runner->animator->GetCurrentAnimatorStateInfo(0).IsName(state);
    }
    engine::Vector3 Position() const { return body->transform()->position(); }
    // Anything logged at warning level or above.
    bool ProblemsLogged() const {
        for (const auto& line : log.lines)
            if (line.level >= engine::LogLevel::Warning) return true;
        return false;
    }

    engine::GameObject* body = nullptr;
    Playermove* runner = nullptr;
    LevelDriver* driver = nullptr;
};

}  // namespace game::testing
