/*
 * Shows one reward and settles it. Init fills the popup for a reward and a mode, and ActiveReward
 * reveals the content with a sound. The video, close and claim handlers end in OnBackPressed, but
 * only the video path grants the item or its coins. A granted video reward moves on to the next
 * one regardless, while closing or claiming does so only if a remote setting allows it. The data
 * store is fetched through the game manager at each use, so a missing one is logged and that step
 * skipped.
 */
#include "game/data/PopupRewardEndGame.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "game/audio/SoundManager.h"
#include "game/data/DataTexture.h"
#include "game/data/RewardProgress.h"
#include "game/flow/GameManager.h"
#include "game/flow/Helper.h"
#include "game/services/RewardedVideoRequest.h"
#include "game/services/ZorvikRemoteConfig.h"

namespace {
PlayerDataManager* Store() {
    GameManager* manager = GameManager::Instance();
    if (manager && manager->playerDataManager) return manager->playerDataManager.get();
    engine::Log::Error("PopupRewardEndGame: no player data store");
    return nullptr;
}

void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

bool NextRewardWhenLost() {
    return ZorvikRemoteConfig::GetBoolConfig(ZorvikRemoteConfig::kNextRewardEndGameUserLoseIt, true);
}

void SetActive(const engine::Ref<engine::Button>& button, bool active) {
    if (button) button->gameObject()->SetActive(active);
}

std::string RewardName(const RewardEndGame& reward, bool owned) {
    if (owned) return std::to_string(reward.NumberCoinReplace) + " COINS";
    for (const auto& [type, name] : EnumNames(TypeEquipment{}))
        if (type == reward.Type) return std::string("NEW ") + name + "!";
    // Reached only for an undefined kind when there is no store; with one, GetUnlockSkin has
    // already thrown in Init.
    return "NEW ITEM!";
}
}  // namespace

void PopupRewardEndGame::Start() {
    if (btnClose) btnClose->onClick.Add([this] { OnClickBtnClose(); });
    if (btnVideo) btnVideo->onClick.Add([this] { OnClickBtnVideo(); });
    if (btnClaim) btnClaim->onClick.Add([this] { OnClickClaim(); });
}

void PopupRewardEndGame::Init(const RewardEndGame& reward, TypeDialogReward mode) {
    // Checked before anything is touched, so a bad mode leaves the popup as it was.
    if (mode != TypeDialogReward::END_GAME && mode != TypeDialogReward::LUCKY_WHEEL)
        throw std::invalid_argument("PopupRewardEndGame: " + std::to_string(static_cast<int>(mode)) +
                                    " is not a popup mode");
    _reward = reward;
    if (objParentRewards) objParentRewards->SetActive(false);
    if (txtCoinReplace) txtCoinReplace->gameObject()->SetActive(false);
    PlayerDataManager* store = Store();
    // This reading only decides what is displayed; OnRewardedVideo asks again before it pays.
    const bool owned = store && store->GetUnlockSkin(reward.Type, reward.Id);
    if (owned && txtCoinReplace) {
        txtCoinReplace->text = "+" + std::to_string(reward.NumberCoinReplace);
        txtCoinReplace->gameObject()->SetActive(true);
    }
    if (store && store->dataTexture && imgIcon) {
        imgIcon->sprite = RewardPicture(reward, owned, *store->dataTexture);
        // Has to follow the sprite assignment, because the size is taken from the current sprite.
        imgIcon->SetNativeSize();
    }
    if (txtRewardName) txtRewardName->text = RewardName(reward, owned);
    const bool endGame = mode == TypeDialogReward::END_GAME;
    SetActive(btnClaim, !endGame);
    SetActive(btnVideo, endGame);
    SetActive(btnClose, endGame);
    // Undoes the showing above, so the coin text ends up visible only for an owned item in
    // END_GAME mode.
    if (!endGame && txtCoinReplace) txtCoinReplace->gameObject()->SetActive(false);
}

void PopupRewardEndGame::ActiveReward() {
    if (objParentRewards) objParentRewards->SetActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
}

void PopupRewardEndGame::OnClickBtnVideo() {
    // The answer can arrive after the popup is gone, so the callback holds a Ref and tests it
    // instead of capturing a bare this.
    RewardedVideoRequest::Direct(Helper::video_reward_end_game,
                                 [self = engine::Ref<PopupRewardEndGame>(this)](int) {
                                     if (self) self->OnRewardedVideo(1);
                                 });
}

void PopupRewardEndGame::OnRewardedVideo(int amount) {
    if (amount <= 0 && !isShow) return;
    PlayerDataManager* store = Store();
    if (!store) return;
    if (store->GetUnlockSkin(_reward.Type, _reward.Id)) {
        if (GameManager* manager = GameManager::Instance(); manager && manager->profile)
            manager->profile->AddGold(_reward.NumberCoinReplace, "video_reward_end_game");
    } else {
        store->SetUnlockSkin(_reward.Type, _reward.Id);
        store->SetIdEquipSkin(_reward.Type, _reward.Id);
    }
    SetupNextReward();
    OnBackPressed();
    if (GameManager* manager = GameManager::Instance()) manager->isShowInter = false;
}

void PopupRewardEndGame::OnClickBtnClose() {
    if (NextRewardWhenLost()) SetupNextReward();
    OnBackPressed();
    PlayButtonSound();
    PlayerDataManager* store = Store();
    // A store in hand means that Store() found a game manager, which is why Instance() is used
    // without a test below. The comparison is strict: the level equal to the limit shows no ad.
    if (store && store->GetDataLevel()->GetDisplayLevel() > kNoGiftInterstitialLevel)
        GameManager::Instance()->ShowInterAds("no_receive_gift");
}

void PopupRewardEndGame::OnClickClaim() {
    if (NextRewardWhenLost()) SetupNextReward();
    OnBackPressed();
    PlayButtonSound();
}

void PopupRewardEndGame::SetupNextReward() {
    if (PlayerDataManager* store = Store()) {
        // Wins count from 0 again for the next reward. The index is not held to the table's size:
        // with 5 entries, 4 becomes 5, so code that reads it must check it against the table.
        store->SetProcessReceiveRewardEndGame(0);
        store->SetCurrentIndexRewardEndGame(engine::SaturatingAdd(store->GetCurrentIndexRewardEndGame(), 1));
    }
}
