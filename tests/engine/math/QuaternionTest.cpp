/*
 * Checks the engine's quaternion math against hand-worked turns, against the same rotation
 * composed from simpler calls, and by round trips through angles and axes. Angles are in degrees,
 * and a positive turn about up carries forward to right. The tests use two comparisons: operator==
 * tells q from -q, while SameRotation accepts either sign, so the choice between them says whether
 * the sign is part of what is being checked. The cases are independent of each other and share
 * just the constant probe vectors.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/MathTestSupport.h"
#include "engine/math/Quaternion.h"

namespace engine {
namespace {

// Euler angles in degrees, kept as a plain aggregate so that the case tables can nest brace lists.
struct Angles {
    float x, y, z;
};

// The three axes plus one slanted vector about 2.79 long, so that a rotation that mixes up axes or
// changes lengths shows up.
const Vector3 kProbes[] = {Vector3::right(), Vector3::up(), Vector3::forward(), Vector3(0.3f, -1.2f, 2.5f)};

TEST(Quaternion, EulerRotatesAboutZThenXThenY) {
    // Hand-worked cases where any other order lands somewhere else.
    struct Case {
        Angles euler;
        Vector3 in, out;
    };
    // Each input is followed through z, then x, then y. For {90, 90, 0} z does nothing, x takes
    // forward to down, and y leaves down alone because it lies on the turning axis.
    const Case known[] = {
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{90, 90, 0}, Vector3::forward(), Vector3::down()},   // y first would give right
        {{0, 90, 90}, Vector3::right(), Vector3::up()},       // y first would give back
        {{90, 0, 90}, Vector3::right(), Vector3::forward()},  // x first would give up
    };
    for (const Case& c : known) {
        const Quaternion q = Quaternion::Euler(c.euler.x, c.euler.y, c.euler.z);
        EXPECT_TRUE(Near(q * c.in, c.out, 1e-5f)) << c.euler.x << ", " << c.euler.y << ", " << c.euler.z;
    }

    // Arbitrary angles: the same as three successive turns about the world axes.
    const Angles arbitrary[] = {
        {30, 45, 60}, {-70, 200, 15}, {100, -30, 250}, {89, 12, -33}, {400, 725, -370}};
    for (const Angles& a : arbitrary) {
        const Quaternion q = Quaternion::Euler(Vector3(a.x, a.y, a.z));
        for (Vector3 v : kProbes) {
            // The parentheses matter: the innermost turn, z, acts on the vector first and y acts
            // last. Without them the quaternions would be multiplied together before touching v,
            // which is what the check after this one covers.
            const Vector3 stepwise = Quaternion::AngleAxis(a.y, Vector3::up()) *
                                     (Quaternion::AngleAxis(a.x, Vector3::right()) *
                                      (Quaternion::AngleAxis(a.z, Vector3::forward()) * v));
            EXPECT_TRUE(Near(q * v, stepwise, 1e-5f)) << a.x << ", " << a.y << ", " << a.z;
        }
        // In a product of quaternions the rightmost factor is applied first, so this has the same
        // z, x, y order as above. The result is compared as a rotation, which leaves the overall
        // sign free.
        const Quaternion composed = Quaternion::AngleAxis(a.y, Vector3::up()) *
                                    Quaternion::AngleAxis(a.x, Vector3::right()) *
                                    Quaternion::AngleAxis(a.z, Vector3::forward());
        EXPECT_TRUE(SameRotation(q, composed));
    }
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Angles in, expected;
    };
    // Inputs outside a single turn are wrapped: 400 - 360 = 40, 725 - 720 = 5 and -370 + 720 =
    // 350. For {200, 30, 40}, x folds to 180 - 200 = -20, read back as 340, while y and z each
    // gain 180. At the lower pole {-90, -30, -20} keeps just the sum -50, which reads back as y =
    // 310.
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{400, 725, -370}, {40, 5, 350}},
        {{360, 360, 360}, {0, 0, 0}},
        {{-360, 720, -720}, {0, 0, 0}},
        {{89.9f, 10, 20}, {89.9f, 10, 20}},
        {{-89.9f, 10, 20}, {270.1f, 10, 20}},
        // x beyond +-90 comes back as the equivalent with x folded and y, z turned half way round.
        {{120, 0, 0}, {60, 180, 180}},
        {{180, 0, 0}, {0, 180, 180}},
        {{200, 30, 40}, {340, 210, 220}},
        // Poles: only y - z (x = 90) or y + z (x = 270) is defined; z reads back as 0.
        {{90, 0, 0}, {90, 0, 0}},
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 0, 0}, {270, 0, 0}},
        {{270, 30, 20}, {270, 50, 0}},
        {{-90, -30, -20}, {270, 310, 0}},
    };
    for (const Case& c : cases) {
        const Vector3 e = Quaternion::Euler(c.in.x, c.in.y, c.in.z).eulerAngles();
        const float got[3] = {e.x, e.y, e.z};
        const float want[3] = {c.expected.x, c.expected.y, c.expected.z};
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(got[i], 0.0f);
            EXPECT_LT(got[i], 360.0f);
            // Comparing through DeltaAngle lets a value just under 360 match an expected 0, which
            // rounding can produce. The range checks before it still reject 360 itself.
            EXPECT_NEAR(Mathf::DeltaAngle(got[i], want[i]), 0.0f, 2e-3f)
                << "axis " << i << " of " << c.in.x << ", " << c.in.y << ", " << c.in.z << " read back as "
                << testing::PrintToString(e);
        }
    }
}

TEST(Quaternion, EulerRoundTripHoldsEverywhereIncludingAtAndNearThePoles) {
    // The values crowd around 90 and 270, where y and z stop being independent. -450 and -270 are
    // the same two poles reached from other turns, and 725 lies more than two turns out.
    const float xs[] = {-450,    -270, -180,    -90.01f, -90, -89.99f, -45,     0,   0.01f,   45,      89.99f,
                        89.999f, 90,   90.001f, 90.01f,  135, 180,     269.99f, 270, 270.01f, 359.99f, 725};
    const float yzs[] = {-400, -180, -33, 0, 17, 90, 179.99f, 250, 360};
    for (float x : xs) {
        for (float y : yzs) {
            for (float z : yzs) {
                const Quaternion q = Quaternion::Euler(x, y, z);
                const Vector3 e = q.eulerAngles();
                // A NaN fails these comparisons too. ASSERT leaves the test at the first bad
                // reading, so the checks after it work on angles known to be in range.
                ASSERT_TRUE(e.x >= 0.0f && e.x < 360.0f && e.y >= 0.0f && e.y < 360.0f && e.z >= 0.0f &&
                            e.z < 360.0f)
                    << testing::PrintToString(e);
                // An x strictly between 90 and 270 has an equivalent with x folded and y, z turned
                // by 180, and that folded form is the one handed out.
                EXPECT_TRUE(e.x <= 90.0f || e.x >= 270.0f) << e.x;
                // Rotations are compared, not angles, because different triples can name one
                // orientation: {90, 30, 20} reads back as {90, 10, 0}.
                EXPECT_TRUE(SameRotation(Quaternion::Euler(e), q, 2e-5f))
                    << x << ", " << y << ", " << z << " read back as " << testing::PrintToString(e);
            }
        }
    }
}

TEST(Quaternion, EqualityComparesTheDotAtOneMillionth) {
    // dot = cos(angle / 2) > 1 - 1e-6 holds up to about 0.162 degrees.
    EXPECT_TRUE(Quaternion::AngleAxis(0.15f, Vector3::up()) == Quaternion::identity());
    // Half of 0.175 degrees is 0.00153 radians, whose cosine falls 1.17e-6 short of 1 and so
    // misses the limit. For the 0.15 degrees above, the shortfall is 8.6e-7.
    EXPECT_FALSE(Quaternion::AngleAxis(0.175f, Vector3::up()) == Quaternion::identity());
    EXPECT_TRUE(Quaternion::AngleAxis(0.175f, Vector3::up()) != Quaternion::identity());
    // q and -q are the same rotation but not equal: the dot is compared, not its absolute value.
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    const Quaternion negated(-q.x, -q.y, -q.z, -q.w);
    EXPECT_FALSE(q == negated);
    EXPECT_TRUE(SameRotation(q, negated));
    // A full turn has a half angle of 180 degrees, so w is -1 and the dot with identity is -1.
    // Equality rejects that, while Angle has to see no rotation at all.
    EXPECT_FALSE(Quaternion::Euler(360, 0, 0) == Quaternion::identity());
    EXPECT_EQ(Quaternion::Angle(Quaternion::Euler(360, 0, 0), Quaternion::identity()), 0.0f);
}

TEST(Quaternion, LookRotationPointsForwardAlongTheDirectionWithUpKeptUp) {
    const Vector3 directions[] = {Vector3::forward(),         Vector3::back(),
                                  Vector3::right(),           Vector3::left(),
                                  Vector3(1.0f, 2.0f, -3.0f), Vector3(-0.2f, -0.9f, 0.1f),
                                  Vector3(0.0f, 0.5f, -7.0f), Vector3(-0.1f, 0.3f, -1.0f)};
    // None of these directions is vertical, because the roll checks below need an up that can
    // still lean upwards.
    for (Vector3 d : directions) {
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_NEAR(std::sqrt(Quaternion::Dot(q, q)), 1.0f, 1e-5f);
        EXPECT_GE(q.w, 0.0f) << "of q and -q, w >= 0 is handed out";
        EXPECT_TRUE(Near(q * Vector3::forward(), d.normalized(), 1e-5f)) << testing::PrintToString(d);
        // A level right vector rules out roll, but a half roll would be level too, so up.y must
        // also be positive. The cross product then confirms that the three axes keep their
        // handedness.
        const Vector3 up = q * Vector3::up();
        const Vector3 right = q * Vector3::right();
        EXPECT_NEAR(right.y, 0.0f, 1e-5f) << "rolled for " << testing::PrintToString(d);
        EXPECT_GT(up.y, 0.0f) << "upside down for " << testing::PrintToString(d);
        EXPECT_TRUE(Near(Vector3::Cross(up, q * Vector3::forward()), right, 1e-5f));
    }
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::forward()) == Quaternion::identity());
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::right()) == Quaternion::Euler(0, 90, 0));
    // For a half turn w is about 0, so the w >= 0 rule doesn't settle the sign. The strict ==
    // fixes it to the one Euler gives, with y near +1.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3(0.0f, 0.0f, -2.0f)) == Quaternion::Euler(0, 180, 0));

    // A custom up: looking forward with up along +x rolls the object so its up is right.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::forward(), Vector3::right());
    EXPECT_TRUE(Near(rolled * Vector3::up(), Vector3::right(), 1e-5f));

    // Degenerate input: up parallel to forward still faces forward; zero forward gives identity.
    for (Vector3 d : {Vector3::up(), Vector3(0.0f, -3.0f, 0.0f)}) {
        // With up parallel to forward the roll is undefined, so the facing direction alone is
        // checked.
        const Quaternion q = Quaternion::LookRotation(d);
        EXPECT_TRUE(Near(q * Vector3::forward(), d.normalized(), 1e-5f)) << testing::PrintToString(d);
    }
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero()) == Quaternion::identity());
}

TEST(Quaternion, FromToRotationTurnsOneDirectionOntoAnother) {
    struct Case {
        Vector3 from, to;
    };
    // Opposite directions have a zero cross product, which yields no axis, and any perpendicular
    // axis would do. The checks therefore look at where `from` lands and not at which way it went.
    const Case cases[] = {
        {Vector3::right(), Vector3::up()},
        {Vector3(1.0f, 2.0f, 3.0f), Vector3(-3.0f, 0.5f, 2.0f)},
        {Vector3::forward(), Vector3(0.0f, 0.0f, 5.0f)},  // same direction
        {Vector3::right(), Vector3::left()},              // opposite, each axis
        {Vector3::up(), Vector3::down()},
        {Vector3::forward(), Vector3::back()},
        {Vector3(1.0f, 1.0f, 0.0f), Vector3(-1.0f, -1.0f, 0.0f)},
        {Vector3(1.0f, 0.0f, 0.0f), Vector3(-1.0f, 1e-4f, 0.0f)},  // nearly opposite
    };
    for (const Case& c : cases) {
        // Lengths differ within a case, and a rotation keeps length, so both sides are normalized
        // before comparing.
        const Quaternion q = Quaternion::FromToRotation(c.from, c.to);
        EXPECT_TRUE(Near(q * c.from.normalized(), c.to.normalized(), 1e-5f))
            << testing::PrintToString(c.from) << " -> " << testing::PrintToString(c.to);
    }
    EXPECT_TRUE(Quaternion::FromToRotation(Vector3::up(), Vector3(0.0f, 4.0f, 0.0f)) ==
                Quaternion::identity());
    // A zero vector has no direction to turn from, and the answer is then identity.
    EXPECT_TRUE(Quaternion::FromToRotation(Vector3::zero(), Vector3::up()) == Quaternion::identity());
}

TEST(Quaternion, AngleAxisAndToAngleAxisRoundTrip) {
    struct Case {
        float angle;
        Vector3 axis;
    };
    // Axes need not be unit length, and they read back normalized. The turn about back must return
    // as back with +0.5, not as forward with -0.5.
    const Case cases[] = {
        {90, Vector3::up()}, {30, Vector3(1, 1, 0)}, {179, Vector3(0.2f, -1, 0.4f)}, {0.5f, Vector3::back()}};
    for (const Case& c : cases) {
        float angle = 0.0f;
        Vector3 axis;
        Quaternion::AngleAxis(c.angle, c.axis).ToAngleAxis(angle, axis);
        EXPECT_NEAR(angle, c.angle, 1e-3f);
        EXPECT_TRUE(Near(axis, c.axis.normalized(), 1e-5f));
    }
    // Starting from -1 shows that the call really writes the angle. With no rotation every axis is
    // equally valid, and right is the one given.
    float angle = -1.0f;
    Vector3 axis;
    Quaternion::identity().ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    EXPECT_TRUE(axis == Vector3::right());
    EXPECT_TRUE(Quaternion::AngleAxis(45, Vector3::zero()) == Quaternion::identity());
    EXPECT_TRUE(
        Near(Quaternion::AngleAxis(90, Vector3(0, 3, 0)) * Vector3::forward(), Vector3::right(), 1e-5f));
}

TEST(Quaternion, AngleMeasuresTheRotationBetweenAndIsZeroWithinEquality) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 0, 10), Quaternion::Euler(0, 0, 40)), 30.0f, 1e-3f);
    // Subtracting the angles would give 340; the shorter way round is 20.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, -170, 0), Quaternion::Euler(0, 170, 0)), 20.0f, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(180, 0, 0)), 180.0f, 1e-3f);
    // This lies just outside equality, with a dot 1.5e-6 below 1. Floats there are 6e-8 apart, so
    // an arc cosine of a float dot would move in steps of about 0.004 degrees, much coarser than
    // the 1e-4 allowed.
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(0.2f, Vector3::up())), 0.2f,
                1e-4f);
    // Half of 0.1 degrees leaves the dot 3.8e-7 below 1, inside equality, so the answer must be
    // exactly 0.
    EXPECT_EQ(Quaternion::Angle(Quaternion::identity(), Quaternion::AngleAxis(0.1f, Vector3::up())), 0.0f);
}

TEST(Quaternion, CompositionInverseAndNormalize) {
    const Quaternion a = Quaternion::Euler(10, 50, -20);
    const Quaternion b = Quaternion::Euler(-70, 5, 140);
    for (Vector3 v : kProbes) {
        // A product applies its right factor first, so b turns v before a does.
        EXPECT_TRUE(Near((a * b) * v, a * (b * v), 1e-5f));
        EXPECT_TRUE(Near(Quaternion::Inverse(a) * (a * v), v, 1e-5f));
    }
    EXPECT_TRUE(a * Quaternion::Inverse(a) == Quaternion::identity());
    // Inverse of a non-unit quaternion is still the inverse.
    const Quaternion scaled(a.x * 3, a.y * 3, a.z * 3, a.w * 3);
    EXPECT_TRUE(scaled * Quaternion::Inverse(scaled) == Quaternion::identity());
    EXPECT_TRUE(Quaternion::Normalize(scaled) == a);
    // A zero quaternion has no length to divide by, so both calls fall back to identity.
    EXPECT_TRUE(Quaternion::Normalize(Quaternion(0, 0, 0, 0)) == Quaternion::identity());
    EXPECT_TRUE(Quaternion::Inverse(Quaternion(0, 0, 0, 0)) == Quaternion::identity());
    // The static Normalize returns its result, while the member works in place and so needs a copy
    // that isn't const. The squared length starts at 9.
    Quaternion n = scaled;
    n.Normalize();
    EXPECT_NEAR(Quaternion::Dot(n, n), 1.0f, 1e-6f);
}

TEST(Quaternion, SlerpFollowsTheShorterArcAtEvenSpeed) {
    const Quaternion a = Quaternion::identity();
    const Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_TRUE(Quaternion::Slerp(a, b, 0.5f) == Quaternion::Euler(0, 45, 0));
    EXPECT_TRUE(Quaternion::Slerp(a, b, 0.25f) == Quaternion::Euler(0, 22.5f, 0));
    EXPECT_TRUE(Quaternion::Slerp(a, b, 3.0f) == b);
    EXPECT_TRUE(Quaternion::Slerp(a, b, -1.0f) == a);
    // The unclamped form runs on past the end: twice the 90 degree arc is 180.
    EXPECT_TRUE(SameRotation(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0)));
    // b written with the other sign is the same target: still the 90 degree way, not the 270 one.
    const Quaternion bNegated(-b.x, -b.y, -b.z, -b.w);
    // The dot of a and bNegated is about -0.707, so the interpolation has to flip one end before
    // blending.
    EXPECT_TRUE(SameRotation(Quaternion::Slerp(a, bNegated, 0.5f), Quaternion::Euler(0, 45, 0)));
    // Nearly equal ends must not divide by a vanishing sine.
    const Quaternion c = Quaternion::AngleAxis(1e-4f, Vector3::right());
    // The two ends are 1e-4 degrees apart, so their dot rounds to 1 in float and an angle derived
    // from it would be 0, making the usual sine weights 0 / 0.
    const Quaternion mid = Quaternion::Slerp(a, c, 0.5f);
    EXPECT_FALSE(std::isnan(mid.w));
    EXPECT_TRUE(mid == a);

    // Lerp lands on the same halfway point here by symmetry, and stays unit length elsewhere.
    EXPECT_TRUE(Quaternion::Lerp(a, b, 0.5f) == Quaternion::Euler(0, 45, 0));
    // A straight blend of two unit quaternions cuts inside the unit sphere, so it has to be
    // rescaled. Halfway between a and b the raw length would be cos(22.5) = 0.924.
    const Quaternion l = Quaternion::Lerp(a, Quaternion::Euler(120, -30, 60), 0.3f);
    EXPECT_NEAR(Quaternion::Dot(l, l), 1.0f, 1e-5f);
    EXPECT_TRUE(SameRotation(Quaternion::Lerp(a, bNegated, 0.5f), Quaternion::Euler(0, 45, 0)));
}

TEST(Quaternion, RotateTowardsStepsByTheLimitAndStopsOnTheTarget) {
    const Quaternion from = Quaternion::identity();
    const Quaternion to = Quaternion::Euler(0, 90, 0);
    const Quaternion step = Quaternion::RotateTowards(from, to, 30.0f);
    EXPECT_TRUE(step == Quaternion::Euler(0, 30, 0));
    EXPECT_TRUE(Quaternion::RotateTowards(from, to, 500.0f) == to);
    // The remaining angle is 0 here, so the step can't be taken as a fraction of it.
    EXPECT_TRUE(Quaternion::RotateTowards(to, to, 5.0f) == to);
    Quaternion q = from;
    // The steps reach 25, 50 and 75; the fourth has 15 degrees left and must stop at 90 instead of
    // going on to 100.
    for (int i = 0; i < 4; ++i)
        q = Quaternion::RotateTowards(q, to, 25.0f);
    EXPECT_TRUE(q == to);
}

}  // namespace
}  // namespace engine
