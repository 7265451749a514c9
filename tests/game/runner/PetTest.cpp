// The runner's pet in a played level: made from the equipped pet's template, replaced when the choice
// changes, and gone when the runner dies, the level ends or the runner asks.
#include <gtest/gtest.h>

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/GameFlags.h"
#include "game/runner/PetController.h"
#include "game/shop/ShopCharacter.h"
#include "game/track/finish.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using game::testing::FlowTest;

// Plays a level through the flow fixture with a pet equipped and checks when the pet is made,
// swapped and removed. A test stores the chosen id before StartGame, because the first pet is made
// at the runner's start. A later choice takes effect through initpetchage, called directly or
// reached from the lobby once ShopCharacter::flagcheck is set. Removal is driven by static flags
// shared by the whole game, so a test that sets several of them in turn has to put them back in
// order.
class PetTest : public FlowTest {
protected:
    PetTest() {
        // A pet greets its runner with the "Action" trigger.
        content.Write(
            "animation/Pet.json",
            R"({"parameters": [{"name": "Action", "kind": "trigger"}, {"name": "Run", "kind": "bool"}],
            "layers": [{"name": "Base", "states": [{"name": "Sit"}, {"name": "Greet"}],
                        "transitions": [{"from": "Sit", "to": "Greet", "conditions": [{"parameter": "Action"}]}]}]})");
        // The template number is the stored id plus one: Equip(1) needs PET_2 and Equip(3) needs
        // PET_4. PET_3 is left out on purpose, so that Equip(2) has nothing to load.
        for (const char* name : {"PET_2", "PET_4"})
            content.Write(std::string("resources/Pets/") + name + ".json",
                          R"({"objects": [{"name": "Pet", "components": [
                              {"type": "Animator", "fields": {"controller": "Pet"}},
                              {"type": "PetController", "fields": {"animator": "Pet"}}]}]})");
    }

    // Only the stored id changes here; a pet already in the level stays until the runner refreshes
    // it.
    static void Equip(int id) { engine::PlayerPrefs::SetInt("DataEquipSkinPET", id); }
    Playermove& runner() const { return *gm().currentLevelManager->Player; }
    std::vector<PetController*> Pets() const { return world.FindObjectsOfType<PetController>(true); }
};

TEST_F(PetTest, TheEquippedPetIsMadeOnceAndJoinsTheRunner) {
    Equip(1);
    StartGame();
    Frames(1, kStep);
    ASSERT_EQ(Pets().size(), 1u);  // made at the runner's start; the lobby entry keeps it
    PetController& pet = *Pets().front();
    EXPECT_EQ(runner().petController.get(), &pet);
    EXPECT_EQ(pet.Id(), 1);
    EXPECT_EQ(pet.owner.get(), &runner());
    // At its spot: half a unit from the runner, level with it.
    const engine::Vector3 offset = pet.transform()->position() - runner().transform()->position();
    EXPECT_NEAR(offset.magnitude(), 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(offset.y, 0);
    // The only transition into Greet needs the "Action" trigger, so being in that state proves the
    // trigger was set.
    EXPECT_TRUE(pet.animator->GetCurrentAnimatorStateInfo(0).IsName("Greet"));
}

TEST_F(PetTest, AnotherChoiceReplacesThePetAndNoneRemovesIt) {
    Equip(1);
    StartGame();
    // A Ref turns false once its object is destroyed, which is how the old pet's end is seen
    // below.
    engine::Ref<PetController> first = runner().petController;
    ASSERT_TRUE(first);

    Equip(3);
    ShopCharacter::flagcheck = 1;  // the shop was closed: the lobby refreshes the pet
    Frames(2, kStep);
    EXPECT_FALSE(first);
    ASSERT_EQ(Pets().size(), 1u);
    EXPECT_EQ(Pets().front()->Id(), 3);

    Equip(-1);
    runner().initpetchage();
    Frames(1, kStep);
    EXPECT_TRUE(Pets().empty());
    EXPECT_FALSE(runner().petController);
    // Checked before the next case, whose own log line about PET_3 would match this text too.
    EXPECT_FALSE(log.Contains("Pets/"));  // no pet is not a missing template

    Equip(2);  // PET_3 has no template: logged, no pet
    runner().initpetchage();
    EXPECT_TRUE(log.Contains("Pets/PET_3"));
    EXPECT_FALSE(runner().petController);
}

TEST_F(PetTest, PetLeavesWhenTheRunnerDiesTheLevelEndsOrItIsAskedTo) {
    Equip(1);
    StartGame();
    struct Case {
        const char* name;
        int* flag;
        int value;
    };
    // Each case names one static flag and the value that sends the pet away, so the three reasons
    // share the same steps.
    for (const Case& c : {Case{"death", &Playermove::gameflag, 0}, Case{"asked", &Playermove::xoapet, 1},
                          Case{"level end", &GameFlags::end, 1}}) {
        // The death case leaves this at 0, and a pet made while it is 0 would be gone a frame
        // later.
        Playermove::gameflag = 1;
        runner().initpetchage();
        ASSERT_EQ(Pets().size(), 1u) << c.name;
        // An ordinary frame leaves the pet alone, so its removal below is due to the flag just
        // set.
        Frames(1, kStep);
        ASSERT_EQ(Pets().size(), 1u) << c.name;
        *c.flag = c.value;
        Frames(1, kStep);
        EXPECT_TRUE(Pets().empty()) << c.name;
        // Both requests read 0 again after the frame that served them, so neither can remove the
        // next case's pet.
        EXPECT_EQ(Playermove::xoapet, 0) << c.name;
        EXPECT_EQ(GameFlags::end, 0) << c.name;
    }
}

TEST_F(PetTest, PetFollowsToTheFinishAndLeavesTheFrameAfterTheEndGameStateBegins) {
    Equip(1);
    StartGame();
    gm().StartCurrentLevel();
    finish::finishflag = 1;
    ASSERT_GT(FramesUntil(GameState::END_GAME, 20), 0);
    // The pet outlives the frame that enters the end state, with the request still pending; the
    // next frame serves it and clears it.
    EXPECT_EQ(Pets().size(), 1u);
    EXPECT_EQ(GameFlags::end, 1);
    Frames(1, kStep);
    EXPECT_TRUE(Pets().empty());
    EXPECT_EQ(GameFlags::end, 0);
}

TEST_F(PetTest, ReviveBringsThePetBack) {
    Equip(1);
    StartGame();
    Playermove::gameflag = 0;
    Frames(1, kStep);
    ASSERT_TRUE(Pets().empty());
    Playermove::live = 1;
    runner().Reviveplayer();
    ASSERT_EQ(Pets().size(), 1u);
    EXPECT_EQ(runner().petController.get(), Pets().front());
    // A revive that left gameflag at 0 would lose the new pet in this frame, as the death above
    // did.
    Frames(1, kStep);
    EXPECT_EQ(Pets().size(), 1u);
}

TEST_F(PetTest, PetOfAnInactiveRunnerIsInactive) {
    Equip(1);
    StartGame();
    runner().gameObject()->SetActive(false);
    // An id other than the current pet's, so that initpetchage has to make a new pet while the
    // runner is inactive.
    Equip(3);
    runner().initpetchage();
    ASSERT_TRUE(runner().petController);
    // activeSelf reads the pet's own switch, so a pet merely hidden by an inactive parent would
    // not pass.
    EXPECT_FALSE(runner().petController->gameObject()->activeSelf());
}

}  // namespace
