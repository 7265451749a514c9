// Tween shortcuts for UI components, on the tween library (engine/tween): each tween is bound to its
// component, so it ends with it and Tweens::Kill(component) stops it.
#pragma once

#include "engine/tween/TweenSystem.h"

namespace engine {

class Image;

class UiTweens {
public:
    // Drives the image's fill amount to `end` (kept within 0..1) in `duration` seconds.
    static TweenHandle FillAmount(Image& image, float end, float duration);
};

}  // namespace engine
