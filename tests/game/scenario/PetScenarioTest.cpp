// A pet equipped in the stored data, in the game's own first level: it greets the runner in the lobby,
// trots behind it all the way to the finish and is gone when the level ends; a death takes it away and a
// revive brings it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/animation/Animator.h"
#include "game/core/GameFlags.h"
#include "game/runner/PetController.h"
#include "game/scenario/ScenarioFixture.h"

namespace game::testing {
namespace {

using engine::KeyCode;

// Plays the game's own first level with a stored pet, once to a win and once to a death and
// revive. Both tests open the lobby, tap to play and step frame by frame, keeping the largest
// value of Ahead as the measure of whether the pet ever got in front. The stored id has to be in
// place before the lobby opens, since the pet is already there when the lobby is reached.
class PetScenario : public ScenarioTest {
protected:
    // googletest runs the constructor before SetUp and the test body, so the id is stored ahead of
    // OpenLobby.
    PetScenario() { engine::PlayerPrefs::SetInt("DataEquipSkinPET", 3); }

    Playermove& Runner() const { return *GameManager::Instance()->currentLevelManager->Player; }
    std::vector<PetController*> Pets() const { return world.FindObjectsOfType<PetController>(true); }
    // The signed distance along the runner's forward direction, with sideways offset ignored. A
    // runner at z 10 facing +z with its pet at z 9.6 gives -0.4; a positive result means the pet
    // is in front.
    float Ahead(const PetController& pet) const {
        const engine::Transform* r = Runner().transform();
        return engine::Vector3::Dot(pet.transform()->position() - r->position(), r->forward());
    }
};

TEST_F(PetScenario, TheEquippedPetTrotsBehindTheRunnerToTheFinishAndLeavesAtTheEnd) {
    OpenLobby();
    ASSERT_EQ(Pets().size(), 1u);
    PetController& pet = *Pets().front();
    EXPECT_EQ(pet.Id(), 3);
    EXPECT_EQ(pet.owner.get(), &Runner());
    EXPECT_EQ(pet.gameObject()->scene(), world.scenes().GetSceneAt(1).id) << "the level owns its pet";
    float worst = -1;
    for (int i = 0; i < 90; ++i) {
        Frame();
        worst = std::max(worst, Ahead(pet));
    }
    EXPECT_LE(worst, 1e-3f) << "behind the runner in the lobby";

    TapPlay();
    // The first level's way round its wall and spikes.
    const std::vector<RouteStep> route{{44, KeyCode::LeftArrow}, {90, KeyCode::RightArrow}};
    size_t next = 0;
    int frames = 0, trotting = 0;
    // The cap of 3600 frames ends the loop if the runner gets stuck, and the assertion after it
    // reports where.
    while (!InState(GameState::END_GAME) && frames < 60 * 60) {
        // Keys go by distance, not time: LeftArrow at the first frame with getz at 44 or more,
        // RightArrow at 90 or more.
        if (next < route.size() && Playermove::getz >= route[next].z)
            Press(route[next++].key);
        else
            Frame();
        ++frames;
        // This has to come before pet is read: it is a plain reference, and the assertion leaves
        // the test if the pet has gone.
        ASSERT_EQ(Pets().size(), 1u) << "frame " << frames;
        worst = std::max(worst, Ahead(pet));
        trotting += pet.animator->GetBool("Run");
    }
    ASSERT_TRUE(InState(GameState::END_GAME)) << "the runner stopped at z " << Playermove::getz;
    EXPECT_EQ(Playermove::gameflag, 1) << "a win";
    EXPECT_LE(worst, 1e-3f) << "never in front of the runner";
    EXPECT_GT(trotting, frames / 2) << "it trots while the runner runs";

    Frame();
    EXPECT_TRUE(Pets().empty()) << "gone the frame after the level ended";
    EXPECT_EQ(GameFlags::end, 0);
}

TEST_F(PetScenario, DeathTakesThePetAwayAndARevivePutsItBackBehindTheRunner) {
    OpenLobby();
    TapPlay();
    ASSERT_TRUE(FramesUntil([&] { return Playermove::gameflag == 0; }, 30 * 60)) << "the wall stops it";
    // No extra frame is run here, unlike at a win, where the pet goes one frame after the end
    // state begins.
    EXPECT_TRUE(Pets().empty()) << "gone in the frame of the death";
    ASSERT_TRUE(FramesUntil([&] { return InState(GameState::END_GAME); }, 60));

    GameManager::Instance()->Revive();
    ASSERT_EQ(GameManager::Instance()->gameStateController->GetCurrentState(),
              static_cast<int>(GameState::IN_GAME));
    ASSERT_EQ(Pets().size(), 1u);
    // A Ref this time, so that the loop can notice the pet being destroyed instead of reading a
    // dead object.
    const engine::Ref<PetController> pet = Pets().front();
    // Measured before any frame runs, so the spot where the revive puts the pet is checked as well
    // as its later moves.
    float worst = Ahead(*pet);
    for (int i = 0; i < 60; ++i) {
        Frame();
        ASSERT_TRUE(pet) << "the revived runner keeps its pet";
        worst = std::max(worst, Ahead(*pet));
    }
    EXPECT_LE(worst, 1e-3f);
}

}  // namespace
}  // namespace game::testing
