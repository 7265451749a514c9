/*
 * Computes where UI objects lie on the screen. PlacementOf climbs to the nearest Canvas, or to the
 * screen at the top, and Place then applies one layout step per object on the way back down.
 * Nothing is cached, so each call reflects the current fields and costs a walk up the parents. The
 * resulting UiPlacement converts points both ways and answers hit tests.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/data/FieldTable.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {
namespace {

// Zero stands in for the infinite inverse, so ToLocal gives the pivot rather than infinity or NaN.
float Inverse(float scale) {
    return scale != 0 ? 1 / scale : 0;
}

// The screen at one pixel per unit, pivot at its centre: the parent of objects outside any canvas.
UiPlacement ScreenPlacement() {
    // On a 1920 x 1080 screen the rectangle starts at (-960, -540) and the origin is pixel (960,
    // 540).
    const Vector2 size(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    return {Rect(-size.x / 2, -size.y / 2, size.x, size.y), size / 2, Vector2::one()};
}

// `v` turned anticlockwise by `degrees`.
Vector2 Turn(Vector2 v, float degrees) {
    if (degrees == 0) return v;
    const float c = Mathf::Cos(degrees * Mathf::Deg2Rad), s = Mathf::Sin(degrees * Mathf::Deg2Rad);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

}  // namespace

Vector2 UiPlacement::ToScreen(Vector2 local) const {
    // Scaling comes before turning; ToLocal undoes the two in the opposite order, which matters
    // when the axes scale differently.
    return origin + Turn(Vector2::Scale(scale, local), angle);
}

Vector2 UiPlacement::ToLocal(Vector2 screen) const {
    const Vector2 d = Turn(screen - origin, -angle);
    return {d.x * Inverse(scale.x), d.y * Inverse(scale.y)};
}

Rect UiPlacement::unturnedScreenRect() const {
    // A negative scale swaps the corners, and MinMax puts them back in order so the width and
    // height stay non-negative.
    return Rect::MinMax(origin + Vector2::Scale(scale, rect.min()),
                        origin + Vector2::Scale(scale, rect.max()));
}

Rect UiPlacement::screenRect() const {
    if (angle == 0) return unturnedScreenRect();
    // Once turned, any of the four corners can be the outermost: a 100 x 100 square at 45 degrees
    // spans about 141.
    const Vector2 a = ToScreen(rect.min()), b = ToScreen(rect.max());
    const Vector2 c = ToScreen({rect.xMin(), rect.yMax()}), d = ToScreen({rect.xMax(), rect.yMin()});
    return Rect::MinMax({std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y})},
                        {std::max({a.x, b.x, c.x, d.x}), std::max({a.y, b.y, c.y, d.y})});
}

bool UiPlacement::Contains(Vector2 screen) const {
    // A turned rectangle is tested in its own units, since its screen bounds also cover corners
    // outside it. The unturned test uses the screen rectangle, so an object scaled to zero
    // contains no point.
    return angle == 0 ? screenRect().Contains(screen) : rect.Contains(ToLocal(screen));
}

UiPlacement RectTransform::placement() const {
    return PlacementOf(*gameObject());
}

UiPlacement RectTransform::PlacementOf(const GameObject& object) {
    if (const Canvas* canvas = object.GetComponent<Canvas>()) return canvas->placement();
    const Transform* parent = object.transform()->parent();
    return Place(parent ? PlacementOf(*parent->gameObject()) : ScreenPlacement(), object);
}

UiPlacement RectTransform::Place(const UiPlacement& parent, const GameObject& child) {
    struct Anchoring {
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    };
    const RectTransform* own = child.GetComponent<RectTransform>();
    // Without a RectTransform, anchors at 0 and 1 with no sizeDelta reproduce the parent's size,
    // with the pivot at the centre.
    const Anchoring r =
        own ? Anchoring{own->anchorMin, own->anchorMax, own->pivot, own->anchoredPosition, own->sizeDelta}
            : Anchoring{Vector2::zero(), Vector2::one(), {0.5f, 0.5f}, {}, {}};

    const Rect& p = parent.rect;
    const Vector2 boxMin = p.min() + Vector2::Scale(r.anchorMin, p.size());
    const Vector2 boxMax = p.min() + Vector2::Scale(r.anchorMax, p.size());
    // In a parent 400 wide, anchors at 0.25 and 0.75 make a box of 200; a sizeDelta of -20 leaves
    // a width of 180.
    const Vector2 size = boxMax - boxMin + r.sizeDelta;
    const Vector2 reference(Mathf::LerpUnclamped(boxMin.x, boxMax.x, r.pivot.x),
                            Mathf::LerpUnclamped(boxMin.y, boxMax.y, r.pivot.y));
    const Vector3 scale = child.transform()->localScale();

    UiPlacement out;
    out.rect = Rect(-r.pivot.x * size.x, -r.pivot.y * size.y, size.x, size.y);
    // The pivot is placed with the parent's mapping alone, so the child's own scale and rotation
    // do not move it.
    out.origin = parent.ToScreen(reference + r.anchoredPosition);
    out.scale = Vector2::Scale(parent.scale, Vector2(scale.x, scale.y));
    out.angle = parent.angle + child.transform()->localEulerAngles().z;
    // Whole turns change nothing; dropping them keeps an unturned object exactly unturned.
    out.angle = std::fmod(out.angle, 360.0f);
    return out;
}

void RectTransform::BindFields(Fields<RectTransform>& f) {
    f.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

}  // namespace engine
