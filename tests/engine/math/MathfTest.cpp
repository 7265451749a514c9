/*
 * Checks the Mathf helpers for comparison, interpolation, stepping, rounding, wrapping, angles and
 * damping, and what a Vector3 does with a bad component index. The cases lean towards edges: equal
 * ends, zero, halves, negative input and angles across the 0/360 seam. Most helpers are called
 * with plain values, but SmoothDamp carries its velocity from one call to the next, so its test
 * plays out a run of frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

// The allowed difference is about a millionth of the larger value, with a floor of eight Epsilon
// near zero. The bound itself is excluded, so seven Epsilon pass and eight fail.
TEST(Mathf, ApproximatelyScalesWithMagnitudeAndFloorsNearZero) {
    struct Case {
        float a, b;
        bool equal;
    };
    const Case cases[] = {
        {1.0f, 1.0f + 1e-6f, true},   // one ulp-ish step inside a millionth
        {1.0f, 1.0f + 2e-6f, false},  // just outside
        {1e6f, 1e6f + 1.0f, true},    // the tolerance grows with size
        {1e6f, 1e6f + 2.0f, false},
        {0.0f, Mathf::Epsilon * 7.0f, true},  // near zero only a few denormals count
        {0.0f, Mathf::Epsilon * 8.0f, false},
        {0.0f, 1e-30f, false},
        {-1.0f, 1.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.equal) << c.a << " vs " << c.b;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.equal) << c.b << " vs " << c.a;
    }
}

TEST(Mathf, InterpolationClampsWhereNamedAndSurvivesEqualEnds) {
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_FLOAT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // A range may run downwards: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 3.5f), 0.25f);
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // Equal ends would divide zero by zero, so 0 is returned, even for a value outside the range
    // as in the next check.
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 3.0f), 0.0f);  // not NaN
    EXPECT_EQ(Mathf::InverseLerp(3.0f, 3.0f, 7.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The curve is 3t² - 2t³: at t = 0.25 that is 0.1875 - 0.03125 = 0.15625, times 10.
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f);
    EXPECT_FLOAT_EQ(Mathf::SmoothStep(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(Mathf::Clamp(5, 0, 3), 3);
    EXPECT_EQ(Mathf::Clamp(-5, 0, 3), 0);
    EXPECT_FLOAT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
}

TEST(Mathf, MoveTowardsLandsOnTargetInsteadOfOvershooting) {
    // Compared exactly, because a step that could pass the target must return the target itself.
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 5.0f), 1.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -1.0f, 5.0f), -1.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, 3.0f), 3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, -10.0f, 3.0f), -3.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowards(0.0f, 10.0f, -3.0f), -3.0f);  // negative steps move away
}

TEST(Mathf, SignOfZeroIsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-1e-30f), -1.0f);
}

// An exact half goes to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Floor differs from a
// plain cast for negatives: -2.4 gives -3, where a cast gives -2.
TEST(Mathf, RoundingSendsHalvesToEvenAndFloorsTowardsMinusInfinity) {
    struct Case {
        float v;
        int round, floor, ceil;
    };
    const Case cases[] = {
        {2.5f, 2, 2, 3},   {3.5f, 4, 3, 4}, {-2.5f, -2, -3, -2},
        {-0.5f, 0, -1, 0}, {2.6f, 3, 2, 3}, {-2.4f, -2, -3, -2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::RoundToInt(c.v), c.round) << c.v;
        EXPECT_EQ(Mathf::FloorToInt(c.v), c.floor) << c.v;
        EXPECT_EQ(Mathf::CeilToInt(c.v), c.ceil) << c.v;
    }
}

TEST(Mathf, RepeatAndPingPongWrapNegativeInput) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
    // The result lies in 0 up to the length, so -1 becomes -1 + 3 = 2. The sign of std::fmod would
    // follow the input and give -1.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-3.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.0f, 3.0f), 1.0f);
    // The value climbs to 3 and comes back, repeating every 6: 4 is one past the top and gives 2,
    // and 7 is one into the next round and gives 1.
    EXPECT_FLOAT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(7.0f, 3.0f), 1.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(-1.0f, 3.0f), 1.0f);
}

// The difference is wrapped into the range above -180 up to and including 180. So 181 becomes
// -179, while half a turn either way gives +180. From 45 to -405 is -450, which wraps to -90.
TEST(Mathf, AngleHelpersTakeTheShortWayRound) {
    struct Case {
        float current, target, delta;
    };
    const Case cases[] = {
        {350.0f, 10.0f, 20.0f},  {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f},  {0.0f, -180.0f, 180.0f},
        {0.0f, 181.0f, -179.0f}, {720.0f, 0.0f, 0.0f},    {-90.0f, 90.0f, 180.0f}, {45.0f, -405.0f, -90.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Mathf::DeltaAngle(c.current, c.target), c.delta, 1e-4f)
            << c.current << " -> " << c.target;
    }
    // The result is not wrapped back: 350 plus half of 20 is 360. In the next line t is clamped to
    // 1, which gives 370.
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 2.0f), 370.0f);
    EXPECT_FLOAT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // Once within reach the result is the target as given, not a wrapped equivalent of it.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 25.0f), 10.0f);
}

TEST(Mathf, SmoothDampSettlesOnTargetWithoutOvershoot) {
    const float dt = 1.0f / 60.0f;
    float x = 0.0f;
    float velocity = 0.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 120; ++frame) {
        // Both x and velocity must be fed back every frame, since the velocity is updated in place
        // and shapes the next step.
        x = Mathf::SmoothDamp(x, 10.0f, velocity, 0.3f, Mathf::Infinity, dt);
        highest = Mathf::Max(highest, x);
    }
    // The peak over all 120 frames is checked, because the final value alone would hide an
    // overshoot that had settled again.
    EXPECT_LE(highest, 10.0f);
    EXPECT_NEAR(x, 10.0f, 0.05f);

    // A speed cap of 2 units per second keeps a second's travel near 2.
    float capped = 0.0f;
    float cappedVelocity = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        capped = Mathf::SmoothDamp(capped, 10.0f, cappedVelocity, 0.3f, 2.0f, dt);
    }
    // Sixty frames make one second. The range leaves room for the time taken to build up speed.
    EXPECT_GT(capped, 1.5f);
    EXPECT_LT(capped, 2.5f);

    // No time passing, no movement.
    float stillVelocity = 0.0f;
    EXPECT_EQ(Mathf::SmoothDamp(3.0f, 10.0f, stillVelocity, 0.3f, Mathf::Infinity, 0.0f), 3.0f);
    // Dividing by a zero time step could make the velocity NaN, and that would fail this
    // comparison.
    EXPECT_EQ(stillVelocity, 0.0f);
}

TEST(Mathf, OutOfRangeComponentLogsAndReadsZeroWithoutTouchingTheVector) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    Vector3 v(1.0f, 2.0f, 3.0f);
    // Reading and writing share the index operator, so the write to 3 and the read from -1 each
    // log one error.
    v[3] = 9.0f;
    const float read = v[-1];
    // The sink refers to the local list, so it is removed before any check that could leave the
    // test early.
    Log::Reset();
    EXPECT_EQ(read, 0.0f);
    EXPECT_EQ(v.x, 1.0f);
    EXPECT_EQ(v.y, 2.0f);
    EXPECT_EQ(v.z, 3.0f);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "Vector3 component index 3 is out of range; reading 0, ignoring writes");
    EXPECT_EQ(v[2], 3.0f);
}

}  // namespace
}  // namespace engine
