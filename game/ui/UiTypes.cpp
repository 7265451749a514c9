/*
 * Enters the user-interface component classes in the engine's component registry, each under a
 * string name by which scene data can refer to it. The name is a literal of its own, separate from
 * the class: renaming a class in C++ leaves the registered name as it was, while changing the
 * literal cuts off data that still uses the old one.
 */
#include "game/ui/UiTypes.h"

#include "engine/data/ComponentRegistration.h"
#include "game/ui/AppInfoItem.h"
#include "game/ui/CooldownSprite.h"
#include "game/ui/ItemChest.h"
#include "game/ui/ItemFreeReward.h"
#include "game/ui/LuckyWheel.h"
#include "game/ui/MoreGamePanel.h"
#include "game/ui/PopupChestKey.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/PopupRateGame.h"
#include "game/ui/PopupRewardEndGame.h"
#include "game/ui/PopupShowRewards.h"
#include "game/ui/ReviewInAppController.h"
#include "game/ui/RewardLuckyWheel.h"
#include "game/ui/UICanvas.h"
#include "game/ui/UICanvasPopup.h"
#include "game/ui/UIImageFill.h"
#include "game/ui/UISetting.h"
#include "game/ui/UiController.h"
#include "game/ui/UiLose.h"
#include "game/ui/UiMainLobby.h"
#include "game/ui/UiRemainTimeToPlay.h"
#include "game/ui/UiTop.h"
#include "game/ui/UiWin.h"
#include "game/ui/WaitingCanvas.h"

// A new component that scene data is to name needs its header included above and an entry here.
// The class is a template argument and the name plain text, so a mismatched pair can still
// compile; check both halves when copying a line.
void RegisterUiTypes() {
    engine::ComponentType::Register<UICanvas>("UICanvas");
    engine::ComponentType::Register<UICanvasPopup>("UICanvasPopup");
    engine::ComponentType::Register<UiMainLobby>("UiMainLobby");
    engine::ComponentType::Register<UiRemainTimeToPlay>("UiRemainTimeToPlay");
    engine::ComponentType::Register<UiTop>("UiTop");
    engine::ComponentType::Register<UiController>("UiController");
    // RewardProgress, the base of UiWin, is not registered by itself here; its fields come in
    // through the Inherit call in UiWin::BindFields.
    engine::ComponentType::Register<UiWin>("UiWin");
    engine::ComponentType::Register<UiLose>("UiLose");
    engine::ComponentType::Register<PopupDialogCanvas>("PopupDialogCanvas");
    engine::ComponentType::Register<WaitingCanvas>("WaitingCanvas");
    engine::ComponentType::Register<PopupRewardEndGame>("PopupRewardEndGame");
    engine::ComponentType::Register<PopupShowRewards>("PopupShowRewards");
    engine::ComponentType::Register<LuckyWheel>("LuckyWheel");
    engine::ComponentType::Register<RewardLuckyWheel>("RewardLuckyWheel");
    engine::ComponentType::Register<ItemFreeReward>("ItemFreeReward");
    engine::ComponentType::Register<CooldownSprite>("CooldownSprite");
    engine::ComponentType::Register<PopupChestKey>("PopupChestKey");
    engine::ComponentType::Register<ItemChest>("ItemChest");
    engine::ComponentType::Register<UISetting>("UISetting");
    engine::ComponentType::Register<UIImageFill>("UIImageFill");
    engine::ComponentType::Register<PopupRateGame>("PopupRateGame");
    engine::ComponentType::Register<ReviewInAppController>("ReviewInAppController");
    engine::ComponentType::Register<MoreGamePanel>("MoreGamePanel");
    engine::ComponentType::Register<AppInfoItem>("AppInfoItem");
}
