// A horizontal scroll view of pages of equal width that snaps to a page. It sits on the viewport (a
// raycast-target graphic on it or its children catches the fingers); `content` holds the pages side by
// side, page i at i viewport widths from the first, and the view shows page i when
// content.anchoredPosition.x is -i viewport widths. The pages are content's children.
//
// Dragging moves the content with the finger (within the first and last page). On release it snaps to
// the nearest page, or to the neighbour of the page the drag began on, in the drag's direction, when the
// drag went at least snapDistance of a page or was released faster than flickSpeed.
#pragma once

#include "engine/core/Event.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class ScrollSnap : public Component, public DragHandler {
public:
    ScrollSnap() = default;
    // A copy (of a template) keeps the settings; code listeners stay with the original.
    ScrollSnap(const ScrollSnap& other);

    Ref<RectTransform> content;
    float snapDistance = 0.25f;  // in pages
    float flickSpeed = 1.5f;     // in pages per second
    float snapTime = 0.1f;       // about how long the snap takes, in seconds of unscaled time
    // The page the view came to rest on, when it differs from the one it rested on before; fired once
    // per settle, from Update (or from GoToPage when not animated).
    Event<int> onPageChanged;

    int pageCount() const;
    // The page the view last came to rest on.
    int currentPage() const { return currentPage_; }
    // Where the view is, in pages (0 at the first page).
    float position() const { return position_; }
    bool isDragging() const { return dragging_; }
    // Moves to the page (clamped to the pages there are; an out-of-range page is logged). Without
    // animation the view rests there at once.
    void GoToPage(int page, bool animated = true);

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    // Runs the snap and keeps the content where the view is.
    void Update() override;
    // A drag cut short by hiding the view ends as if released, so the view snaps when shown again.
    void OnDisable() override;

    static void BindFields(Fields<ScrollSnap>& f);

private:
    // The viewport's width in screen pixels.
    float pageWidthPixels() const;
    void ApplyPosition();
    void Settle();

    float position_ = 0;
    int currentPage_ = 0;
    int targetPage_ = 0;
    bool dragging_ = false;
    bool snapping_ = false;
    float dragStart_ = 0;     // position when the drag began
    float dragVelocity_ = 0;  // pages per second, a running average over the drag's frames
    int dragFrames_ = 0;
    float snapVelocity_ = 0;
};

}  // namespace engine
