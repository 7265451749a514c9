#include "game/ui/UiController.h"

#include "engine/core/Log.h"
#include "engine/ui/Joystick.h"

namespace {
void ShowScreen(const engine::Ref<UICanvas>& screen, const char* name) {
    if (screen)
        screen->Show(true, true);
    else
        engine::Log::Error(std::string("UiController: no ") + name + " screen in the scene");
}
}  // namespace

void UiController::Init() {
    SetJoystickMovement(false);
}

void UiController::OpenUiLose() {
    ShowScreen(uiLose, "UiLose");
}

void UiController::OpenUiWin(int /*coin*/) {
    ShowScreen(uiWin, "UiWin");
}

void UiController::ActiveTutHand(bool /*isActive*/) {}

void UiController::OpenPopupChestKey(const RewardEndGame& /*reward*/) {
    ShowScreen(popupChestKey, "PopupChestKey");
}

void UiController::OpenLoading(bool isLoading) {
    if (loading)
        loading->SetActive(isLoading);
    else
        engine::Log::Error("UiController: no Loading cover in the scene");
}

void UiController::SetJoystickMovement(bool enabled) {
    if (engine::Joystick* joystick = engine::Joysticks::Get("Movement")) joystick->SetActive(enabled);
}
