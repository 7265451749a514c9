// The desktop frames' clock: a scripted run steps by exactly 1/60 s whatever the real time, a person's run
// by the real time since the last frame, and the first frame of either by 1/60 s.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/desktop/FrameClock.h"

namespace desktop {
namespace {

constexpr double kFrame = 1.0 / 60;
constexpr auto kPause = std::chrono::milliseconds(40);

TEST(FrameClock, FixedStepsIgnoreTheRealTime) {
    FrameClock clock(true);
    for (int frame = 1; frame <= 3; ++frame) {
        std::this_thread::sleep_for(kPause);
        EXPECT_DOUBLE_EQ(clock.NextStep(), kFrame) << "frame " << frame;
    }
    EXPECT_DOUBLE_EQ(clock.Elapsed(90), 1.5);
    EXPECT_GE(clock.RealSeconds(), 0.12);
}

TEST(FrameClock, RealStepsAreTheTimeSinceTheLastFrameAfterAFirstOfOneFrame) {
    FrameClock clock(false);
    std::this_thread::sleep_for(kPause);
    EXPECT_DOUBLE_EQ(clock.NextStep(), kFrame);
    std::this_thread::sleep_for(kPause);
    EXPECT_GE(clock.NextStep(), 0.04);
    // The frame count does not matter: the elapsed time is the real one.
    EXPECT_GE(clock.Elapsed(1), 0.08);
}

}  // namespace
}  // namespace desktop
