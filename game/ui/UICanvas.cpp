/*
 * Keeps a screen's shown flag, its object and its sibling order in step. Show does the work, and
 * OnBackPressed goes through it, so a subclass's override of Show also runs on closing. A change
 * of state runs at most one waiting action and ends with a report to UiEvents.
 */
#include "game/ui/UICanvas.h"

#include "engine/data/FieldTable.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/ui/UiEvents.h"

void UICanvas::Show(bool _isShown, bool /*isHideMain*/) {
    if (_isShown == isShow) {
        if (isShow && isAutoSetSortingLayer) BringToFront();
        return;
    }
    isShow = _isShown;
    if (isShow) {
        if (isAutoSetSortingLayer) BringToFront();
        gameObject()->SetActive(true);
        if (!_actionOpen.empty()) {
            // Moved out and popped before it runs, so an action may push another or call Show
            // again without being run twice.
            const std::function<void()> action = std::move(_actionOpen.top());
            _actionOpen.pop();
            action();
        }
    } else {
        // The closing action runs before the object is deactivated or destroyed.
        if (!_actionClose.empty()) {
            const std::function<void()> action = std::move(_actionClose.top());
            _actionClose.pop();
            action();
        }
        // Destroying needs isDisableWhenClosed off; with both flags on, or both off, the object is
        // only deactivated.
        if (!isDisableWhenClosed && isDestroyWhenClosed)
            engine::Destroy(gameObject());
        else
            gameObject()->SetActive(false);
    }
    UiEvents::screenShown.Invoke(screenName.empty() ? engine::DemangledName(typeid(*this)) : screenName,
                                 isShow);
}

void UICanvas::OnBackPressed() {
    Show(false, true);
}

void UICanvas::SetActionOpen(std::function<void()> _action) {
    if (_action) _actionOpen.push(std::move(_action));
}

void UICanvas::SetActionClose(std::function<void()> _action) {
    if (_action) _actionClose.push(std::move(_action));
}

void UICanvas::BringToFront() {
    // Sibling order is the drawing order; it lives on the transform, which is the rectangle's object.
    transform()->SetAsLastSibling();
}

void UICanvas::BindFields(engine::Fields<UICanvas>& f) {
    f.Field("isDestroyWhenClosed", &UICanvas::isDestroyWhenClosed)
        .Field("isDisableWhenClosed", &UICanvas::isDisableWhenClosed)
        .Field("isAutoSetSortingLayer", &UICanvas::isAutoSetSortingLayer)
        .Field("screenName", &UICanvas::screenName)
        .Method("OnBackPressed", &UICanvas::OnBackPressed);
}
