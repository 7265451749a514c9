#include "game/ui/UiMainLobby.h"

#include "engine/scene/GameObject.h"

void UiMainLobby::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    if (!isShow && btnHide) btnHide->gameObject()->SetActive(false);
}
