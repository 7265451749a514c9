// The base of every screen and popup: showing activates the screen's object and brings it in front of
// its siblings, hiding deactivates (or destroys) it, and one-shot actions can wait for a later opening or
// closing.
#pragma once

#include <functional>
#include <stack>
#include <string>

#include "engine/data/FieldsFwd.h"
#include "engine/scene/Component.h"

class UICanvas : public engine::Component {
public:
    // On close, destroy the object instead of deactivating it (only when isDisableWhenClosed is off).
    bool isDestroyWhenClosed = false;
    // On close, deactivate the object.
    bool isDisableWhenClosed = true;
    // On opening, and on a repeated open, move the screen to the last sibling place (drawn on top).
    bool isAutoSetSortingLayer = true;
    // The name the screen reports its shown state under (UiEvents); empty: its class name. A plain screen
    // that stands in for a screen class still to come reports that class's name.
    std::string screenName;

    // Opens or closes the screen. Opening a shown screen only brings it to the front; closing a hidden
    // one does nothing. Each real opening (closing) runs the last pushed opening (closing) action, if
    // any. isHideMain is accepted and ignored here.
    virtual void Show(bool _isShown, bool isHideMain);
    // Closes the screen through Show; close buttons, timed sequences and the back key call it.
    virtual void OnBackPressed();
    bool IsShow() const { return isShow; }
    // Pushes a one-shot action for a later opening (closing); an empty action is ignored.
    void SetActionOpen(std::function<void()> _action);
    void SetActionClose(std::function<void()> _action);

    static void BindFields(engine::Fields<UICanvas>& f);

protected:
    bool isShow = false;

private:
    void BringToFront();

    std::stack<std::function<void()>> _actionOpen;
    std::stack<std::function<void()>> _actionClose;
};
