#include "game/ui/PopupChestKey.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/data/FieldTable.h"
#include "game/audio/SoundManager.h"
#include "game/core/Helper.h"
#include "game/data/DataTexture.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/ui/GameControl.h"
#include "game/ui/ItemChest.h"
#include "game/ui/RewardProgress.h"
#include "game/ui/RewardedVideoRequest.h"
#include "game/ui/UiController.h"

namespace {
void SetActive(const engine::Ref<engine::Button>& button, bool active) {
    if (button) button->gameObject()->SetActive(active);
}

void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

Profile* Wallet() {
    Profile* wallet = PlayerData::Wallet();
    if (!wallet) engine::Log::Error("PopupChestKey: no wallet");
    return wallet;
}
}  // namespace

void PopupChestKey::Start() {
    if (btnClose) btnClose->onClick.Add([this] { OnClickBtnClose(); });
    if (btnVideo) btnVideo->onClick.Add([this] { OnClickBtnVideo(); });
    if (btnDone) btnDone->onClick.Add([this] { OnClickBtnDone(); });
}

void PopupChestKey::Show(bool _isShown, bool /*isHideMain*/) {
    UICanvas::Show(_isShown, false);
    if (isShow) return;
    GameControl* game = GameControl::Current();
    UiController* screens = game ? game->Screens() : nullptr;
    if (screens && screens->uiMainLobby)
        screens->uiMainLobby->ActiveMainLobby();
    else
        engine::Log::Error("PopupChestKey: no lobby to show again");
}

void PopupChestKey::Init(const RewardEndGame& prize) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
    IsOpenPrize = false;
    SetActive(btnDone, false);
    SetActive(btnVideo, false);
    reward = prize;
    NumberWatchVideo = 0;
    ShowKeys(static_cast<int>(listObjKeys.size()));
    PlayerDataManager* store = PlayerData::Store();
    if (store && store->dataTexture && imgIconReward) {
        imgIconReward->sprite =
            RewardPicture(reward, store->GetUnlockSkin(reward.Type, reward.Id), *store->dataTexture);
        imgIconReward->SetNativeSize();
    } else if (!store || !store->dataTexture) {
        engine::Log::Error("PopupChestKey: no player data store or icon table; the prize is not shown");
    }
    for (const engine::Ref<ItemChest>& chest : listChest)
        if (chest) chest->Init(this, reward);
}

void PopupChestKey::SetLayoutKey() {
    const Profile* wallet = Wallet();
    const int keys = wallet ? wallet->GetKey() : 0;
    ShowKeys(keys);
    if (keys <= 0) SetActive(btnVideo, true);
    if (NumberWatchVideo > 1) {
        SetActive(btnDone, true);
        SetActive(btnVideo, false);
    }
}

void PopupChestKey::OnClickBtnVideo() {
    RewardedVideoRequest::Direct(Helper::video_reward_chest_key,
                                 [self = engine::Ref<PopupChestKey>(this)](int) {
                                     if (self) self->OnRewardedVideo(1);
                                 });
}

void PopupChestKey::OnRewardedVideo(int amount) {
    if (amount <= 0 && !isShow) return;
    if (Profile* wallet = Wallet()) wallet->AddKey(kKeysPerVideo, Helper::video_reward_chest_key);
    ShowKeys(static_cast<int>(listObjKeys.size()));
    ++NumberWatchVideo;
    SetActive(btnVideo, false);
}

void PopupChestKey::OnClickBtnClose() {
    if (Profile* wallet = Wallet())
        wallet->AddKey(engine::SaturatingSub(0, wallet->GetKey()), Helper::video_reward_chest_key);
    OnBackPressed();
    PlayButtonSound();
}

void PopupChestKey::OnClickBtnDone() {
    OnBackPressed();
    PlayButtonSound();
}

void PopupChestKey::ShowKeys(int count) {
    const int shown = std::clamp(count, 0, static_cast<int>(listObjKeys.size()));
    for (int i = 0; i < static_cast<int>(listObjKeys.size()); ++i)
        if (const engine::Ref<engine::GameObject>& key = listObjKeys[static_cast<size_t>(i)])
            key->SetActive(i < shown);
}

void PopupChestKey::BindFields(engine::Fields<PopupChestKey>& f) {
    f.Inherit<UICanvas>()
        .Field("listObjKeys", &PopupChestKey::listObjKeys)
        .Field("listChest", &PopupChestKey::listChest)
        .Field("imgIconReward", &PopupChestKey::imgIconReward)
        .Field("btnVideo", &PopupChestKey::btnVideo)
        .Field("btnClose", &PopupChestKey::btnClose)
        .Field("btnDone", &PopupChestKey::btnDone)
        .Method("OnClickBtnVideo", &PopupChestKey::OnClickBtnVideo)
        .Method("OnRewardedVideo", &PopupChestKey::OnRewardedVideo)
        .Method("OnClickBtnClose", &PopupChestKey::OnClickBtnClose)
        .Method("OnClickBtnDone", &PopupChestKey::OnClickBtnDone);
}
