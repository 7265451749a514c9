/*
 * Moves a runner body in and out of hazards and enemies and checks what each contact leaves in the
 * static fields touch::flagtouch and touch::reason. The fixture makes the runner up front; a test
 * then places its objects, lets a few frames pass, and brings the runner in with RunnerTo. Those
 * fields outlive a single contact, so a test that compares several contacts writes them again
 * before each one. The later tests leave contacts aside and cover rows of enemies, the removal of
 * a passed enemy and a block steered by a finger.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "game/track/HazardContact.h"
#include "game/track/TrackTestSupport.h"
#include "game/track/touch.h"

namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

class HazardContactTest : public game::testing::TrackTest {
protected:
    HazardContactTest() { MakeRunner(); }

    // A hazard's harmful collider with its contact trigger and cause word.
    GameObject* Hazard(const char* cause, Vector3 at) {
        GameObject* o = Body(cause, "Trap", at, {2, 2, 1}, true);
        o->AddComponent<touch>()->trap = cause;
        return o;
    }
};

TEST_F(HazardContactTest, TouchHitsOnlyAnArmedRunnerAndRecordsItsCauseWord) {
    Hazard("hammer", {0, 1, 20});
    Body("Stranger", "Untagged", {0, 1, 20});  // only the runner is hit
    Frames(3);
    // The stranger has shared the hazard's place for three frames by now, so the untouched flag
    // and the empty reason show that an overlap with another body does not count.
    EXPECT_EQ(touch::flagtouch, 0);
    EXPECT_FALSE(touch::reason);
    struct Case {
        int before;
        int after;
        std::optional<std::string> reason;
    };
    // A flag of 0 means armed: the hit raises it to 1 and replaces "wall" with "hammer". At 1 or 3
    // the same contact changes neither the flag nor the word.
    for (const Case& c : {Case{1, 1, "wall"}, {3, 3, "wall"}, {0, 1, "hammer"}}) {
        touch::flagtouch = c.before;
        touch::reason = "wall";
        RunnerTo({0, 0, 20});
        EXPECT_EQ(touch::flagtouch, c.after) << c.before;
        EXPECT_EQ(touch::reason, c.reason) << c.before;
        // The runner has to leave before the next case, so that its RunnerTo begins a new contact.
        RunnerAway();
    }
}

TEST_F(HazardContactTest, OfTwoHazardsTouchedTogetherTheFirstGivesTheCause) {
    Hazard("roller", {0, 1, 30});
    Hazard("wall", {0, 1, 30.5f});
    Frames(3);
    RunnerTo({0, 0, 30});
    // The first hit raises the flag from 0 to 1, and a raised flag shuts out the second hazard, so
    // its word "wall" cannot overwrite "roller".
    EXPECT_EQ(touch::flagtouch, 1);
    EXPECT_EQ(touch::reason, "roller");
}

TEST_F(HazardContactTest, HitShowsAPooledEffectAtTheRunnerUnderTheHazard) {
    GameObject* sparks = world.CreateGameObject("Sparks");
    sparks->transform()->SetPosition({4, 4, 22.5f});
    sparks->transform()->SetEulerAngles({0, 90, 0});
    sparks->transform()->SetLocalScale({2, 2, 2});
    sparks->SetActive(false);
    GameObject* hazard = Hazard("hammer", {1, 1, 20});
    hazard->GetComponent<touch>()->touchfx = sparks;
    Frames(2);
    RunnerTo({1, 0.5f, 20});
    ASSERT_EQ(touch::flagtouch, 1);
    engine::Transform* fx = nullptr;
    // The effect is expected among the hazard's direct children; matching the start of the name
    // allows for anything added after it.
    for (engine::Transform* child : hazard->transform()->children())
        if (child->gameObject()->name().starts_with("Sparks")) fx = child;
    ASSERT_NE(fx, nullptr);
    EXPECT_TRUE(fx->gameObject()->activeSelf());
    // The expected y of 1.2 is 0.7 above the runner's 0.5, and z is 22.5 although runner and
    // hazard both stand at 20. Turn and scale are those of the Sparks object, unchanged by the new
    // parent.
    const Vector3 at = fx->position();
    EXPECT_NEAR(at.x, 1, 1e-4f);
    EXPECT_NEAR(at.y, 1.2f, 1e-4f);
    EXPECT_NEAR(at.z, 22.5f, 1e-4f);
    EXPECT_NEAR(fx->eulerAngles().y, 90, 1e-3f);
    EXPECT_NEAR(fx->lossyScale().x, 2, 1e-4f);

    // Without an effect object the hit is still recorded.
    touch::flagtouch = 0;
    Hazard("wall", {-2.5f, 1, 60});
    Frames(2);
    RunnerTo({-2.5f, 0, 60});
    EXPECT_EQ(touch::flagtouch, 1);
    EXPECT_EQ(touch::reason, "wall");
}

TEST_F(HazardContactTest, EnemiesKillANonSlidingRunnerWhateverTheFlagAndKeepTheLastCause) {
    for (const char* enemy : {"Track/WalkingEnemy", "Track/ShelledEnemy"}) {
        Ref<GameObject> e = Spawn(enemy, {0, 0, 40});
        Frames(2);
        // A plain hazard leaves a flag of 1 or 3 alone, but an enemy ends each of 0, 1 and 3 at 1.
        // It writes no cause word, so the old "hammer" survives.
        for (const int before : {0, 1, 3}) {
            touch::flagtouch = before;
            touch::reason = "hammer";  // the runner was revived from a hammer death
            RunnerTo({0, 0, 40});
            EXPECT_EQ(touch::flagtouch, 1) << enemy << " " << before;
            EXPECT_EQ(touch::reason, "hammer");
            RunnerAway();
        }
        EXPECT_TRUE(e) << enemy;  // a contact without sliding leaves the enemy in place
        // The next enemy is spawned at the same place, so this one must be gone first; the frame
        // after the call lets the removal take effect.
        engine::Destroy(e.get());
        Frames(1);
    }
}

TEST_F(HazardContactTest, SlidingSquashesTheWalkingEnemyAndKicksTheShelledOne) {
    // With this static string at "y" the same contact no longer kills: the flag stays 0 and the
    // enemy is the one that suffers.
    Playermove::slideplayer = "y";
    Ref<GameObject> walker = Spawn("Track/WalkingEnemy", {-1.5f, 0, 40});
    Ref<GameObject> shell = Spawn("Track/ShelledEnemy", {1.5f, 0, 40});
    Ref<GameObject> crate = Spawn("Track/Crate", {1.5f, 0, 80});
    Ref<GameObject> otherCrate = Spawn("Track/Crate", {-1.5f, 0, 41});  // the walker is no shell
    Frames(2);
    EXPECT_TRUE(walker->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Walk"));
    EXPECT_TRUE(shell->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Idle"));

    // Taken before RunnerTo, which itself lets time pass. The checks at 0.45 and 0.6 after it
    // enclose a removal about half a second after the contact.
    double touched = Now();
    RunnerTo({-1.5f, 0, 40});
    EXPECT_EQ(touch::flagtouch, 0);
    EXPECT_EQ(walker->transform()->localScale(), (Vector3{1, 0.3f, 1}));
    FramesUntil(touched + 0.45);
    EXPECT_TRUE(walker);
    FramesUntil(touched + 0.6);
    EXPECT_FALSE(walker);

    touched = Now();
    RunnerTo({1.5f, 0, 40});
    EXPECT_EQ(touch::flagtouch, 0);
    auto* body = shell->GetComponent<engine::Rigidbody>();
    EXPECT_EQ(body->velocity, (Vector3{0, 0, 20}));
    // The kick's spin of 45 about y, as the physics step has clamped it.
    EXPECT_EQ(body->angularVelocity, (Vector3{0, body->maxAngularVelocity, 0}));
    EXPECT_TRUE(shell->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Down"));
    // At 20 units per second the shell covers the 40 units to the crate in about 2 s, and the
    // shell itself goes at about 3 s. At 2.9 the first must have happened and the second must not.
    FramesUntil(touched + 2.9);  // flown 40 units ahead, through the crate in its way
    EXPECT_TRUE(shell);
    EXPECT_FALSE(crate);
    EXPECT_TRUE(otherCrate);
    FramesUntil(touched + 3.1);
    EXPECT_FALSE(shell);
}

TEST_F(HazardContactTest, EnemyRowPlacesTemplatesByLaneAtItsSpacingFromTheOrigin) {
    GameObject* rowObject = world.CreateGameObject("Row");
    rowObject->transform()->SetPosition({3, 3, 300});  // not used for the places
    rowObject->transform()->SetEulerAngles({0, 180, 0});
    auto* row = rowObject->AddComponent<enemywithlevel>();
    GameObject* kinds[] = {world.CreateGameObject("A"), world.CreateGameObject("B"),
                           world.CreateGameObject("C")};
    for (GameObject* k : kinds)
        k->SetActive(false);
    row->Enermy = {kinds[0], kinds[1], kinds[2]};
    // Lane 0 is the left one at x -2.5 and lane 1 the middle at 0; the out-of-range 7 is placed on
    // the right at 2.5.
    row->laneEnermy = {0, 1, 7};
    row->lengthBetweenenermy = 20;
    Frames(1);
    // The z is the index times the spacing: 0, 20 and 40 for a spacing of 20.
    const Vector3 expected[] = {{-2.5f, 0, 0}, {0, 0, 20}, {2.5f, 0, 40}};
    for (int i = 0; i < 3; ++i) {
        const auto& objects = world.objects();
        GameObject* copy = nullptr;
        // A copy carries the same name as its template, so the pointer comparison is what keeps
        // the template itself from being found.
        for (const auto& o : objects)
            if (o->name() == kinds[i]->name() && o.get() != kinds[i]) copy = o.get();
        ASSERT_NE(copy, nullptr) << i;
        EXPECT_EQ(copy->transform()->position(), expected[i]) << i;
        // The templates were never turned, so the 180 comes from the row object, whose position is
        // ignored.
        EXPECT_NEAR(copy->transform()->eulerAngles().y, 180, 1e-3);
    }
}

TEST_F(HazardContactTest, EnemyRowWithFewerLanesThanEnemiesPlacesThoseWithALane) {
    auto* row = world.CreateGameObject("Row")->AddComponent<enemywithlevel>();
    GameObject* kind = world.CreateGameObject("Kind");
    kind->SetActive(false);
    // The second enemy has no entry in the lane list: it is reported in the log and left out,
    // while the first is still placed.
    row->Enermy = {kind, kind};
    row->laneEnermy = {1};
    Frames(1);
    EXPECT_TRUE(log.Contains("has 2 enemies but 1 lanes"));
    int copies = 0;
    for (const auto& o : world.objects())
        copies += o->name() == "Kind" && o.get() != kind;
    EXPECT_EQ(copies, 1);
}

TEST_F(HazardContactTest, PassedEnemyGoesASecondAfterTheRunnerIsTenUnitsPast) {
    Ref<GameObject> enemy = world.CreateGameObject("Enemy");
    enemy->transform()->SetPosition({0, 0, 50});
    enemy->AddComponent<enermy>();
    PutRunner({0, 0, 60});  // exactly 10 past: not yet
    // Ninety frames are 1.5 s, longer than the one-second delay, so an enemy whose countdown had
    // begun at exactly 10 would be gone.
    Frames(90);
    EXPECT_TRUE(enemy);
    PutRunner({0, 0, 60.5f});
    const double passed = Now();
    FramesUntil(passed + 0.95);
    EXPECT_TRUE(enemy);
    FramesUntil(passed + 1.05);
    EXPECT_FALSE(enemy);
}

TEST_F(HazardContactTest, FingerBlockFollowsTheFingerAcrossTheTrackAndTheRunnerAlong) {
    auto& input = world.Get<engine::InputSystem>();
    input.SetScreenSize(400, 800);
    GameObject* block = world.CreateGameObject("Block");
    block->transform()->SetPosition({1, 5, 5});
    block->AddComponent<blockbreak>();
    PutRunner({0, 0, 12});
    Frames(1);
    // Even with no finger down, the first frame moves the block from (1, 5, 5) to x 0 and y 0 at
    // the runner's z.
    EXPECT_EQ(block->transform()->position(), (Vector3{0, 0, 12}));
    struct Case {
        float fingerX;
        float x;
    };
    input.FingerDown(0, {0, 100});
    Frames(1);
    // The screen width of 400 maps onto x from -2 to 2, so 100, a quarter of the way, gives -1.
    // The runner's z changes with each case too, which shows that both axes follow in the same
    // frame.
    for (const Case c : {Case{0, -2}, {100, -1}, {200, 0}, {400, 2}}) {
        input.FingerMove(0, {c.fingerX, 100});
        PutRunner({0, 0, 20 + c.fingerX});
        Frames(1);
        EXPECT_EQ(block->transform()->position(), (Vector3{c.x, 0, 20 + c.fingerX})) << c.fingerX;
    }
    input.FingerUp(0, {400, 100});
    Frames(1);
    PutRunner({0, 0, 500});
    Frames(1);
    EXPECT_EQ(block->transform()->position(), (Vector3{2, 0, 500}));  // no finger: it keeps its x
}

}  // namespace
