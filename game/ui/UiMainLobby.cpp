#include "game/ui/UiMainLobby.h"

#include "engine/scene/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"

void UiMainLobby::Start() {
    if (btnHide) btnHide->onClick.Add([this] { OnClickBtnPlay(); });
}

void UiMainLobby::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    if (!isShow && btnHide) btnHide->gameObject()->SetActive(false);
}

void UiMainLobby::OnClickBtnPlay() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->currentLevelManager) return;
    manager->StartCurrentLevel();
    Show(false, true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
