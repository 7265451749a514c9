/*
 * Works out how a canvas maps layout units to screen pixels. Both scaleFactor and placement read
 * the screen size on every call and store nothing, so a resize needs no notification.
 */
#include "engine/ui/Canvas.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Shown.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

constexpr Vector2 kDefaultReference{1080, 1920};

// A NaN side fails the comparison and so counts as unusable.
bool Usable(Vector2 reference) {
    return reference.x > 0 && reference.y > 0;
}

}  // namespace

float Canvas::scaleFactor() const {
    // Checked again because the public field can change after Awake.
    const Vector2 reference = Usable(referenceResolution) ? referenceResolution : kDefaultReference;
    const float match = std::isnan(matchWidthOrHeight) ? 0.0f : Mathf::Clamp01(matchWidthOrHeight);
    // Blending logarithms lets opposite ratios cancel: a 2160x960 screen on a 1080x1920 reference
    // gives 1 and -1, so match 0.5 yields scale 1.
    const float logWidth = std::log2(static_cast<float>(Screen::width()) / reference.x);
    const float logHeight = std::log2(static_cast<float>(Screen::height()) / reference.y);
    return std::exp2(Mathf::LerpUnclamped(logWidth, logHeight, match));
}

UiPlacement Canvas::placement() const {
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    const float s = scaleFactor();
    const Vector2 size = screen / s;
    // The rectangle is centred on the pivot: 1080x1920 units start at (-540, -960).
    return {Rect(-size.x / 2, -size.y / 2, size.x, size.y), screen / 2, Vector2(s, s)};
}

void Canvas::Awake() {
    if (!Usable(referenceResolution)) {
        Log::Error("Canvas '" + name() + "': reference resolution " + detail::Shown(referenceResolution) +
                   " is not usable; " + detail::Shown(kDefaultReference) + " is used");
        referenceResolution = kDefaultReference;
    }
    // Called for its effect on the world; the returned system is not needed.
    gameObject()->world()->Get<UiSystem>();
}

void Canvas::BindFields(Fields<Canvas>& f) {
    f.Field("sortingOrder", &Canvas::sortingOrder)
        .Field("referenceResolution", &Canvas::referenceResolution)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

}  // namespace engine
