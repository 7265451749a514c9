/*
 * Scrolls a row of pages by finger and settles on one of them. position_ is measured in pages, 1.5
 * being halfway between pages 1 and 2, and ApplyPosition turns it into the content's
 * anchoredPosition. A drag moves position_ directly, its end picks targetPage_, Update eases
 * towards that page, and Settle makes it current and tells the listeners. GoToPage joins the same
 * path, or jumps straight to its end.
 */
#include "engine/ui/ScrollSnap.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"

namespace engine {

// The drag and snap state and onPageChanged are not copied, so a copy made during a drag does not
// take over the finger.
ScrollSnap::ScrollSnap(const ScrollSnap& other)
    : Component(other),
      DragHandler(other),
      content(other.content),
      snapDistance(other.snapDistance),
      flickSpeed(other.flickSpeed),
      snapTime(other.snapTime),
      position_(other.position_),
      currentPage_(other.currentPage_),
      targetPage_(other.targetPage_) {}

int ScrollSnap::pageCount() const {
    const RectTransform* pages = content.get();
    return pages ? pages->transform()->childCount() : 0;
}

float ScrollSnap::pageWidthPixels() const {
    const UiPlacement view = RectTransform::PlacementOf(*gameObject());
    // Converted to screen pixels because pointer deltas are in pixels.
    return view.rect.width * view.scale.x;
}

void ScrollSnap::ApplyPosition() {
    RectTransform* pages = content.get();
    if (!pages) return;
    // anchoredPosition is in the units of the content's parent, which need not be the viewport.
    const Transform* parent = pages->transform()->parent();
    const float parentScale = parent ? RectTransform::PlacementOf(*parent->gameObject()).scale.x : 1.0f;
    if (parentScale == 0) return;
    // At position 2, with pages 300 pixels wide and a parent scale of 1.5, x becomes -2 * 300 /
    // 1.5 = -400.
    pages->anchoredPosition.x = -position_ * pageWidthPixels() / parentScale;
}

void ScrollSnap::GoToPage(int page, bool animated) {
    const int last = Mathf::Max(pageCount() - 1, 0);
    if (page < 0 || page > last) {
        Log::Error("ScrollSnap '" + name() + "': page " + std::to_string(page) + " is out of range 0.." +
                   std::to_string(last) + "; the nearest page is used");
        page = Mathf::Clamp(page, 0, last);
    }
    targetPage_ = page;
    // An animated move leaves currentPage_ as it was until Update arrives and calls Settle.
    if (animated) {
        snapping_ = true;
        snapVelocity_ = 0;
        return;
    }
    snapping_ = false;
    position_ = static_cast<float>(page);
    ApplyPosition();
    Settle();
}

void ScrollSnap::OnBeginDrag(const PointerEvent&) {
    dragging_ = true;
    // A new touch catches the content in the middle of a snap, so dragStart_ may lie between
    // pages.
    snapping_ = false;
    dragStart_ = position_;
    dragVelocity_ = 0;
    dragFrames_ = 0;
}

void ScrollSnap::OnDrag(const PointerEvent& event) {
    const float width = pageWidthPixels();
    if (width <= 0) return;
    // Moving the finger left raises the position: -30 pixels on a 300 pixel page is +0.1.
    const float step = -event.delta.x / width;
    position_ = Mathf::Clamp(position_ + step, 0.0f, static_cast<float>(Mathf::Max(pageCount() - 1, 0)));
    // Older frames weigh half as much each frame: a finger that stops before lifting is no flick.
    const float dt = Time::unscaledDeltaTime();
    // The first step is taken whole, not averaged with the initial zero. A speed of 4 followed by
    // two still frames falls to 2, then 1.
    if (dt > 0) dragVelocity_ = dragFrames_++ == 0 ? step / dt : (dragVelocity_ + step / dt) / 2;
    ApplyPosition();
}

void ScrollSnap::OnEndDrag(const PointerEvent&) {
    dragging_ = false;
    const int last = Mathf::Max(pageCount() - 1, 0);
    const int start = Mathf::Clamp(Mathf::RoundToInt(dragStart_), 0, last);
    const float moved = position_ - dragStart_;
    int target = Mathf::Clamp(Mathf::RoundToInt(position_), 0, last);
    const bool fast = Mathf::Abs(dragVelocity_) >= flickSpeed;
    // This applies when rounding leads back to the starting page. With a snapDistance of 0.2, a
    // drag from 1 to 1.3 rounds to 1 but goes on to 2. A flick's direction wins over the distance
    // moved.
    if (target == start && (fast || Mathf::Abs(moved) >= snapDistance)) {
        const float direction = fast ? dragVelocity_ : moved;
        target = Mathf::Clamp(start + (direction > 0 ? 1 : -1), 0, last);
    }
    targetPage_ = target;
    snapping_ = true;
    snapVelocity_ = 0;
}

void ScrollSnap::Update() {
    if (dragging_) return;
    if (snapping_) {
        const auto target = static_cast<float>(targetPage_);
        // snapVelocity_ carries the speed from frame to frame, and unscaled time keeps the snap
        // independent of the game's time scale.
        position_ = Mathf::SmoothDamp(position_, target, snapVelocity_, snapTime, Mathf::Infinity,
                                      Time::unscaledDeltaTime());
        // The easing slows as it nears the target, so within a thousandth of a page counts as
        // arrived.
        if (Mathf::Abs(position_ - target) < 1e-3f) {
            position_ = target;
            snapping_ = false;
            Settle();
        }
    }
    // Applied even when idle, so the page stays in place if the viewport's size or scale changes.
    ApplyPosition();
}

void ScrollSnap::OnDisable() {
    // Ending the drag here clears dragging_, which would otherwise keep Update from moving the
    // content after re-enabling.
    if (dragging_) OnEndDrag({});
}

void ScrollSnap::Settle() {
    if (targetPage_ == currentPage_) return;
    // Set before the listeners run, so they already see the new page.
    currentPage_ = targetPage_;
    onPageChanged.Invoke(currentPage_);
}

void ScrollSnap::BindFields(Fields<ScrollSnap>& f) {
    f.Field("content", &ScrollSnap::content)
        .Field("snapDistance", &ScrollSnap::snapDistance)
        .Field("flickSpeed", &ScrollSnap::flickSpeed)
        .Field("snapTime", &ScrollSnap::snapTime);
}

}  // namespace engine
