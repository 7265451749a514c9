/*
 * Shows one reward and ends along one of three paths, each wired to a button in Start. Init keeps
 * a copy of the reward; the video path grants that copy and moves on to the next one, while the
 * close and claim paths grant nothing here and move on only if the remote setting says so. The
 * progress itself lives in the player data store: SetupNextReward writes the index and win count
 * that RewardProgress reads at the next win.
 */
#include "game/ui/PopupRewardEndGame.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Saturating.h"
#include "engine/data/EnumNames.h"
#include "engine/data/FieldTable.h"
#include "game/audio/SoundManager.h"
#include "game/core/Helper.h"
#include "game/data/DataTexture.h"
#include "game/data/PlayerData.h"
#include "game/data/Profile.h"
#include "game/services/ZorvikRemoteConfig.h"
#include "game/ui/GameControl.h"
#include "game/ui/RewardProgress.h"
#include "game/ui/RewardedVideoRequest.h"

namespace {
// Logs at each call that finds no store, so callers only have to test the result for null.
PlayerDataManager* Store() {
    if (PlayerDataManager* store = PlayerData::Store()) return store;
    engine::Log::Error("PopupRewardEndGame: no player data store");
    return nullptr;
}

void PlayButtonSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundButton();
}

bool NextRewardWhenLost() {
    // The second argument is the fallback: without a configured value, leaving the popup gives the
    // reward up.
    return ZorvikRemoteConfig::GetBoolConfig(ZorvikRemoteConfig::kNextRewardEndGameUserLoseIt, true);
}

void SetActive(const engine::Ref<engine::Button>& button, bool active) {
    if (button) button->gameObject()->SetActive(active);
}

// An owned item with NumberCoinReplace 500 reads "500 COINS"; a kind without an enum name falls
// back to "NEW ITEM!" instead of failing.
std::string RewardName(const RewardEndGame& reward, bool owned) {
    if (owned) return std::to_string(reward.NumberCoinReplace) + " COINS";
    if (const auto name = engine::EnumName(reward.Type)) return "NEW " + std::string(*name) + "!";
    return "NEW ITEM!";
}
}  // namespace

void PopupRewardEndGame::Start() {
    if (btnClose) btnClose->onClick.Add([this] { OnClickBtnClose(); });
    if (btnVideo) btnVideo->onClick.Add([this] { OnClickBtnVideo(); });
    if (btnClaim) btnClaim->onClick.Add([this] { OnClickClaim(); });
}

void PopupRewardEndGame::Init(const RewardEndGame& reward, TypeDialogReward mode) {
    // Checked before anything is changed, so a bad mode leaves the popup and its stored reward as
    // they were.
    if (mode != TypeDialogReward::END_GAME && mode != TypeDialogReward::LUCKY_WHEEL)
        throw std::invalid_argument("PopupRewardEndGame: " + std::to_string(static_cast<int>(mode)) +
                                    " is not a popup mode");
    // Kept as a copy because the grant comes later, when the video's callback runs
    // OnRewardedVideo.
    _reward = reward;
    // The decoration and the coin text are hidden first, since an earlier showing may have left
    // them on; ActiveReward brings the decoration back.
    if (objParentRewards) objParentRewards->SetActive(false);
    if (txtCoinReplace) txtCoinReplace->gameObject()->SetActive(false);
    PlayerDataManager* store = Store();
    // Without a store the item counts as not owned, so the popup still opens with the item's name
    // but leaves the icon untouched.
    const bool owned = store && store->GetUnlockSkin(reward.Type, reward.Id);
    if (owned && txtCoinReplace) {
        txtCoinReplace->text = "+" + std::to_string(reward.NumberCoinReplace);
        txtCoinReplace->gameObject()->SetActive(true);
    }
    if (store && store->dataTexture && imgIcon) {
        // RewardPicture throws for an unowned reward of an unknown kind, and by then _reward has
        // already been replaced.
        imgIcon->sprite = RewardPicture(reward, owned, *store->dataTexture);
        imgIcon->SetNativeSize();
    }
    if (txtRewardName) txtRewardName->text = RewardName(reward, owned);
    const bool endGame = mode == TypeDialogReward::END_GAME;
    SetActive(btnClaim, !endGame);
    SetActive(btnVideo, endGame);
    SetActive(btnClose, endGame);
    // The claim mode never shows the "+" text, even for an owned item; the name line still gives
    // the coins.
    if (!endGame && txtCoinReplace) txtCoinReplace->gameObject()->SetActive(false);
}

