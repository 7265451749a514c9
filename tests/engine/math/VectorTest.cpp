/*
 * Checks the two- and three-component vectors: approximate equality, degenerate inputs and the
 * geometric helpers. Many expectations go through operator==, which accepts a difference shorter
 * than about 1e-5, so the first test pins that threshold and the later ones lean on it. Where a
 * result must be exact, such as arriving on a target or normalizing a tiny vector to zero, single
 * floats or squared lengths are compared with EXPECT_EQ instead.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathTestSupport.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
namespace {

TEST(Vector, EqualityIsBySquaredLengthOfDifferenceAtOneInTenBillion) {
    // 1e-5 squared rounds to 9.99999944e-11 in float; the comparison is strict.
    static_assert(Vector3::kEpsilon * Vector3::kEpsilon == 9.99999944e-11f);
    EXPECT_TRUE(Vector3(0.99999e-5f, 0.0f, 0.0f) == Vector3::zero());
    EXPECT_FALSE(Vector3(1.00001e-5f, 0.0f, 0.0f) == Vector3::zero());
    EXPECT_TRUE(Vector3(1.00001e-5f, 0.0f, 0.0f) != Vector3::zero());
    // Euclidean, not per component: each component is well inside 1e-5, together they are not.
    EXPECT_TRUE(Vector3(7.07e-6f, 7.07e-6f, 0.0f) == Vector3::zero());
    // Two components of 7.08e-6 give a squared length of 1.0025e-10, just over the limit, while
    // 7.07e-6 gives 9.997e-11, just under it. Three of 6e-6 give 1.08e-10.
    EXPECT_FALSE(Vector3(7.08e-6f, 7.08e-6f, 0.0f) == Vector3::zero());
    EXPECT_FALSE(Vector3(6e-6f, 6e-6f, 6e-6f) == Vector3::zero());
    EXPECT_TRUE(Vector2(0.0f, 0.99999e-5f) == Vector2::zero());
    EXPECT_FALSE(Vector2(0.0f, 1.00001e-5f) == Vector2::zero());
    // Away from zero the same absolute threshold applies.
    EXPECT_TRUE(Vector3(100.0f, 5.0f, -3.0f) == Vector3(100.0f, 5.000008f, -3.0f));
    // A gap of 2e-5 fails although it is only four millionths of the value 5, because the
    // threshold doesn't grow with the operands.
    EXPECT_FALSE(Vector3(100.0f, 5.0f, -3.0f) == Vector3(100.0f, 5.00002f, -3.0f));
}

TEST(Vector, NormalizedGivesZeroForTinyVectorsAndUnitLengthOtherwise) {
    // The squared length is checked because == would also accept the unchanged input as zero:
    // 0.9e-5 is already within its threshold.
    EXPECT_EQ(Vector3(0.9e-5f, 0.0f, 0.0f).normalized().sqrMagnitude(), 0.0f);
    EXPECT_EQ(Vector3::zero().normalized().sqrMagnitude(), 0.0f);  // not NaN
    // Just above the cutoff the result is a full unit vector, with no gradual fade between the
    // two.
    EXPECT_TRUE(Vector3(1.1e-5f, 0.0f, 0.0f).normalized() == Vector3::right());
    EXPECT_TRUE(Vector3(3.0f, 0.0f, -4.0f).normalized() == Vector3(0.6f, 0.0f, -0.8f));
    EXPECT_EQ(Vector2(0.0f, 0.9e-5f).normalized().sqrMagnitude(), 0.0f);
    EXPECT_TRUE(Vector2(0.0f, -1.1e-5f).normalized() == Vector2::down());

    Vector3 v(0.0f, 2.0f, 0.0f);
    v.Normalize();
    EXPECT_TRUE(v == Vector3::up());
}

TEST(Vector, AngleIsInDegreesAndSafeForZeroAndParallelVectors) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3(1.0f, 0.0f, 0.0f), Vector3(1.0f, 1.0f, 0.0f)), 45.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::forward(), Vector3::back()), 180.0f);
    // A zero vector has no direction, and the angle is then defined as 0.
    EXPECT_EQ(Vector3::Angle(Vector3::zero(), Vector3::up()), 0.0f);
    // Rounding can push the cosine of parallel vectors past 1; that must still read 0, not NaN.
    for (Vector3 v : {Vector3(0.1f, 0.2f, 0.3f), Vector3(-7.3f, 1e-3f, 12.9f),
                      Vector3(8.65114594f, -9.99771214f, -7.43751097f)}) {
        // The arc cosine is very steep near 1: a single float step below it already reads as about
        // 0.02 degrees, hence the wide tolerance.
        EXPECT_NEAR(Vector3::Angle(v, v * 3.0f), 0.0f, 0.05f) << testing::PrintToString(v);
        EXPECT_NEAR(Vector3::Angle(v, -v), 180.0f, 0.05f) << testing::PrintToString(v);
    }
    // The sign is positive when the cross product of the first two vectors points along the third.
    // Forward cross right is up, so this order gives +90 and the swapped one -90.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward(), Vector3::right(), Vector3::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::right(), Vector3::forward(), Vector3::up()), -90.0f);

    EXPECT_FLOAT_EQ(Vector2::Angle(Vector2::right(), Vector2(-1.0f, 1.0f)), 135.0f);
    // In two dimensions, counterclockwise, from right towards up, is positive.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right(), Vector2::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up(), Vector2::right()), -90.0f);
    EXPECT_EQ(Vector2::Angle(Vector2::zero(), Vector2::zero()), 0.0f);
}

TEST(Vector, MoveTowardsStopsExactlyOnTheTarget) {
    const Vector3 target(3.0f, 4.0f, 0.0f);
    // The target is 5 away, so a limit of 10 passes it and the limit of 5 below just meets it.
    // Both must give the target's own components, not a sum that rounding could leave slightly
    // off.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), target, 10.0f).x, 3.0f);
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), target, 5.0f).y, 4.0f);
    EXPECT_TRUE(Vector3::MoveTowards(Vector3::zero(), target, 1.0f) == Vector3(0.6f, 0.8f, 0.0f));
    // A negative limit moves away from the target by that distance.
    EXPECT_TRUE(Vector3::MoveTowards(Vector3::zero(), target, -1.0f) == Vector3(-0.6f, -0.8f, 0.0f));
    EXPECT_TRUE(Vector3::MoveTowards(target, target, 0.0f) == target);  // no division by a zero distance

    Vector3 walker = Vector3::zero();
    // Five steps of 1 cover the distance; the two extra ones absorb any rounding remainder and
    // show that the walker stays put once there.
    for (int step = 0; step < 7; ++step)
        walker = Vector3::MoveTowards(walker, target, 1.0f);
    EXPECT_EQ(walker.x, target.x);
    EXPECT_EQ(walker.y, target.y);

    EXPECT_TRUE(Vector2::MoveTowards(Vector2::zero(), Vector2(0.0f, 2.0f), 0.5f) == Vector2(0.0f, 0.5f));
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero(), Vector2(0.0f, 2.0f), 3.0f).y, 2.0f);
}

TEST(Vector, LerpClampsWhileLerpUnclampedExtrapolates) {
    const Vector3 a(1.0f, 2.0f, 3.0f);
    const Vector3 b(3.0f, 2.0f, -1.0f);
    EXPECT_TRUE(Vector3::Lerp(a, b, 0.25f) == Vector3(1.5f, 2.0f, 2.0f));
    EXPECT_TRUE(Vector3::Lerp(a, b, 2.0f) == b);
    EXPECT_TRUE(Vector3::Lerp(a, b, -1.0f) == a);
    // a + 2 * (b - a) gives x = 1 + 2 * 2 = 5 and z = 3 + 2 * -4 = -5.
    EXPECT_TRUE(Vector3::LerpUnclamped(a, b, 2.0f) == Vector3(5.0f, 2.0f, -5.0f));
    EXPECT_TRUE(Vector2::Lerp(Vector2::zero(), Vector2::one(), 3.0f) == Vector2::one());
    EXPECT_TRUE(Vector2::LerpUnclamped(Vector2::zero(), Vector2::one(), -1.0f) == -Vector2::one());
}

TEST(Vector, ProjectionsSplitAVectorIntoAlongAndAcross) {
    const Vector3 v(2.0f, 3.0f, -1.0f);
    const Vector3 normal(0.0f, 5.0f, 0.0f);  // deliberately not unit length
    // Projection has to divide by the normal's squared length: the dot is 15, 15 / 25 = 0.6, and
    // 0.6 * 5 = 3.
    EXPECT_TRUE(Vector3::Project(v, normal) == Vector3(0.0f, 3.0f, 0.0f));
    EXPECT_TRUE(Vector3::ProjectOnPlane(v, normal) == Vector3(2.0f, 0.0f, -1.0f));
    EXPECT_TRUE(Vector3::Project(v, normal) + Vector3::ProjectOnPlane(v, normal) == v);
    const Vector3 slanted(1.0f, 1.0f, 1.0f);
    // What is left after removing the part along the normal must be perpendicular to it. Here the
    // dot is 4, so 4/3 comes off each component, leaving about (0.667, 1.667, -2.333), which sums
    // to 0.
    EXPECT_NEAR(Vector3::Dot(Vector3::ProjectOnPlane(v, slanted), slanted), 0.0f, 1e-6f);
    // Degenerate normals: nothing along, everything across.
    EXPECT_TRUE(Vector3::Project(v, Vector3::zero()) == Vector3::zero());
    EXPECT_TRUE(Vector3::ProjectOnPlane(v, Vector3::zero()) == v);

    EXPECT_TRUE(Vector3::Reflect(Vector3(1.0f, -1.0f, 0.0f), Vector3::up()) == Vector3(1.0f, 1.0f, 0.0f));
    EXPECT_TRUE(Vector2::Reflect(Vector2(1.0f, -2.0f), Vector2::up()) == Vector2(1.0f, 2.0f));
    // The perpendicular is a quarter turn counterclockwise.
    EXPECT_TRUE(Vector2::Perpendicular(Vector2::right()) == Vector2::up());
}

TEST(Vector, CrossFollowsRightUpForward) {
    // Taking the axes in the cyclic order right, up, forward, each pair gives the third. Swapping
    // the operands flips the result, as the last check shows.
    EXPECT_TRUE(Vector3::Cross(Vector3::right(), Vector3::up()) == Vector3::forward());
    EXPECT_TRUE(Vector3::Cross(Vector3::up(), Vector3::forward()) == Vector3::right());
    EXPECT_TRUE(Vector3::Cross(Vector3::forward(), Vector3::right()) == Vector3::up());
    EXPECT_TRUE(Vector3::Cross(Vector3::up(), Vector3::right()) == Vector3::back());
}

TEST(Vector, ClampMagnitudeShortensOnlyLongVectors) {
    // The length is 10, so the vector is halved. The next one is 0.5 long, already under the
    // limit, and must not be stretched to it.
    EXPECT_TRUE(Vector3::ClampMagnitude(Vector3(0.0f, 6.0f, 8.0f), 5.0f) == Vector3(0.0f, 3.0f, 4.0f));
    EXPECT_TRUE(Vector3::ClampMagnitude(Vector3(0.0f, 0.3f, 0.4f), 5.0f) == Vector3(0.0f, 0.3f, 0.4f));
    EXPECT_TRUE(Vector2::ClampMagnitude(Vector2(-6.0f, 8.0f), 1.0f) == Vector2(-0.6f, 0.8f));
}

TEST(Vector, ComponentWiseHelpersAndConversions) {
    EXPECT_TRUE(Vector3::Scale(Vector3(1.0f, 2.0f, 3.0f), Vector3(-1.0f, 0.5f, 2.0f)) ==
                Vector3(-1.0f, 1.0f, 6.0f));
    EXPECT_TRUE(Vector3::Min(Vector3(1.0f, 5.0f, -2.0f), Vector3(2.0f, 4.0f, -3.0f)) ==
                Vector3(1.0f, 4.0f, -3.0f));
    EXPECT_TRUE(Vector3::Max(Vector3(1.0f, 5.0f, -2.0f), Vector3(2.0f, 4.0f, -3.0f)) ==
                Vector3(2.0f, 5.0f, -2.0f));
    EXPECT_TRUE(Vector2::Scale(Vector2(2.0f, 3.0f), Vector2(4.0f, -1.0f)) == Vector2(8.0f, -3.0f));
    EXPECT_FLOAT_EQ(Vector3::Distance(Vector3(1.0f, 1.0f, 1.0f), Vector3(1.0f, 4.0f, 5.0f)), 5.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance(Vector2(1.0f, 1.0f), Vector2(4.0f, 5.0f)), 5.0f);

    // Widening fills z with 0 unless a value is given, and narrowing drops z.
    EXPECT_TRUE(Vector3(Vector2(1.0f, 2.0f)) == Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_TRUE(Vector3(Vector2(1.0f, 2.0f), 7.0f) == Vector3(1.0f, 2.0f, 7.0f));
    EXPECT_TRUE(Vector2(Vector3(1.0f, 2.0f, 7.0f)) == Vector2(1.0f, 2.0f));

    // Step by step: (2, 3, 4), then (4, 6, 8), then (4, 6, 0), then (1, 1.5, 0).
    Vector3 v(1.0f, 2.0f, 3.0f);
    v += Vector3::one();
    v *= 2.0f;
    v -= Vector3(0.0f, 0.0f, 8.0f);
    v /= 4.0f;
    EXPECT_TRUE(v == Vector3(1.0f, 1.5f, 0.0f));
    EXPECT_TRUE(2.0f * Vector3(1.0f, 2.0f, 3.0f) / 4.0f - Vector3::one() == Vector3(-0.5f, 0.0f, 0.5f));
    // Indexing yields a reference, so writing element 1 changes y.
    v[1] = 9.0f;
    EXPECT_EQ(v.y, 9.0f);
}

TEST(Vector, SmoothDampReachesAnOffAxisTargetAndComesToRest) {
    const Vector3 target(3.0f, -4.0f, 12.0f);
    Vector3 position = Vector3::zero();
    Vector3 velocity = Vector3::zero();
    float furthest = 0.0f;
    // 240 frames of 1/60 s make 4 seconds, sixteen times the smoothing time. The velocity is
    // passed by reference and carries the motion from one call to the next, so it has to live
    // outside the loop.
    for (int frame = 0; frame < 240; ++frame) {
        position = Vector3::SmoothDamp(position, target, velocity, 0.25f, Mathf::Infinity, 1.0f / 60.0f);
        // Progress is measured along the line to the target, which is 13 away, so any overshoot
        // shows as a value above 13 even if the position later settles back.
        furthest = Mathf::Max(furthest, Vector3::Dot(position, target.normalized()));
    }
    EXPECT_LE(furthest, target.magnitude() + 1e-4f);
    EXPECT_TRUE(Near(position, target, 1e-3f));
    EXPECT_LT(velocity.magnitude(), 0.01f);

    Vector2 position2 = Vector2::zero();
    Vector2 velocity2 = Vector2::zero();
    for (int frame = 0; frame < 240; ++frame) {
        position2 = Vector2::SmoothDamp(position2, Vector2(-2.0f, 1.0f), velocity2, 0.25f, Mathf::Infinity,
                                        1.0f / 60.0f);
    }
    EXPECT_TRUE(Vector3::Distance(Vector3(position2), Vector3(-2.0f, 1.0f, 0.0f)) < 1e-3f);
}

}  // namespace
}  // namespace engine
