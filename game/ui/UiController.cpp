/*
 * Opens the main scene's screens for other code and sends the back key to the one in front. A
 * missing screen is logged and the request dropped. Screens that take data are shown first and
 * given it by Init afterwards. Delayed popups wait in coroutines of this component, and
 * pendingRewards counts the reward waits so that the lobby can hold back a run.
 */
#include "game/ui/UiController.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiSystem.h"
#include "game/core/Yielders.h"
#include "game/ui/PopupRateGame.h"
#include "game/ui/UiEvents.h"

namespace {
// The screen, or nullptr (logged) when the scene names none.
template <class Canvas>
Canvas* Screen(const engine::Ref<Canvas>& screen, const char* name) {
    if (!screen) engine::Log::Error(std::string("UiController: no ") + name + " screen in the scene");
    return screen.get();
}
}  // namespace

void UiController::Init() {
    SetJoystickMovement(false);
}

void UiController::OpenUiLose() {
    if (UICanvas* screen = Screen(uiLose, "UiLose")) screen->Show(true, true);
}

void UiController::OpenUiWin(int gold) {
    UiWin* screen = Screen(uiWin, "UiWin");
    if (!screen) return;
    screen->Show(true, true);
    screen->Init(gold);
}

void UiController::OpenShopCharacter() {
    if (UICanvas* screen = Screen(shopCharater, "ShopCharacter")) screen->Show(true, true);
}

void UiController::OpenPopupReward(const RewardEndGame& reward, TypeDialogReward type) {
    PopupRewardEndGame* screen = Screen(popupRewardEndGame, "PopupRewardEndGame");
    // The popup already shown keeps its reward; the new one is dropped, not queued.
    if (!screen || screen->IsShow()) return;
    screen->Show(true, true);
    screen->Init(reward, type);
}

void UiController::OpenPopupRewardAfter(float delay, const RewardEndGame& reward, TypeDialogReward type) {
    // Counted before the coroutine starts, so IsPopupRewardPending holds from the moment of the
    // request. A count, not a flag, keeps it true when two waits overlap: as the first ends, 2
    // falls to 1.
    ++pendingRewards;
    StartCoroutine(IEOpenPopupReward(delay, reward, type));
}

void UiController::ShowRateGameAfter(float delay) {
    StartCoroutine(IEShowRateGame(delay));
}

// The reward is taken by value because the coroutine goes on after the caller has returned; a
// reference could dangle by the end of the wait.
engine::Coroutine UiController::IEOpenPopupReward(float delay, RewardEndGame reward, TypeDialogReward type) {
    co_await Yielders::Get(delay);
    --pendingRewards;
    OpenPopupReward(reward, type);
}

engine::Coroutine UiController::IEShowRateGame(float delay) {
    co_await Yielders::Get(delay);
    if (PopupRateGame* prompt = PopupRateGame::Instance())
        prompt->Show();
    else
        engine::Log::Error("UiController: no rate prompt (Popup/PopupRateGame) to show");
}

void UiController::OpenPopupChestKey(const RewardEndGame& reward) {
    PopupChestKey* screen = Screen(popupChestKey, "PopupChestKey");
    if (!screen) return;
    screen->Show(true, true);
    screen->Init(reward);
}

void UiController::OpenLuckyWheel() {
    if (LuckyWheel* screen = Screen(luckeyWheel, "LuckyWheel")) screen->Show(true, true);
}

void UiController::OpenLoading(bool isLoading) {
    if (!loading) {
        engine::Log::Error("UiController: no Loading cover in the scene");
        return;
    }
    // Read before SetActive, after which the two would agree. A repeated call with the same value
    // raises no event.
    const bool changed = loading->activeSelf() != isLoading;
    loading->SetActive(isLoading);
    if (changed) UiEvents::screenShown.Invoke("Loading", isLoading);
}

void UiController::ActiveTutHand(bool /*isActive*/) {}

void UiController::SetJoystickMovement(bool enabled) {
    if (engine::Joystick* joystick = engine::Joysticks::Get("Movement")) joystick->SetActive(enabled);
}

void UiController::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    UICanvas* screen = FrontScreen();
    // With a popup over the lobby, the popup is in front and closes; with the lobby itself in
    // front, the key does nothing.
    if (!screen || screen == uiMainLobby.get() || screen == uiWin.get() || screen == uiLose.get()) return;
    screen->OnBackPressed();
}

UICanvas* UiController::FrontScreen() const {
    const std::vector<engine::UiDrawItem> items = gameObject()->world()->Get<engine::UiSystem>().DrawList();
    // Walked from the end because the last item is drawn on top. Graphics that belong to no shown
    // screen are passed over, and the search goes on to those beneath them.
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        UICanvas* screen = item->graphic->gameObject()->GetComponentInParent<UICanvas>();
        if (screen && screen->IsShow()) return screen;
    }
    return nullptr;
}

void UiController::BindFields(engine::Fields<UiController>& f) {
    // The bound names are strings apart from the members' own spelling: "UiMainLobby" stands for
    // uiMainLobby.
    f.Field("UiMainLobby", &UiController::uiMainLobby)
        .Field("UiLose", &UiController::uiLose)
        .Field("UiWin", &UiController::uiWin)
        .Field("ShopCharater", &UiController::shopCharater)
        .Field("UiTop", &UiController::uiTop)
        .Field("PopupRewardEndGame", &UiController::popupRewardEndGame)
        .Field("PopupChestKey", &UiController::popupChestKey)
        .Field("LuckeyWheel", &UiController::luckeyWheel)
        .Field("Loading", &UiController::loading)
        .Field("ObjTutHand", &UiController::objTutHand)
        .Field("popupNoInternet", &UiController::popupNoInternet)
        .Field("ObjJoyStick", &UiController::objJoyStick);
}
