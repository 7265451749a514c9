#include "game/ui/UiMainLobby.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/UiController.h"

namespace {
UiController* Controller() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->uiController) {
        engine::Log::Error("UiMainLobby: no screen holder to open the screen with");
        return nullptr;
    }
    return manager->uiController.get();
}

void OfferInterstitial(const std::string& placement) {
    if (GameManager* manager = GameManager::Instance()) manager->ShowInterAds(placement);
}
}  // namespace

void UiMainLobby::Start() {
    if (btnHide) btnHide->onClick.Add([this] { OnClickBtnPlay(); });
    if (btnLuckySpin) btnLuckySpin->onClick.Add([this] { OnClickBtnSpin(); });
    if (btnSkin) btnSkin->onClick.Add([this] { OnClickShopSkin(); });
    if (btnSetting) btnSetting->onClick.Add([this] { OnClickBtnSetting(); });
    Init();
}

void UiMainLobby::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    if (!isShow) {
        if (btnHide) btnHide->gameObject()->SetActive(false);
        return;
    }
    Init();
}

void UiMainLobby::Init() {
    GameManager* manager = GameManager::Instance();
    if (!txtCurentLevel || !manager || !manager->playerDataManager) return;
    txtCurentLevel->text =
        "LEVEL " + std::to_string(manager->playerDataManager->GetDataLevel()->GetDisplayLevel());
}

void UiMainLobby::OnClickBtnPlay() {
    GameManager* manager = GameManager::Instance();
    if (!manager || !manager->currentLevelManager) return;
    OnClickBtnGrivlet();
}

void UiMainLobby::OnClickBtnGrivlet() {
    if (GameManager* manager = GameManager::Instance()) manager->StartCurrentLevel();
    Show(false, true);
    PlayButtonSound();
}

void UiMainLobby::ShowAniHide() {
    Show(false, true);
}

void UiMainLobby::ActiveMainLobby() {
    Show(true, true);
}

void UiMainLobby::OnClickBtnSpin() {
    if (UiController* ui = Controller()) ui->OpenLuckyWheel();
    OfferInterstitial("open_spin");
    PlayButtonSound();
}

void UiMainLobby::OnClickShopSkin() {
    if (UiController* ui = Controller()) ui->OpenShopCharacter();
    OfferInterstitial("open_shop_skin");
    PlayButtonSound();
}

void UiMainLobby::OnClickBtnSetting() {
    PlayButtonSound();
}

void UiMainLobby::PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}
