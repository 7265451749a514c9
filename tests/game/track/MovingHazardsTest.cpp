/*
 * Runs hazards frame by frame and checks where they stand, how they spin or travel, and when their
 * sounds and animations start. Most of them react to the runner's z, so a test places the runner,
 * runs a frame or two and then reads a position, a body's velocity or an animator state. One frame
 * is a sixtieth of a second, which ties the frame counts to the speeds: at 10 units per second, 6
 * frames are 1 unit. Some hazards are built bare through With, others are spawned from their
 * templates, whose child names the tests rely on.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/assets/Assets.h"
#include "engine/core/Random.h"
#include "engine/physics/CharacterController.h"
#include "game/track/MovingHazards.h"
#include "game/track/SwingingHazards.h"
#include "game/track/TrackTestSupport.h"
#include "game/track/touch.h"
#include "game/track/volumesouce.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class MovingHazardsTest : public game::testing::TrackTest {
protected:
    template <class T>
    GameObject* With(Vector3 at, bool body = true) {
        GameObject* o = world.CreateGameObject("Hazard");
        o->transform()->SetPosition(at);
        // Without gravity a body keeps its height and the velocity the script gave it, so exact
        // comparisons hold. Scripts that only place their object are tested without a body.
        if (body) o->AddComponent<engine::Rigidbody>()->useGravity = false;
        o->AddComponent<T>();
        return o;
    }
    static Vector3 Spin(GameObject* o) { return o->GetComponent<engine::Rigidbody>()->angularVelocity; }
};

TEST_F(MovingHazardsTest, HammerStaysAtTheSideItIsNearest) {
    // A negative x goes to -3; zero and above go to 3, so the middle counts as the right side.
    for (const auto& [x, side] : {std::pair{-0.5f, -3.0f}, {0.0f, 3.0f}, {1.0f, 3.0f}, {-5.0f, -3.0f}}) {
        GameObject* hammer = With<hammermain>({x, 2, 10}, false);
        Frames(1);
        EXPECT_EQ(hammer->transform()->position(), (Vector3{side, 2, 10})) << x;
        hammer->transform()->SetPosition({side < 0 ? -1.0f : 1.0f, 2, 10});  // pushed: back the next frame
        Frames(1);
        EXPECT_EQ(hammer->transform()->position().x, side);
    }
}

TEST_F(MovingHazardsTest, EveryHammerSpinsTheWayTheLastOneDrew) {
    // The draws the three hammers will make, one each in the order they start.
    engine::Random::InitState(7);
    int last = 0;
    for (int i = 0; i < 3; ++i)
        last = engine::Random::Range(1, 3);
    // The same seed is set again, so the hammers repeat the draws just read. Another draw in
    // between would shift the sequence.
    engine::Random::InitState(7);
    GameObject* hammers[] = {With<hammersc>({-3, 0, 10}), With<hammersc>({3, 0, 20}),
                             With<hammersc>({-3, 0, 30})};
    Frames(2);
    // The direction is shared: a last draw of 1 spins all three at 5 about y, anything else at -5,
    // whatever the first two drew.
    const Vector3 expected = last == 1 ? Vector3{0, 5, 0} : Vector3{0, -5, 0};
    for (GameObject* h : hammers)
        EXPECT_EQ(Spin(h), expected);

    GameObject* spinner = With<xoayquanhno>({0, 1, 40});
    Frames(2);
    EXPECT_EQ(Spin(spinner), (Vector3{20, 0, 0}));
}

TEST_F(MovingHazardsTest, HammerSoundStartsAt185AndStopsAt255) {
    MakeRunner({0, 0, 10});
    Playermove::runffect = 1;
    GameObject* base = world.CreateGameObject("Base");
    base->transform()->SetPosition({0, 0, 10});
    GameObject* arm = world.CreateGameObject("Arm");
    arm->transform()->SetParent(base->transform());
    GameObject* head = world.CreateGameObject("Head");
    // The false makes the head take its local place under the arm instead of keeping its world
    // place.
    head->transform()->SetParent(arm->transform(), false);
    auto* sound = head->AddComponent<engine::AudioSource>();
    sound->playOnAwake = false;
    sound->clip = engine::Assets::Find<engine::AudioClip>("hammer_whoosh");
    head->AddComponent<soundhammer>();
    struct Step {
        float angle;
        bool playing;
    };
    // Armed until 185 or less; then it plays on (no restart) until 255 or more.
    for (const Step s : {Step{200, false},
                         {185.1f, false},
                         {184.9f, true},
                         {120, true},
                         {254.9f, true},
                         {255.1f, false},
                         {230, false},
                         {300, false},
                         {180, true}}) {
        head->transform()->SetLocalEulerAngles({0, 0, s.angle});
        Frames(1);
        // The order of the steps matters, because the script remembers whether it has started. At
        // 120 the sound is already on and runs on; 255.1 stops it and arms it again; 230 and 300
        // are above 185 and stay silent; 180 starts the next one.
        EXPECT_EQ(sound->isPlaying(), s.playing) << s.angle;
    }
    EXPECT_EQ(sound->volume, 1);  // faded by the base, where the runner stands
}

TEST_F(MovingHazardsTest, HammerTemplateSwingsItsHeadThroughBothSoundAngles) {
    MakeRunner({0, 0, 10});
    Playermove::runffect = 1;
    GameObject* hammer = Spawn("Track/Hammer", {-1, 0, 10});
    engine::Transform* head = hammer->transform()->Find("Spinner/Head");
    auto* sound = head->gameObject()->GetComponent<engine::AudioSource>();
    // The starting values lie at the opposite ends, so the first angle read replaces both.
    float low = 360, high = 0;
    int starts = 0;
    bool wasPlaying = false;
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        const float a = head->eulerAngles().z;
        low = std::min(low, a);
        high = std::max(high, a);
        // Only a change from silent to playing counts as a start, so a sound lasting many frames
        // is counted once.
        if (sound->isPlaying() && !wasPlaying) ++starts;
        wasPlaying = sound->isPlaying();
    }
    EXPECT_EQ(hammer->transform()->position().x, -3);
    // The swing has to reach both angles: without 185 the sound would not start, and without 255
    // it would not stop and be ready for the next swing.
    EXPECT_LE(low, 185);
    EXPECT_GE(high, 255);
    EXPECT_GE(starts, 2);  // one swing sound per swing in 3 s of 1.2 s swings
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
}

TEST_F(MovingHazardsTest, PendulumSwingsOneOfItsTwoWaysAndFadesItsSoundByItsBase) {
    MakeRunner({0, 0, 55});
    Playermove::runffect = 1;
    GameObject* pendulum = Spawn("Track/Pendulum", {2, 0, 100});
    GameObject* arm = pendulum->transform()->Find("Arm")->gameObject();
    auto* sound = arm->GetComponent<engine::AudioSource>();
    Frames(2);
    const engine::AnimatorStateInfo state =
        arm->GetComponent<engine::Animator>()->GetCurrentAnimatorStateInfo(0);
    // The pendulum picks one of two animations, so either name is right.
    EXPECT_TRUE(state.IsName("Swing anim") || state.IsName("swing animnew"));
    EXPECT_FLOAT_EQ(sound->volume, 0.3f);  // 45 before the base
    PutRunner({0, 0, 95});
    Frames(1);
    EXPECT_FLOAT_EQ(sound->volume, 1);
    volumesouce::volumesound = -1;
    Frames(1);
    EXPECT_FLOAT_EQ(sound->volume, 0);
    // It was spawned at x 2 and has moved itself to the middle.
    EXPECT_EQ(pendulum->transform()->position().x, 0);
}

TEST_F(MovingHazardsTest, RisingWallMovesBetweenItsPlaceAndOneAndAHalfAboveWithHalfSecondHolds) {
    GameObject* wall = With<wallupdown>({1.5f, 1, 30});
    Frames(1);
    // The wall begins at the top: its first frame lifts it from y 1 to 1 + 1.5 = 2.5.
    EXPECT_EQ(wall->transform()->position(), (Vector3{0, 2.5f, 30}));
    // Held at the top for half a second, then down at 2 units per second.
    FramesUntil(0.45);
    EXPECT_FLOAT_EQ(wall->transform()->position().y, 2.5f);
    FramesUntil(0.9);
    // After the hold of 0.5 s it has been falling for 0.4 s at 2 units per second, so y is about
    // 1.7. The tolerance covers the few frames by which the start of the fall may be off.
    EXPECT_NEAR(wall->transform()->position().y, 2.5f - 2 * (0.9f - 0.5f), 0.1f);
    float low = 10, high = -10;
    // The way down takes 1.5 / 2 = 0.75 s after the hold, so the wall first reaches the bottom at
    // about 1.25 s. Sampling from 1.5 to 6 s then has to see both ends again and no overshoot.
    FramesUntil(1.5);
    while (Now() < 6) {
        Frames(1);
        low = std::min(low, wall->transform()->position().y);
        high = std::max(high, wall->transform()->position().y);
    }
    EXPECT_NEAR(low, 1, 0.05f);
    EXPECT_NEAR(high, 2.5f, 0.05f);
}

TEST_F(MovingHazardsTest, WallPlacementsAndPendulumPlacement) {
    struct Case {
        float x;
        float placed;
        float turned;
    };
    // Here an x of 0 goes to the left side, unlike the hammer, which takes it to the right. A wall
    // on the right is also turned by 180.
    for (const Case c : {Case{0, -3, 0}, {-1, -3, 0}, {0.5f, 3, 180}}) {
        GameObject* wall = With<resetwall2>({c.x, 0, 5}, false);
        Frames(1);
        EXPECT_EQ(wall->transform()->position().x, c.placed) << c.x;
        EXPECT_NEAR(wall->transform()->eulerAngles().y, c.turned, 1e-3) << c.x;
    }
    GameObject* middle = With<resetwall1>({2, 0, 5}, false);
    GameObject* pendulum = With<resetconlac>({-2, 4, 5}, false);
    Frames(1);
    EXPECT_EQ(middle->transform()->position(), (Vector3{0, 0, 5}));
    EXPECT_EQ(pendulum->transform()->position(), (Vector3{0, 4, 5}));
    const float facing = pendulum->transform()->eulerAngles().y;
    // The pendulum may face either way, so 0 and 180 both pass.
    EXPECT_TRUE(std::abs(facing) < 1e-3f || std::abs(facing - 180) < 1e-3f) << facing;
}

TEST_F(MovingHazardsTest, RollingBarRollsOnlyWhileTheRunnerIsWithin20BeforeAnd5Past) {
    Playermove::speedstart = 10;
    // The ground is one unit thick around y -0.5, so its top is at 0, where the bar rolls.
    Body("Ground", "Untagged", {0, -0.5f, 50}, {9, 1, 200});
    GameObject* bar = Spawn("Track/RollingBar", {-1, 0, 50})->transform()->Find("Bar")->gameObject();
    struct Case {
        float runnerZ;
        bool rolls;
    };
    // Rolling moves the bar away from a runner who is past it, so the cases past it keep a margin.
    for (const Case c : {Case{30, false}, {31, true}, {53, true}, {55, false}, {80, false}}) {
        const float barZ = bar->transform()->position().z;
        // With the bar at 50, a runner at 30 is exactly 20 before it and one at 55 exactly 5 past
        // it; both limits are outside the rolling range.
        PutRunner({0, 0, c.runnerZ + (barZ - 50)});  // distances relative to the bar where it stands now
        // In the case of 53 the runner starts 3 past the bar. These two frames and the six
        // measured ones roll it about 1.33 further, so it ends 4.33 past, still within 5.
        Frames(2);
        const float before = bar->transform()->position().z;
        Frames(6);
        const float moved = before - bar->transform()->position().z;
        if (c.rolls) {
            // The bar rolls towards lower z at speedstart: 10 units per second over 6 frames is 1
            // unit.
            EXPECT_NEAR(moved, 10.0f * 6 / 60, 0.02f) << c.runnerZ;
            EXPECT_EQ(Spin(bar), (Vector3{-30, 0, 0}));
        } else {
            EXPECT_EQ(moved, 0) << c.runnerZ;
            EXPECT_EQ(Spin(bar), Vector3::zero());
        }
    }
    // Spawned at x -1, the bar has settled at -2.
    EXPECT_EQ(bar->transform()->position().x, -2);
    EXPECT_NEAR(bar->transform()->position().y, 0.6f, 0.05f);  // rolling on the ground, about its own axis
}

// A bar placed in a side lane rolls over a runner standing in that lane and past one in the middle lane
// (the runner's box is one unit wide, as the runner's own).
TEST_F(MovingHazardsTest, RollingBarHitsOnlyTheRunnerInItsLane) {
    struct Case {
        float barX, runnerX;
        bool hit;
    };
    for (const Case c : {Case{-2.5f, -2.5f, true}, {-2.5f, 0, false}, {2.5f, 2.5f, true}, {2.5f, 0, false}}) {
        // A hit leaves the flag at 1, which would make the next case look like a hit as well.
        touch::flagtouch = 0;
        Playermove::speedstart = 10;
        GameObject* ground = Body("Ground", "Untagged", {0, -0.5f, 50}, {9, 1, 200});
        GameObject* level = Spawn("Track/RollingBar", {c.barX, 0, 60});
        MakeRunner({c.runnerX, 0, 50});
        // One unit wide, a runner at x 0 reaches from -0.5 to 0.5, and the bar beside it has to
        // stay clear of that.
        runner->GetComponent<engine::BoxCollider>()->size = {1, 1.7f, 1};
        // In 1.5 s at 10 units per second the bar can travel 15 units, from z 60 to about 45,
        // which takes it right through the runner's place at 50.
        Frames(90);  // the bar rolls from 10 before the runner to past it
        EXPECT_EQ(touch::flagtouch == 1, c.hit) << "bar at x " << c.barX << ", runner at x " << c.runnerX;
        // Everything is removed between cases; a bar or runner left behind could touch those of
        // the next one.
        for (GameObject* o : {ground, level, runner})
            world.Destroy(o);
        Frames(1);
    }
}

TEST_F(MovingHazardsTest, ScoreGatesCountEachRollingBarThatPasses) {
    GameObject* plain = Body("Gate", "Untagged", {0, 1, 10}, {9, 2, 1}, true);
    plain->AddComponent<bar>();
    GameObject* sounding =
        Spawn("Track/RollingBar", {0, 0, 200})->transform()->Find("ScoreGate")->gameObject();
    volumesouce::volumesound = -1;  // the gate's sound ignores the switch
    Frames(2);
    GameObject* rolling = Body("Roller", "bar", {0, 1, 30});
    Body("Other", "Trap", {0, 1, 10});
    // The roller is made well away from the gate and then moved into it, so that it enters as a
    // passing bar would.
    rolling->transform()->SetPosition({0, 1, 10});
    Frames(3);
    // Two bodies stand in the gate, but the one tagged "Trap" adds nothing, and the roller counts
    // once although it stays for three frames.
    EXPECT_EQ(Playermove::coinplayer, 1);
    rolling->transform()->SetPosition(sounding->transform()->position() + Vector3{0, 1, 0});
    Frames(3);
    EXPECT_EQ(Playermove::coinplayer, 2);
    EXPECT_TRUE(sounding->GetComponent<engine::AudioSource>()->isPlaying());
}

TEST_F(MovingHazardsTest, SpikesRiseOnceTheRunnerIsWithinFiveBefore) {
    GameObject* spikes = Spawn("Track/Spikes", {0, 0, 40});
    auto* animator = spikes->GetComponent<engine::Animator>();
    struct Case {
        float runnerZ;
        const char* state;
    };
    // The spikes stand at 40, so 35 is exactly 5 before and still idle, while 35.1 is 4.9 before
    // and raises them. They stay up for a runner 20 past and go back to idle when the runner
    // returns to 0.
    for (const Case c :
         {Case{20, "Idle"}, {35, "Idle"}, {35.1f, "SpikeAnim"}, {60, "SpikeAnim"}, {0, "Idle"}}) {
        PutRunner({0, 0, c.runnerZ});
        Frames(2);
        EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName(c.state)) << c.runnerZ;
    }
    PutRunner({0, 0, 38});
    Frames(30);
    EXPECT_NEAR(spikes->transform()->Find("Blades")->localPosition().y, 0, 1e-4f);  // raised and held
}

TEST_F(MovingHazardsTest, SpikesSideStepTurnsAtItsEnds) {
    GameObject* spikes = With<chocrachocvao>({1, 0, 40});
    auto* side = spikes->GetComponent<chocrachocvao>();
    auto* body = spikes->GetComponent<engine::Rigidbody>();
    // This frame lets the script take x 1 as its start, from which len measures the distance.
    Frames(1);
    side->len(0);  // at the start: hold, then move left
    EXPECT_EQ(body->velocity, Vector3::zero());
    // The turn comes after a hold of half a second, so the velocity is read just after that.
    FramesUntil(Now() + 0.55);
    EXPECT_EQ(body->velocity, (Vector3{-2, 0, 0}));
    spikes->transform()->SetPosition({0.2f, 0, 40});  // between the ends: on at the shared speed
    side->len(0);
    EXPECT_EQ(body->velocity, (Vector3{-2, 0, 0}));
    spikes->transform()->SetPosition({-0.6f, 0, 40});  // 1.6 left of the start: hold, then back right
    // Cleared so that the velocity of 2 found later must come from the turn at this end.
    body->velocity = Vector3::zero();
    side->len(0);
    FramesUntil(Now() + 0.55);
    EXPECT_EQ(body->velocity, (Vector3{2, 0, 0}));
}

TEST_F(MovingHazardsTest, HintArrowShowsBetween20And10BeforeAndSlidesBackAndForth) {
    GameObject* arrowObject = Spawn("Track/HintArrow", {0, 2, 50});
    GameObject* sprite = arrowObject->transform()->Find("Sprite")->gameObject();
    // The arrow stands at 50. A runner at 30 is exactly 20 before it and one at 40 exactly 10, and
    // both limits hide it.
    for (const auto& [z, shown] : {std::pair{30.0f, false}, {30.5f, true}, {39.5f, true}, {40.0f, false}}) {
        PutRunner({0, 0, z});
        Frames(2);
        EXPECT_EQ(sprite->activeSelf(), shown) << z;
    }
    // Left at 5 units per second; put back in the frame it gets more than 5 away, and slides again.
    PutRunner({0, 0, 35});
    // The arrow has been sliding while the cases above showed it, so it is put back before its
    // path is followed.
    arrowObject->transform()->SetPosition({0, 2, 50});
    float furthest = 0;
    bool jumpedBack = false;
    float previous = 0;
    // A slide of 5 units at 5 units per second takes about 1 s, so the 2.5 s of these frames
    // include a return.
    for (int i = 0; i < 150; ++i) {
        Frames(1);
        const float x = arrowObject->transform()->position().x;
        furthest = std::min(furthest, x);
        // One frame of sliding changes x by about 0.08, so a rise of more than 1 can only be the
        // arrow being put back.
        jumpedBack |= x > previous + 1;
        previous = x;
    }
    EXPECT_TRUE(jumpedBack);
    EXPECT_NEAR(furthest, -5, 0.05f);

    arrowObject->GetComponent<arrow>()->huong = 4;  // shown, but it does not move
    // The speed left over from sliding is cleared, so any movement in the next 30 frames would
    // have to come from the script.
    arrowObject->GetComponent<engine::Rigidbody>()->velocity = Vector3::zero();
    arrowObject->transform()->SetPosition({0, 2, 50});
    Frames(30);
    EXPECT_TRUE(sprite->activeSelf());
    EXPECT_EQ(arrowObject->transform()->position(), (Vector3{0, 2, 50}));
}

}  // namespace
