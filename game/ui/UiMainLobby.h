// The lobby screen between levels: the next level's number, the play button (btnHide, shown by the level
// manager once a level has come up and hidden with the lobby), the lucky wheel, the character shop, the
// settings button and, every ten minutes, a gift box paid out after a rewarded video.
#pragma once

#include <vector>

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/core/TypeEquipment.h"
#include "game/data/DataShop.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/UICanvas.h"

class UiMainLobby : public UICanvas {
public:
    // The play button.
    engine::Ref<engine::Button> btnHide;
    engine::Ref<engine::Button> btnLuckySpin;
    engine::Ref<engine::Button> btnSkin;
    engine::Ref<engine::Button> btnSetting;
    engine::Ref<engine::Button> btnGift;
    // Decorative; no code uses them.
    engine::Ref<engine::GameObject> AnimationLeft;
    engine::Ref<engine::GameObject> AnimationRight;
    std::vector<engine::Ref<engine::Image>> listImgKeys;
    // "LEVEL {0}" with the displayed level number.
    engine::Ref<engine::Text> txtCurentLevel;
    // No gift has ever been opened: the first one is an item when one is left to give.
    bool isFistOpen = false;

    // Binds the buttons, then shows the level number.
    void Start() override;
    // After the base rule: hidden, the play button goes too; shown (also again), the level number is
    // refreshed and the gift box shown exactly when the gift timer allows it.
    void Show(bool _isShown, bool isHideMain) override;
    // Shows "LEVEL {0}" with the level record's displayed level.
    void Init();
    // Starts play unless the level is still loading or an earned reward is about to be offered, hides
    // the lobby and plays the button sound.
    void OnClickBtnPlay();
    // The same without waiting for the level (bound in the scene only).
    void OnClickBtnGrivlet();
    // Hides the lobby (an animation event).
    void ShowAniHide();
    // Shows the lobby again (the key-chest popup as it closes).
    void ActiveMainLobby();
    // Opens the lucky wheel, offers an interstitial "open_spin", clicks.
    void OnClickBtnSpin();
    // Opens the character shop, offers an interstitial "open_shop_skin", clicks.
    void OnClickShopSkin();
    // Clicks only: the settings popup is opened by its own binding in the scene.
    void OnClickBtnSetting();
    // Asks for the gift's video (waiting a moment for one to load); a granted reward pays the gift.
    void OnClickBtnGift();
    // The gift timer: true at the first lobby ever (no gift time stored) and once ten minutes have passed
    // since the stored gift time, which then restarts the ten minutes.
    bool IsShowGift();
    // The gift after its video (the argument is ignored): the timer restarts and the box goes; the first
    // gift, and one in five later ones, is a locked skin or hat when one is left to give, else 200 to 999
    // coins.
    void OnRewardGift(int x);
    // A random locked skin (hat) that the wheel does not hold back, or -1 when there is none.
    int GetIdSkin() const;
    int GetIdHat() const;
    // The accessor of the play button.
    engine::Button* BtnPlay() const { return btnHide.get(); }

    static void BindFields(engine::Fields<UiMainLobby>& f);

    // Ten minutes between gifts.
    static constexpr double kGiftSeconds = 600;

private:
    static void PlayButtonSound();
    // Opens a drawn skin, else a drawn hat, in the reward popup and unlocks it; false when neither is left.
    bool GiveGiftItem(PlayerDataManager& store);
    // A random entry of `items` of that kind that is still locked and not wheel-only, or -1.
    static int RandomGiftItem(const std::vector<DataShop>& items, TypeEquipment kind);
};
