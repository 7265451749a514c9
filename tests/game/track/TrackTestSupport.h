// A level-sized world for the track scripts: the game's content folder (templates, animation
// controllers, the track's sound recipes), the track types registered, and a stand-in runner: a body
// tagged "Player" whose placement the tests set, together with the runner's position flags.
#pragma once

#include <string_view>

#include "engine/EngineComponents.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Resources.h"
#include "game/runner/Playermove.h"
#include "game/track/TrackTypes.h"
#include "support/GameFixture.h"

namespace game::testing {

class TrackTest : public GameTest {
protected:
    TrackTest() : GameTest(RUNNER_SOURCE_DIR "/content") {
        RegisterTrackTypes();
        engine::RegisterEngineComponents();
        engine::AudioLibrary::LoadRecipes(RUNNER_SOURCE_DIR "/content/audio/track.json");
    }

    // A copy of a track template at a world position.
    engine::GameObject* Spawn(std::string_view path, engine::Vector3 position = {}) {
        engine::GameObject* original = world.resources().Load(path);
        EXPECT_NE(original, nullptr) << path;
        if (!original) return world.CreateGameObject("missing");
        engine::GameObject* copy = world.Instantiate(*original);
        copy->transform()->SetPosition(position);
        return copy;
    }

    // An object with a collider of its own, tagged as asked (a trigger when `trigger`).
    engine::GameObject* Body(std::string_view name, std::string_view tag, engine::Vector3 at,
                             engine::Vector3 size = {1, 1, 1}, bool trigger = false) {
        engine::GameObject* o = world.CreateGameObject(std::string(name));
        o->SetTag(std::string(tag));
        o->transform()->SetPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return o;
    }

    // The stand-in runner, 2 units tall, standing at `at`.
    engine::GameObject* MakeRunner(engine::Vector3 at = {0, 0, -100}) {
        runner = Body("Runner", "Player", at, {0.8f, 2, 0.8f});
        runner->GetComponent<engine::BoxCollider>()->center = {0, 1, 0};
        PutRunner(at);
        return runner;
    }

    // Moves the runner and its position flags, as its move step would.
    void PutRunner(engine::Vector3 at) {
        if (runner) runner->transform()->SetPosition(at);
        Playermove::getx = at.x;
        Playermove::gety = at.y;
        Playermove::getz = at.z;
    }

    // The runner steps onto `at` and stays there for a few frames (at least one physics step).
    void RunnerTo(engine::Vector3 at) {
        PutRunner(at);
        Frames(3);
    }

    // Runs frames until the game time reaches `t` seconds.
    void FramesUntil(double t) {
        while (world.time().time < t)
            world.Tick(1.0 / 60.0);
    }
    double Now() const { return world.time().time; }

    // The runner steps off the track far away.
    void RunnerAway() { RunnerTo({0, 0, -1000}); }

    engine::GameObject* runner = nullptr;
};

}  // namespace game::testing
