/*
 * Timers made through the static facade fire while their world is ticked, and the tests count the
 * calls after frames of chosen length. Callbacks capture locals by reference, so the timers must
 * not fire once a test's body is over. Together the tests fix the schedule of repeating timers,
 * cancelling, binding to an object, game against real time, and what happens on bad periods,
 * throwing callbacks and a world that ends before the handle.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <vector>

#include "engine/timer/Timers.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

using testing::WorldTest;

class TimerTest : public WorldTest {};

// Runs a test's code in its Update.
class Driver : public Component {
public:
    void Update() override {
        // The component exists before a test can assign the function, and calling an empty
        // std::function would throw.
        if (onUpdate) onUpdate();
    }
    std::function<void()> onUpdate;
};

TEST_F(TimerTest, OnceFiresOnceIntervalFiresEveryPeriodFromOnePeriodOn) {
    int once = 0, every = 0;
    Timers::Once(0.5, [&] { ++once; });
    Timers::Interval(0.5, [&] { ++every; });
    std::vector<int> onces, everys;
    for (int i = 0; i < 8; ++i) {
        world.Tick(0.25);
        onces.push_back(once);
        everys.push_back(every);
    }
    EXPECT_EQ(onces, (std::vector<int>{0, 1, 1, 1, 1, 1, 1, 1}));
    EXPECT_EQ(everys, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4}));
    // The one-shot timer has left the count after its call; the interval remains.
    EXPECT_EQ(Timers::ActiveCount(), 1);
}

TEST_F(TimerTest, IntervalFiresOncePerElapsedPeriodOnAFixedSchedule) {
    int fired = 0;
    // Calls fall due at 0.1, 0.2, 0.3 and so on, however the frames lie. Were the next one counted
    // from the frame that fired, the call at 0.55 s would push it to 0.65 s and the last frame
    // would miss the one due at 0.6 s.
    Timers::Interval(0.1, [&] { ++fired; });
    const std::vector<std::pair<double, int>> frames = {
        {0.3, 3},   // one long frame spans three periods
        {0.05, 3},  // 0.35
        {0.05, 4},  // 0.4: still on the schedule of the first call
        {0.15, 5},  // 0.55
        {0.05, 6},  // 0.6
    };
    for (const auto& [dt, expected] : frames) {
        world.Tick(dt);
        EXPECT_EQ(fired, expected) << "at " << world.time().time;
    }
}

TEST_F(TimerTest, CancelStopsATimerEvenFromItsOwnCallback) {
    int once = 0, every = 0;
    TimerHandle first = Timers::Once(0.25, [&] { ++once; });
    first.Cancel();
    EXPECT_FALSE(first.IsActive());
    // Declared ahead of its assignment because the callback captures it by reference. That works
    // since no call comes before the first tick, when the handle is already set.
    TimerHandle repeating;
    repeating = Timers::Interval(0.1, [&] {
        if (++every == 2) repeating.Cancel();
    });
    world.Tick(0.3);  // three periods due, the second call cancels
    EXPECT_EQ(every, 2);
    EXPECT_FALSE(repeating.IsActive());
    Frames(4, 0.25);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(every, 2);
    EXPECT_EQ(Timers::ActiveCount(), 0);
    // Cancelling a timer that has already ended has to be accepted.
    repeating.Cancel();
}

TEST_F(TimerTest, TimerBoundToAnObjectEndsWhenTheObjectIsDestroyed) {
    GameObject* o = world.CreateGameObject("Spawner");
    int bound = 0, unbound = 0;
    TimerHandle h = Timers::Interval(0.25, [&] { ++bound; }).BindTo(*o);
    Timers::Interval(0.25, [&] { ++unbound; });
    world.Tick(0.25);
    // Destruction waits for the end of the next frame, so the bound timer still fires in it and
    // reaches 2. The unbound one goes on through the last three frames to 5.
    Destroy(o);
    world.Tick(0.25);  // the object lives until the end of this frame
    EXPECT_EQ(bound, 2);
    EXPECT_FALSE(h.IsActive());
    Frames(3, 0.25);
    EXPECT_EQ(bound, 2);
    EXPECT_EQ(unbound, 5);
}

TEST_F(TimerTest, GameTimersStandStillAtTimeScaleZeroRealOnesDoNot) {
    int game = 0, real = 0, realEvery = 0;
    Timers::Once(0.5, [&] { ++game; });
    Timers::Once(
        0.5, [&] { ++real; }, TimeKind::Real);
    Timers::Interval(
        0.25, [&] { ++realEvery; }, TimeKind::Real);
    world.SetTimeScale(0);
    Frames(2, 0.25);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    EXPECT_EQ(realEvery, 2);
    world.SetTimeScale(1);
    // The frames at scale 0 gave the game timer no credit, so it needs its full 0.5 s from here:
    // two frames of 0.25 s.
    world.Tick(0.25);
    EXPECT_EQ(game, 0);
    world.Tick(0.25);
    EXPECT_EQ(game, 1);
}

TEST_F(TimerTest, TimerMadeDuringAFrameNeverFiresInThatFrame) {
    std::vector<int64_t> fromUpdate, fromCallback;
    const auto frame = [this] { return world.time().frameCount; };
    world.CreateGameObject("Driver")->AddComponent<Driver>()->onUpdate = [&] {
        if (frame() == 1) Timers::Once(0, [&] { fromUpdate.push_back(frame()); });
    };
    Timers::Once(0.25, [&] {
        fromCallback.push_back(frame());
        // Due at once, yet held back to frame 2. Otherwise a callback that makes a new zero-delay
        // timer each time could keep one frame from ever ending.
        Timers::Once(0, [&] { fromCallback.push_back(frame()); });
    });
    Frames(3, 0.25);
    EXPECT_EQ(fromUpdate, (std::vector<int64_t>{2}));
    EXPECT_EQ(fromCallback, (std::vector<int64_t>{1, 2}));
}

TEST_F(TimerTest, BadInputIsLoggedAndGetsItsDefault) {
    int zero = 0, after = 0;
    // The negative period is logged and taken as 0. Such a timer fires once a frame, as no number
    // of periods could be counted out of the elapsed time.
    Timers::Interval(-1, [&] { ++zero; });
    EXPECT_TRUE(log.Contains("Timer: negative period"));
    Timers::Interval(0.25, [] { throw std::runtime_error("tick broke"); });
    Timers::Once(0.5, [&] { ++after; });
    Frames(3, 0.25);
    EXPECT_EQ(zero, 3);  // a period of 0: once a frame
    EXPECT_TRUE(log.Contains("tick broke"));
    EXPECT_EQ(after, 1);
    // Only the zero-period timer is left: the one-shot is done, and the throwing interval was
    // ended by its exception. That exception did not keep the other timers from firing.
    EXPECT_EQ(Timers::ActiveCount(), 1);
}

TEST_F(TimerTest, HandleOutlivingItsWorldIsInactive) {
    int fired = 0;
    TimerHandle h;
    {
        World other;
        // The inner world is the current one here, so the timer belongs to it and ends with it.
        // The later frames tick the fixture's world and leave the count at 1.
        h = Timers::Interval(0.25, [&] { ++fired; });
        other.Tick(0.25);
        EXPECT_TRUE(h.IsActive());
    }
    EXPECT_FALSE(h.IsActive());
    h.Cancel();
    Frames(2, 0.25);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace engine
