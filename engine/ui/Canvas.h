// The root of a UI: a screen-space overlay covering the whole screen. Its layout units are those of a
// reference resolution: the scale factor (screen pixels per unit) is
//     2 ^ lerp(log2(screenWidth / referenceWidth), log2(screenHeight / referenceHeight), matchWidthOrHeight)
// so 0 matches the width, 1 the height, and values between blend the two. Canvases are drawn in
// ascending sortingOrder (those of equal order in creation order); objects under a canvas in hierarchy
// order, later siblings on top. A Canvas below another canvas is drawn as a canvas of its own.
#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Canvas final : public Component {
public:
    int sortingOrder = 0;
    // Both sides above zero; another value is logged when the canvas wakes and taken as the default.
    Vector2 referenceResolution{1080, 1920};
    // 0 matches the screen width, 1 the height; clamped to 0..1.
    float matchWidthOrHeight = 0;

    // Screen pixels per layout unit, for the current screen size.
    float scaleFactor() const;
    // The canvas covers the screen: its size in units is the screen size over the scale factor, its
    // pivot at the screen centre.
    UiPlacement placement() const;

    // Checks the scaler settings and makes sure the world runs the UI's pointer pass.
    void Awake() override;

    static void BindFields(Fields<Canvas>& f);
};

}  // namespace engine
