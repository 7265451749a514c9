// The base of every screen and popup: a screen is shown by activating its scene object and hidden by
// deactivating it.
#pragma once

#include "engine/scene/Component.h"

class UICanvas : public engine::Component {
public:
    // Shows or hides the screen; showing a shown screen or hiding a hidden one changes nothing.
    // isHideMain is accepted and ignored here.
    virtual void Show(bool _isShown, bool isHideMain);
    bool IsShow() const { return isShow; }

protected:
    bool isShow = false;
};
