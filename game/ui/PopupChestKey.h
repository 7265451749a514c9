// The key-chest popup: a grid of closed chests, a row of key pictures and the grand prize, the
// end-of-level reward being earned. Each key opens one chest; chests give coins, except the first one
// opened after a rewarded video for three more keys, which holds the grand prize. Two such videos per
// opening; after the second one the done button takes the video button's place.
#pragma once

#include <vector>

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/data/RewardEndGame.h"
#include "game/ui/UICanvas.h"

class ItemChest;

class PopupChestKey : public UICanvas {
public:
    // One picture per key that can be shown; more keys than pictures show them all.
    std::vector<engine::Ref<engine::GameObject>> listObjKeys;
    std::vector<engine::Ref<ItemChest>> listChest;
    // The grand prize: its item's icon, or the coin icon when the item is owned.
    engine::Ref<engine::Image> imgIconReward;
    // A video for kKeysPerVideo keys; shown when the keys have run out.
    engine::Ref<engine::Button> btnVideo;
    // Gives up the keys left and closes.
    engine::Ref<engine::Button> btnClose;
    // Closes after the second video, keeping the keys left.
    engine::Ref<engine::Button> btnDone;
    // The grand prize.
    RewardEndGame reward;
    // Videos watched in this opening.
    int NumberWatchVideo = 0;
    // The grand prize has been found in this opening.
    bool IsOpenPrize = false;

    static constexpr int kKeysPerVideo = 3;

    // Binds the close, video and done buttons.
    void Start() override;
    // The base rule, without hiding the lobby; once hidden, the lobby is shown again.
    void Show(bool _isShown, bool isHideMain) override;
    // Starts an opening with `reward` as the grand prize: every chest closed, every key picture shown, no
    // video watched; plays the reward sound. Called right after the popup is shown. std::invalid_argument
    // for a reward of a kind outside TypeEquipment.
    void Init(const RewardEndGame& reward);
    // Shows one key picture per key held, the video button when there are none, and the done button in
    // its place after the second video.
    void SetLayoutKey();
    // Asks for the video that gives the keys.
    void OnClickBtnVideo();
    // Adds the video's keys; nothing when amount is 0 or less and the popup is hidden.
    void OnRewardedVideo(int amount);
    // Spends every key left (the wallet holds 0), closes and clicks.
    void OnClickBtnClose();
    // Closes and clicks; the keys left stay in the wallet.
    void OnClickBtnDone();

    static void BindFields(engine::Fields<PopupChestKey>& f);

private:
    void ShowKeys(int count);
};
