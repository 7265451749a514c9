/*
 * Opens a chest for one key and pays out either random coins or the popup's grand prize. Init
 * closes the chest and clears the popup's IsOpenPrize, which the chests of a popup share, so the
 * prize is given once per round. A click checks everything it needs, pays the reward, and only
 * then takes the key and has the popup update its layout.
 */
#include "game/ui/ItemChest.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Saturating.h"
#include "engine/data/FieldTable.h"
#include "game/audio/SoundManager.h"
#include "game/core/Helper.h"
#include "game/data/DataTexture.h"
#include "game/data/PlayerData.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/ui/PopupChestKey.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/RewardProgress.h"

namespace {
template <class T>
void SetActive(const engine::Ref<T>& part, bool active) {
    if (part) part->gameObject()->SetActive(active);
}
}  // namespace

void ItemChest::Start() {
    if (btnChest) btnChest->onClick.Add([this] { OnClickBtnChest(); });
}

void ItemChest::Init(PopupChestKey* popup, const RewardEndGame& reward) {
    popupChestKey = popup;
    _reward = reward;
    SetActive(btnChest, true);
    if (objRewardCoin) objRewardCoin->SetActive(false);
    SetActive(txtAmountCoin, false);
    SetActive(imgIconReward, false);
    if (popup) popup->IsOpenPrize = false;
}

void ItemChest::OnClickBtnChest() {
    Profile* wallet = PlayerData::Wallet();
    PlayerDataManager* store = PlayerData::Store();
    PopupChestKey* popup = popupChestKey.get();
    // Checked before anything changes, so a missing part costs the player neither a key nor a
    // reward.
    if (!wallet || !store || !popup) {
        engine::Log::Error(name() + ": no wallet, data store or popup; the chest stays closed");
        return;
    }
    if (wallet->GetKey() <= 0) {
        if (PopupDialogCanvas* box = PopupDialogCanvas::Instance()) box->Show("Not Enough Key");
        return;
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySoundReward();
    SetActive(btnChest, false);
    // With NumberWatchVideo at 1 and IsOpenPrize false, this chest gives the prize. The next one
    // finds the flag set and gives coins.
    if (popup->NumberWatchVideo <= 0 || popup->IsOpenPrize) {
        // The upper bound of Range is exclusive, so the added 1 makes 249 possible.
        const int coins = engine::Random::Range(kMinCoins, kMaxCoins + 1);
        if (objRewardCoin) objRewardCoin->SetActive(true);
        ShowCoins(coins);
        SetActive(imgIconReward, false);
        wallet->AddGold(coins, Helper::video_reward_chest_key);
    } else {
        if (objRewardCoin) objRewardCoin->SetActive(false);
        popup->IsOpenPrize = true;
        // Read before SetUnlockSkin below, because the picture and the choice between item and
        // coins both depend on ownership before this opening.
        const bool owned = store->GetUnlockSkin(_reward.Type, _reward.Id);
        if (store->dataTexture)
            ShowPrizePicture(RewardPicture(_reward, owned, *store->dataTexture));
        else
            engine::Log::Error(name() + ": no icon table; the prize's picture is not shown");
        if (owned) {
            ShowCoins(_reward.NumberCoinReplace);
            wallet->AddGold(_reward.NumberCoinReplace, Helper::video_reward_chest_key);
        } else {
            SetActive(txtAmountCoin, false);
            store->SetUnlockSkin(_reward.Type, _reward.Id);
        }
        // Moves on to the next prize whether the item was new or replaced by coins. The saturating
        // add stays at the largest int instead of overflowing.
        store->SetCurrentIndexRewardEndGame(engine::SaturatingAdd(store->GetCurrentIndexRewardEndGame(), 1));
    }
    // Both kinds of reward cost one key. SetLayoutKey comes after the deduction, so it runs with
    // the new count.
    wallet->AddKey(-1, Helper::video_reward_chest_key);
    popup->SetLayoutKey();
}

void ItemChest::ShowCoins(int coins) {
    if (!txtAmountCoin) return;
    txtAmountCoin->text = "+" + std::to_string(coins);
    txtAmountCoin->gameObject()->SetActive(true);
}

void ItemChest::ShowPrizePicture(const std::string& picture) {
    if (!imgIconReward) return;
    imgIconReward->sprite = picture;
    imgIconReward->SetNativeSize();
    imgIconReward->gameObject()->SetActive(true);
}

void ItemChest::BindFields(engine::Fields<ItemChest>& f) {
    f.Field("btnChest", &ItemChest::btnChest)
        .Field("imgIconReward", &ItemChest::imgIconReward)
        .Field("objRewardCoin", &ItemChest::objRewardCoin)
        .Field("txtAmountCoin", &ItemChest::txtAmountCoin)
        .Field("popupChestKey", &ItemChest::popupChestKey)
        .Method("OnClickBtnChest", &ItemChest::OnClickBtnChest);
}
