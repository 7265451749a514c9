// The reward popup: offers the end-of-level item for a rewarded video (refusing may lose it), or only
// shows an item just won elsewhere (the lucky wheel, the lobby gift) with a claim button. An item the
// player already owns is offered as its replacement coins.
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/data/RewardEndGame.h"
#include "game/ui/TypeDialogReward.h"
#include "game/ui/UICanvas.h"

class PopupRewardEndGame : public UICanvas {
public:
    engine::Ref<engine::Image> imgIcon;
    // Takes the reward for a video (end-of-level mode).
    engine::Ref<engine::Button> btnVideo;
    // Refuses the reward (end-of-level mode).
    engine::Ref<engine::Button> btnClose;
    // Closes the plain display (lucky-wheel mode).
    engine::Ref<engine::Button> btnClaim;
    // "+{0}" with the replacement coins, shown only when the item is already owned.
    engine::Ref<engine::Text> txtCoinReplace;
    // What the reward is: "NEW HAT!" (or skin, pet, skill), or "{0} COINS" for an item already owned.
    engine::Ref<engine::Text> txtRewardName;
    // The reward shown.
    RewardEndGame _reward;
    // The decoration shown at the opening animation's reward moment (ActiveReward).
    engine::Ref<engine::GameObject> objParentRewards;

    // The displayed level above which refusing the reward passes the interstitial gate.
    static constexpr int kNoGiftInterstitialLevel = 5;

    // Binds the video, close and claim buttons.
    void Start() override;
    // Shows `reward` in `mode`; called right after the popup is shown. std::invalid_argument for a mode
    // outside TypeDialogReward or a reward of a kind outside TypeEquipment.
    void Init(const RewardEndGame& reward, TypeDialogReward mode);
    // Shows the decoration and plays the reward sound; the opening animation calls it.
    void ActiveReward();
    // Asks for the video that grants the reward.
    void OnClickBtnVideo();
    // Grants the reward (the item, owned and equipped, or its replacement coins), moves on to the next
    // reward and closes; nothing when amount is 0 or less and the popup is hidden.
    void OnRewardedVideo(int amount);
    // Refuses: moves on to the next reward when "next_reward_end_game_user_lose_it" is on, closes, and
    // from displayed level 6 on passes the interstitial gate with "no_receive_gift".
    void OnClickBtnClose();
    // Closes the plain display, moving on to the next reward when "next_reward_end_game_user_lose_it" is on.
    void OnClickClaim();
    // The next table entry, counted from 0 wins.
    void SetupNextReward();

    static void BindFields(engine::Fields<PopupRewardEndGame>& f);
};
