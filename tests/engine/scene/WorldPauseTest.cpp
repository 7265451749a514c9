// A system that holds the world (as a full-screen ad does) pauses it: nothing of the game runs, the
// game's clocks stand still, and only the holder takes part in the frame, on the device's clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/sequence/Wait.h"
#include "engine/timer/Timers.h"
#include "engine/tween/Tweens.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

using testing::WorldTest;

class Holder : public WorldSystem {
public:
    explicit Holder(World&) {}
    bool PausesWorld() const override { return hold; }
    void SampleInput() override { ++samples; }
    void Advance(const TimeState& time) override {
        ++advances;
        deviceSeconds += time.deviceDeltaTime;
        if (onAdvance) onAdvance();
    }
    bool hold = false;
    int samples = 0, advances = 0;
    double deviceSeconds = 0;
    std::function<void()> onAdvance;
};

class Bystander : public WorldSystem {
public:
    explicit Bystander(World&) {}
    void SampleInput() override { ++samples; }
    void Advance(const TimeState&) override { ++advances; }
    int samples = 0, advances = 0;
};

// Counts its per-frame hooks and, once started, what its game and real-time waits have seen.
class Player : public Component {
public:
    void Start() override {
        StartCoroutine(Wait(WaitForSeconds{0.5f}, "game"));
        StartCoroutine(Wait(WaitForSecondsRealtime{0.5f}, "real"));
        Timers::Once(
            0.5, [this] { fired.push_back("timer"); }, TimeKind::Real);
        Tweens::DelayedCall(0.5f, [this] { fired.push_back("tween"); });
    }
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedUpdates; }
    void LateUpdate() override { ++lateUpdates; }
    template <class W>
    Coroutine Wait(W wait, const char* name) {
        co_await wait;
        fired.push_back(name);
    }
    int updates = 0, fixedUpdates = 0, lateUpdates = 0;
    std::vector<std::string> fired;
};

class WorldPauseTest : public WorldTest {
protected:
    static constexpr double kStep = 0.125;  // exact in binary: the waits of 0.5 s end on a frame

    Holder& holder = world.Get<Holder>();
    Bystander& bystander = world.Get<Bystander>();
};

TEST_F(WorldPauseTest, AHeldWorldRunsOnlyItsHolderAndTheGamesClocksStandStill) {
    Player* player = world.CreateGameObject("Player")->AddComponent<Player>();
    Frames(1, kStep);  // Start: the waits begin, each over 0.5 s later
    const TimeState before = world.time();
    const int updates = player->updates, fixedUpdates = player->fixedUpdates,
              lateUpdates = player->lateUpdates;
    const int samples = bystander.samples, advances = bystander.advances;
    holder.samples = holder.advances = 0;
    holder.deviceSeconds = 0;

    holder.hold = true;
    Frames(16, kStep);  // two seconds, in which every wait would be over
    EXPECT_TRUE(world.paused());
    EXPECT_EQ(player->updates, updates);
    EXPECT_EQ(player->fixedUpdates, fixedUpdates);
    EXPECT_EQ(player->lateUpdates, lateUpdates);
    EXPECT_TRUE(player->fired.empty());
    EXPECT_EQ(bystander.samples, samples);
    EXPECT_EQ(bystander.advances, advances);
    EXPECT_EQ(holder.samples, 16);
    EXPECT_EQ(holder.advances, 16);
    EXPECT_DOUBLE_EQ(holder.deviceSeconds, 2);
    const TimeState& now = world.time();
    EXPECT_EQ(now.time, before.time);
    EXPECT_EQ(now.unscaledTime, before.unscaledTime);
    EXPECT_EQ(now.realtime, before.realtime);
    EXPECT_EQ(now.fixedStepCount, before.fixedStepCount);
    EXPECT_EQ(now.deltaTime, 0);
    EXPECT_EQ(now.frameCount, before.frameCount + 16);
    EXPECT_DOUBLE_EQ(now.deviceTime, before.deviceTime + 2);

    holder.hold = false;
    Frames(1, kStep);
    EXPECT_FALSE(world.paused());
    EXPECT_EQ(player->updates, updates + 1);
    EXPECT_FLOAT_EQ(now.deltaTime, kStep) << "the paused seconds are no long frame";
    EXPECT_EQ(bystander.advances, advances + 1);
    EXPECT_EQ(holder.advances, 17) << "a system that holds no more takes part as any other";
    Frames(2, kStep);
    EXPECT_TRUE(player->fired.empty()) << "the waits go on from where they stood";
    Frames(2, kStep);
    EXPECT_EQ(player->fired.size(), 4u);
}

// The holder's handlers may be game code: what they destroy goes at the end of that paused frame.
TEST_F(WorldPauseTest, WhatAHoldersHandlerDestroysGoesAtTheEndOfThePausedFrame) {
    GameObject* object = world.CreateGameObject("Gone");
    const Ref<GameObject> ref(object);
    holder.hold = true;
    holder.onAdvance = [&] { world.Destroy(object); };
    Frames(1, kStep);
    EXPECT_TRUE(world.paused());
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace engine
