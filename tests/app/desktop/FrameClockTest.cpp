// The desktop frames' pace: steps of exactly 1/60 s, as many per drawn frame as the time since the last
// one holds, at most four after a stall with the rest dropped, and one for the first frame.
#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/FrameClock.h"

namespace desktop {
namespace {

// The steps of the first `frames` drawn frames.
std::vector<int> Steps(FrameClock& clock, int frames) {
    std::vector<int> steps;
    for (int i = 0; i < frames; ++i)
        steps.push_back(clock.StepsDue());
    return steps;
}

int Sum(const std::vector<int>& steps) {
    int sum = 0;
    for (const int s : steps)
        sum += s;
    return sum;
}

TEST(FrameClock, ADisplayOfAnyRateRunsTheStepsItsTimeHolds) {
    struct Case {
        double hertz;
        std::vector<int> first;  // the first frames' steps
    };
    for (const Case& c : {Case{30, {1, 2, 2, 2}}, Case{60, {1, 1, 1, 1}}, Case{59, {1, 1, 1, 1}},
                          Case{144, {1, 0, 0, 1, 0, 1, 0, 0, 1, 0}}}) {
        FrameClock clock(FrameClock::Display(c.hertz));
        const std::vector<int> first = Steps(clock, static_cast<int>(c.first.size()));
        EXPECT_EQ(first, c.first) << c.hertz << " Hz";
        // A minute of drawn frames: one step for the first, then the time since it, to the whole step.
        const int frames = static_cast<int>(60 * c.hertz);
        const int steps = Sum(first) + Sum(Steps(clock, frames - static_cast<int>(c.first.size())));
        EXPECT_EQ(steps, 1 + static_cast<int>((frames - 1) * 60 / c.hertz)) << c.hertz << " Hz";
        EXPECT_NEAR(clock.RealSeconds(), 60, 1e-9) << c.hertz << " Hz";
    }
}

TEST(FrameClock, AStallRunsAtMostFourStepsAndDropsTheRest) {
    double now = 0;
    FrameClock clock([&] { return now; });
    EXPECT_EQ(clock.StepsDue(), 1);
    now += 4.5 / 60;  // four and a half steps: all four, the half kept
    EXPECT_EQ(clock.StepsDue(), 4);
    now += 0.5 / 60;
    EXPECT_EQ(clock.StepsDue(), 1);
    now += 1.0;  // a second's stall: four steps and nothing owed after it
    EXPECT_EQ(clock.StepsDue(), FrameClock::kMaxSteps);
    now += 0.9 / 60;
    EXPECT_EQ(clock.StepsDue(), 0);
    now += 0.1 / 60;
    EXPECT_EQ(clock.StepsDue(), 1);
    EXPECT_NEAR(clock.RealSeconds(), 1 + 6.0 / 60, 1e-12);
}

}  // namespace
}  // namespace desktop
