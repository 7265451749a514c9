// The runner on a long floor with a pet of the game's own templates, in the game's frame order: the
// runner's move step runs in the frame's Update before the pet's (the game manager comes first).
#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "game/runner/PetController.h"
#include "tests/game/runner/RunnerFixture.h"

namespace game::testing {

class MoveStepFirst : public engine::Component {
public:
    engine::Ref<Playermove> runner;
    bool playing = false;  // false: the lobby, where the runner stands facing the camera
    void Update() override {
        if (playing && runner) runner->UpdateMove();
    }
};

class PetTestBase : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        driver->playing = false;
        moveStep = world.CreateGameObject("MoveStep")->AddComponent<MoveStepFirst>();
        moveStep->runner = runner;
        Frames(1);  // the runner's first activation: it turns to the camera
    }

    // A copy of the pet template "Pets/<name>" joined to the runner.
    PetController* MakePet(const std::string& name) {
        engine::GameObject* original = world.resources().Load("Pets/" + name);
        EXPECT_NE(original, nullptr) << name;
        if (!original) return nullptr;
        auto* pet = world.Instantiate(*original)->GetComponent<PetController>();
        EXPECT_NE(pet, nullptr) << name;
        if (pet) pet->Init(*runner);
        return pet;
    }

    // The runner starts to run, as after the tap to play.
    void Play() {
        moveStep->playing = true;
        Playermove::daplay = 1;
        runner->RUNpose();
    }

    // How far the pet stands in front of the runner, along the way the runner looks.
    float Ahead(const PetController& pet) const {
        const engine::Transform* r = runner->transform();
        return engine::Vector3::Dot(pet.transform()->position() - r->position(), r->forward());
    }

    static bool Running(const PetController& pet) { return pet.animator->GetBool("Run"); }

    MoveStepFirst* moveStep = nullptr;
};

}  // namespace game::testing
