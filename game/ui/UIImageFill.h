// Drives an image's fill toward a share, at once or eased over a time; for screens that show a filling
// image (nothing in the game calls it yet).
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Graphic.h"

class UIImageFill : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    // The running fill tween, or none.
    engine::TweenHandle tween;

    // Kills the running fill and fills to `percent` (kept within 0..1; not a number counts as 0): at once
    // when valueChangeTime is 0 or less, else over that many seconds with in-out cubic easing.
    void SetValue(float percent, float valueChangeTime);

    static void BindFields(engine::Fields<UIImageFill>& f);
};
