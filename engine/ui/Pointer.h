// What a UI component that follows a finger is told. UiSystem finds the handler from the front-most
// raycast target under the finger where it went down, walking up to the nearest active and enabled
// component that is a DragHandler.
#pragma once

#include "engine/math/Vector2.h"

namespace engine {

// Positions in screen pixels, origin bottom left.
struct PointerEvent {
    int fingerId = 0;
    Vector2 position;
    Vector2 pressPosition;  // where the finger went down
    Vector2 delta;          // since the previous event of this drag
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    // True to take the finger as soon as it goes down (a joystick); false to wait until it has moved
    // past the drag threshold (a scroll view), which also cancels a button press under it.
    virtual bool DragsOnPress() const { return false; }
    // The first delta of a drag that waited for the threshold covers the whole way from the press.
    virtual void OnBeginDrag(const PointerEvent& /*event*/) {}
    // Every frame while dragging, the delta possibly zero (so a handler can tell the finger stopped).
    virtual void OnDrag(const PointerEvent& /*event*/) {}
    // The finger lifted or was cancelled.
    virtual void OnEndDrag(const PointerEvent& /*event*/) {}
};

}  // namespace engine
