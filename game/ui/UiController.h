// The holder of the main scene's screens: other parts open screens only through it. The screens whose
// own classes come later (shop) are held as plain screens: they open and close through the screen base.
#pragma once

#include "engine/data/FieldsFwd.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/sequence/Coroutine.h"
#include "game/data/RewardEndGame.h"
#include "game/ui/LuckyWheel.h"
#include "game/ui/PopupChestKey.h"
#include "game/ui/PopupRewardEndGame.h"
#include "game/ui/TypeDialogReward.h"
#include "game/ui/UICanvas.h"
#include "game/ui/UiLose.h"
#include "game/ui/UiMainLobby.h"
#include "game/ui/UiTop.h"
#include "game/ui/UiWin.h"

class UiController : public engine::Component {
public:
    engine::Ref<UiMainLobby> uiMainLobby;
    engine::Ref<UiLose> uiLose;
    engine::Ref<UiWin> uiWin;
    engine::Ref<UICanvas> shopCharater;
    // Scene wiring only.
    engine::Ref<UiTop> uiTop;
    engine::Ref<PopupRewardEndGame> popupRewardEndGame;
    engine::Ref<PopupChestKey> popupChestKey;
    engine::Ref<LuckyWheel> luckeyWheel;
    // The cover shown while a level scene loads.
    engine::Ref<engine::GameObject> loading;
    // The tutorial hand; no code touches it.
    engine::Ref<engine::GameObject> objTutHand;
    // Shown and hidden by the game manager's network check.
    engine::Ref<engine::GameObject> popupNoInternet;
    // The on-screen joystick's object; no code touches it.
    engine::Ref<engine::GameObject> objJoyStick;

    // Disables the joystick "Movement". Called once by the game manager at start.
    void Init();
    void OpenUiLose();
    // Shows the win screen with the coins won.
    void OpenUiWin(int gold);
    void OpenShopCharacter();
    // Shows the reward popup with a reward in a mode; nothing while it is already shown, so a shown
    // reward is never replaced.
    void OpenPopupReward(const RewardEndGame& reward, TypeDialogReward type);
    // OpenPopupReward `delay` s of game time from now. The wait is the holder's, which lives as long as
    // the main scene: the screen that asked may close meanwhile, and the popup then opens over whatever
    // is shown (the lobby, after a quick collect on the win screen).
    void OpenPopupRewardAfter(float delay, const RewardEndGame& reward, TypeDialogReward type);
    // From OpenPopupRewardAfter until that popup has been asked to open.
    bool IsPopupRewardPending() const { return pendingRewards > 0; }
    // Shows the rate prompt `delay` s of game time from now, on the same terms as OpenPopupRewardAfter:
    // a quick collect on the win screen does not take the prompt away, it opens over the lobby.
    void ShowRateGameAfter(float delay);
    // Shows the key-chest popup and starts an opening with its grand prize.
    void OpenPopupChestKey(const RewardEndGame& reward);
    void OpenLuckyWheel();
    // Shows or hides the loading cover.
    void OpenLoading(bool isLoading);
    // Does nothing: the tutorial hand is left as the scene has it.
    void ActiveTutHand(bool isActive);

    // Enables or disables the on-screen joystick "Movement".
    static void SetJoystickMovement(bool enabled);

    // The back key (Escape, the phone's back button) runs the back action of the shown screen drawn in
    // front. The lobby, win and lose screens are the game state's own and are left by their buttons:
    // closing one would leave the player no screen to go on from.
    void Update() override;

    static void BindFields(engine::Fields<UiController>& f);

private:
    // The shown screen whose graphics are drawn last, or nullptr.
    UICanvas* FrontScreen() const;
    engine::Coroutine IEOpenPopupReward(float delay, RewardEndGame reward, TypeDialogReward type);
    engine::Coroutine IEShowRateGame(float delay);

    int pendingRewards = 0;
};