void PopupRewardEndGame::ActiveReward() {
    if (objParentRewards) objParentRewards->SetActive(true);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
}

void PopupRewardEndGame::OnClickBtnVideo() {
    // The answer may come after the popup is destroyed, so the callback holds a Ref and tests it
    // rather than using a raw this. It passes 1 whatever number it receives, so the amount check
    // in OnRewardedVideo does not stop this path.
    RewardedVideoRequest::Direct(Helper::video_reward_end_game,
                                 [self = engine::Ref<PopupRewardEndGame>(this)](int) {
                                     if (self) self->OnRewardedVideo(1);
                                 });
}

void PopupRewardEndGame::OnRewardedVideo(int amount) {
    if (amount <= 0 && !isShow) return;
    PlayerDataManager* store = Store();
    if (!store) return;
    // Ownership is read again here instead of being remembered from Init, so an item unlocked in
    // the meantime pays its coins and is not unlocked twice.
    if (store->GetUnlockSkin(_reward.Type, _reward.Id)) {
        if (Profile* wallet = PlayerData::Wallet())
            wallet->AddGold(_reward.NumberCoinReplace, "video_reward_end_game");
    } else {
        store->SetUnlockSkin(_reward.Type, _reward.Id);
        store->SetIdEquipSkin(_reward.Type, _reward.Id);
    }
    SetupNextReward();
    OnBackPressed();
    // The player has just sat through a video for this reward, so the next interstitial is
    // skipped.
    if (GameControl* game = GameControl::Current()) game->SkipNextInterstitial();
}

void PopupRewardEndGame::OnClickBtnClose() {
    if (NextRewardWhenLost()) SetupNextReward();
    OnBackPressed();
    PlayButtonSound();
    PlayerDataManager* store = Store();
    if (store && store->GetDataLevel()->GetDisplayLevel() > kNoGiftInterstitialLevel)
        GameControl::Current()->ShowInterAds("no_receive_gift");
}

void PopupRewardEndGame::OnClickClaim() {
    if (NextRewardWhenLost()) SetupNextReward();
    OnBackPressed();
    PlayButtonSound();
}

// The count and the index change together, so wins gathered for one reward are not carried over to
// the next. The index may run past the table: with 10 entries, 9 becomes 10, and
// RewardProgress::SetupRewardEndGame turns that back to 0 at the next win. The saturating add
// keeps the largest int from overflowing.
void PopupRewardEndGame::SetupNextReward() {
    if (PlayerDataManager* store = Store()) {
        store->SetProcessReceiveRewardEndGame(0);
        store->SetCurrentIndexRewardEndGame(engine::SaturatingAdd(store->GetCurrentIndexRewardEndGame(), 1));
    }
}

void PopupRewardEndGame::BindFields(engine::Fields<PopupRewardEndGame>& f) {
    f.Inherit<UICanvas>()
        .Field("imgIcon", &PopupRewardEndGame::imgIcon)
        .Field("btnVideo", &PopupRewardEndGame::btnVideo)
        .Field("btnClose", &PopupRewardEndGame::btnClose)
        .Field("btnClaim", &PopupRewardEndGame::btnClaim)
        .Field("txtCoinReplace", &PopupRewardEndGame::txtCoinReplace)
        .Field("txtRewardName", &PopupRewardEndGame::txtRewardName)
        .Field("objParentRewards", &PopupRewardEndGame::objParentRewards)
        .Method("ActiveReward", &PopupRewardEndGame::ActiveReward)
        .Method("OnClickBtnVideo", &PopupRewardEndGame::OnClickBtnVideo)
        .Method("OnRewardedVideo", &PopupRewardEndGame::OnRewardedVideo)
        .Method("OnClickBtnClose", &PopupRewardEndGame::OnClickBtnClose)
        .Method("OnClickClaim", &PopupRewardEndGame::OnClickClaim);
}
