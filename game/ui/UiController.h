// The holder of the main scene's screens: other parts open screens only through it. Screens whose own
// classes come later (win, lose, key chest) are shown and hidden through the screen base alone.
#pragma once

#include "engine/data/FieldTable.h"
#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "game/data/RewardEndGame.h"
#include "game/ui/UICanvas.h"
#include "game/ui/UiMainLobby.h"

class UiController : public engine::Component {
public:
    engine::Ref<UiMainLobby> uiMainLobby;
    engine::Ref<UICanvas> uiLose;
    engine::Ref<UICanvas> uiWin;
    engine::Ref<UICanvas> popupChestKey;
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
    // Shows the win screen; the coin amount is handed to the win screen once it has its class.
    void OpenUiWin(int coin);
    // Does nothing: the tutorial hand is left as the scene has it.
    void ActiveTutHand(bool isActive);
    // Shows the key-chest popup; the grand prize is handed to it once it has its class.
    void OpenPopupChestKey(const RewardEndGame& reward);
    // Shows or hides the loading cover.
    void OpenLoading(bool isLoading);

    // Enables or disables the on-screen joystick "Movement".
    static void SetJoystickMovement(bool enabled);

    static void BindFields(engine::Fields<UiController>& f) {
        f.Field("UiMainLobby", &UiController::uiMainLobby)
            .Field("UiLose", &UiController::uiLose)
            .Field("UiWin", &UiController::uiWin)
            .Field("PopupChestKey", &UiController::popupChestKey)
            .Field("Loading", &UiController::loading)
            .Field("ObjTutHand", &UiController::objTutHand)
            .Field("popupNoInternet", &UiController::popupNoInternet)
            .Field("ObjJoyStick", &UiController::objJoyStick);
    }
};
