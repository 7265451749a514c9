// Easing curves for tweens: how a tween's progress (0 to 1 in time) maps onto its value's path.
#pragma once

#include <cstdint>

namespace engine {

// In: starts slow; Out: ends slow; InOut: both. Back overshoots, Bounce bounces off the end.
enum class Ease : uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

namespace Easing {

// The eased progress at time fraction t: exactly 0 for t <= 0 and exactly 1 for t >= 1 with every ease.
float Evaluate(Ease ease, float t);

}  // namespace Easing
}  // namespace engine
