/*
 * Easing curves are evaluated as plain functions of a time from 0 to 1, with no world or tween
 * involved. The ends are compared exactly, for times beyond them too, while values in between are
 * allowed an error of 1e-5. Fixed points pin down each curve's shape, and a mirror check ties the
 * In curves to their Out partners.
 */
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "engine/tween/Ease.h"

namespace engine {
namespace {

// Kept by hand: an Ease added to the enum is tested only once it is listed here as well.
const std::vector<Ease> kAll = {Ease::Linear,    Ease::InSine,     Ease::OutSine,   Ease::InOutSine,
                                Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,
                                Ease::OutCubic,  Ease::InOutCubic, Ease::InBack,    Ease::OutBack,
                                Ease::InOutBack, Ease::InBounce,   Ease::OutBounce, Ease::InOutBounce};

TEST(EaseTest, EveryEaseStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease e : kAll) {
        SCOPED_TRACE(static_cast<int>(e));
        EXPECT_EQ(Easing::Evaluate(e, 0.0f), 0.0f);
        // Exact on purpose, since a curve that ended at 0.99999 would leave a value just short of
        // its target.
        EXPECT_EQ(Easing::Evaluate(e, 1.0f), 1.0f);
        // Out of range times hold the ends.
        EXPECT_EQ(Easing::Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(e, 1.5f), 1.0f);
    }
}

TEST(EaseTest, MidpointsAndQuarters) {
    // Worked out by hand from the curves' definitions.
    struct Case {
        Ease ease;
        float quarter;
        float half;
    };
    // An InOut curve runs its In curve at double speed and half height up to the middle:
    // InOutCubic at 0.25 is half of InCubic at 0.5, 0.125 / 2 = 0.0625. The Back curves leave the
    // range from 0 to 1 on the way, so results must not be clamped.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.5f},
        {Ease::InSine, 0.0761205f, 0.2928932f},
        {Ease::OutSine, 0.3826834f, 0.7071068f},
        {Ease::InOutSine, 0.1464466f, 0.5f},
        {Ease::InQuad, 0.0625f, 0.25f},
        {Ease::OutQuad, 0.4375f, 0.75f},
        {Ease::InOutQuad, 0.125f, 0.5f},
        {Ease::InCubic, 0.015625f, 0.125f},
        {Ease::OutCubic, 0.578125f, 0.875f},
        {Ease::InOutCubic, 0.0625f, 0.5f},
        {Ease::InBack, -0.0641365f, -0.0876975f},
        {Ease::OutBack, 0.8174097f, 1.0876975f},
        {Ease::InOutBack, -0.0996818f, 0.5f},
        {Ease::InBounce, 0.0273438f, 0.234375f},
        {Ease::OutBounce, 0.4726563f, 0.765625f},
        {Ease::InOutBounce, 0.1171875f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.25f), c.quarter, 1e-5f);
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.half, 1e-5f);
    }
}

TEST(EaseTest, OutCurvesMirrorInCurves) {
    const std::pair<Ease, Ease> pairs[] = {{Ease::InSine, Ease::OutSine},
                                           {Ease::InQuad, Ease::OutQuad},
                                           {Ease::InCubic, Ease::OutCubic},
                                           {Ease::InBack, Ease::OutBack},
                                           {Ease::InBounce, Ease::OutBounce}};
    for (const auto& [in, out] : pairs)
        for (float t : {0.1f, 0.3f, 0.6f, 0.9f}) {
            SCOPED_TRACE(static_cast<int>(in));
            // An Out curve is its In curve turned about the centre. For the quadratic pair at 0.1,
            // In at 0.9 is 0.81, so Out must be 1 - 0.81 = 0.19.
            EXPECT_NEAR(Easing::Evaluate(out, t), 1.0f - Easing::Evaluate(in, 1.0f - t), 1e-5f);
        }
}

}  // namespace
}  // namespace engine
