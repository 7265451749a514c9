/*
 * Turns a linear time fraction into an eased one by closed formulas. The ends are settled before
 * the switch, so the curves only see fractions between 0 and 1. Out curves are In curves mirrored
 * through u = 1 - t, and InOut curves join a half of each at 0.5. The Back curves leave the range
 * 0 to 1, so users of the result must not clamp it.
 */
#include "engine/tween/Ease.h"

#include "engine/math/Mathf.h"

namespace engine::Easing {
namespace {

constexpr float kBack = 1.70158f;             // the usual overshoot: about 10% past the end
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot when each half is squeezed in

// Four parabolas of equal steepness that meet at height 1, with low points at 0, 0.75, 0.9375 and
// 0.984375. For t = 0.5 the second applies and gives about 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // The curves need not land exactly on their ends in floating point; the clamp makes them.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float u = 1.0f - t;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - Mathf::Cos(t * Mathf::PI * 0.5f);
        case Ease::OutSine:
            return Mathf::Sin(t * Mathf::PI * 0.5f);
        case Ease::InOutSine:
            return 0.5f * (1.0f - Mathf::Cos(t * Mathf::PI));
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1.0f - u * u;
        case Ease::InOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * u * u;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1.0f - u * u * u;
        case Ease::InOutCubic:
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        case Ease::InBack:
            return t * t * ((kBack + 1.0f) * t - kBack);
        case Ease::OutBack:
            // At t = 0.5 this gives about 1.088, already past the end; InBack gives -0.088 there.
            return 1.0f - u * u * ((kBack + 1.0f) * u - kBack);
        case Ease::InOutBack: {
            // s rises from 0 to 1 in the first half and falls back in the second, which reuses the
            // same curve upside down.
            const float s = t < 0.5f ? 2.0f * t : 2.0f * u;
            const float half = 0.5f * s * s * ((kBackInOut + 1.0f) * s - kBackInOut);
            return t < 0.5f ? half : 1.0f - half;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(u);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t))
                            : 0.5f * (1.0f + OutBounce(2.0f * t - 1.0f));
    }
    // Reached only by a value that is none of the enumerators; it counts as linear.
    return t;
}

}  // namespace engine::Easing
