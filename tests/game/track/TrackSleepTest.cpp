// The track asleep away from the runner: what sleeps where, and that what wakes plays on.
#include <gtest/gtest.h>

#include "engine/render/RenderSettings.h"
#include "game/track/TrackSleep.h"
#include "game/track/TrackTestSupport.h"

namespace game::testing {
namespace {

using engine::GameObject;
using engine::Vector3;

// Puts a runner at the origin and a TrackSleep that measures from the runner's transform. The
// tests then move the runner along z and read which pieces are asleep.
class TrackSleepTest : public TrackTest {
protected:
    TrackSleepTest() {
        MakeRunner({0, 0, 0});
        // The fog ends 100 away, so a still piece sleeps from 150 ahead of the runner, any from 150 behind.
        world.CreateGameObject("Environment")->AddComponent<engine::RenderSettings>()->fogEndDistance = 100;
        sleep = world.CreateGameObject("Level")->AddComponent<TrackSleep>();
        sleep->runner = runner->transform();
    }
    void Walk(float z) {
        RunnerTo({0, 0, z});
        Frames(1);  // the look comes in LateUpdate, after the physics step
    }

    TrackSleep* sleep = nullptr;
};

TEST_F(TrackSleepTest, StillPiecesSleepAheadHazardsAndGroundOnlyBehind) {
    GameObject* coin = Spawn("Track/SpinningCoin", {0, 0, 300});
    GameObject* hammer = Spawn("Track/Hammer", {0, 0, 300});
    GameObject* ground = Spawn("Track/Ground", {0, 0, 300});
    GameObject* grass = Spawn("Scenery/Grass", {0, 0, 200});
    Frames(2);
    struct Case {
        float runnerZ;
        bool coin, hammer, ground, grass;  // asleep
    };
    // With the coin at 300 and the grass at 200, a runner at 100 leaves the coin asleep 200 ahead
    // and the grass awake 100 ahead. At 500 coin and hammer are 200 behind and sleep, while the
    // ground sleeps by 600. The last case goes back to 250, where all four must wake again.
    for (const Case& c : {Case{0, true, false, false, true}, Case{100, true, false, false, false},
                          Case{200, false, false, false, false}, Case{400, false, false, false, true},
                          Case{500, true, true, false, true}, Case{600, true, true, true, true},
                          Case{250, false, false, false, false}}) {
        Walk(c.runnerZ);
        EXPECT_EQ(coin->asleep(), c.coin) << "runner at " << c.runnerZ;
        EXPECT_EQ(hammer->asleep(), c.hammer) << "runner at " << c.runnerZ;
        EXPECT_EQ(ground->asleep(), c.ground) << "runner at " << c.runnerZ;
        EXPECT_EQ(grass->asleep(), c.grass) << "runner at " << c.runnerZ;
    }
    EXPECT_FALSE(runner->asleep());
    EXPECT_EQ(sleep->sleepingCount(), 0u);
}

TEST_F(TrackSleepTest, ACoinWokenAheadIsPickedUpAndHasTurnedAsItWouldAwake) {
    GameObject* coin = Spawn("Track/SpinningCoin", {0, 0, 200});
    // The twin is the measure for the sleeping coin: it stays awake throughout, since even with
    // the runner at 150 it is 130 behind, short of the 150 at which it would sleep.
    GameObject* twin = Spawn("Track/SpinningCoin", {0, 0, 20});
    Frames(2);
    ASSERT_TRUE(coin->asleep());
    ASSERT_FALSE(twin->asleep());
    Frames(100);
    Walk(150);
    EXPECT_FALSE(coin->asleep());
    // The twin has turned during the 100 frames that the coin slept through, so equal rotations
    // mean the coin made up the missed time on waking.
    EXPECT_EQ(coin->transform()->rotation(), twin->transform()->rotation());
    RunnerTo(coin->transform()->position());
    // The runner is set down at 150 without crossing the twin at 20, so the one coin counted is
    // the woken one.
    EXPECT_EQ(Playermove::coinplayer, 1);
}

}  // namespace
}  // namespace game::testing
