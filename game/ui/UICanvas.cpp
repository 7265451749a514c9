#include "game/ui/UICanvas.h"

#include "engine/scene/GameObject.h"

void UICanvas::Show(bool _isShown, bool /*isHideMain*/) {
    if (_isShown == isShow) return;
    isShow = _isShown;
    gameObject()->SetActive(_isShown);
}
