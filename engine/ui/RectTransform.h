// Layout of UI objects: each one's rectangle follows from its parent's by anchors, pivot, position
// and size, up to the Canvas it is drawn on.
//
//   anchorMin/anchorMax  corners of the anchor box, as fractions of the parent's rectangle (equal for a
//                        fixed size, apart to stretch with the parent)
//   sizeDelta            the size minus the anchor box's size (the size itself when the anchors meet)
//   pivot                the point of the own rectangle, as fractions of it, that is placed, and that
//                        scaling turns around
//   anchoredPosition     where the pivot sits, relative to the anchor box's point at the pivot fractions
//
// The Transform's localScale (x and y) scales an object and its children about its pivot, and its
// rotation about z turns them about the pivot (degrees, anticlockwise; a prize wheel, a spinner); its
// position takes no part in UI layout. An object without a RectTransform fills its parent. A Canvas
// object covers the screen whatever its own RectTransform says.
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace engine {

class GameObject;

// Where a UI object sits: its rectangle in its own units (relative to its pivot) and how those units
// map to screen pixels.
struct UiPlacement {
    Rect rect;                       // in own units; (0, 0) is the pivot
    Vector2 origin;                  // the pivot's screen pixel
    Vector2 scale = Vector2::one();  // screen pixels per own unit, on each axis
    float angle = 0;                 // degrees anticlockwise that own units are turned about the pivot

    Vector2 ToScreen(Vector2 local) const;
    // The inverse of ToScreen; a zero scale maps everything to the pivot.
    Vector2 ToLocal(Vector2 screen) const;
    // The rectangle on the screen before it is turned: where the renderer lays the graphic out, to turn
    // it about origin by angle as it draws.
    Rect unturnedScreenRect() const;
    // The smallest screen rectangle that holds the turned one (the rectangle itself when not turned).
    Rect screenRect() const;
    // The screen point lies on the turned rectangle.
    bool Contains(Vector2 screen) const;
};

class RectTransform final : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition;
    Vector2 sizeDelta{100, 100};

    // Where the object is now, from its parent chain and the screen size.
    UiPlacement placement() const;
    Rect GetScreenRect() const { return placement().screenRect(); }

    // The placement of any object: its Canvas's when it has one, else from its parent's (the screen at
    // one pixel per unit at the top) and its own RectTransform, or filling the parent without one.
    static UiPlacement PlacementOf(const GameObject& object);
    // One step of layout: the child's placement inside its parent's.
    static UiPlacement Place(const UiPlacement& parent, const GameObject& child);

    static void BindFields(Fields<RectTransform>& f);
};

}  // namespace engine
