#include "game/ui/UiTypes.h"

#include "engine/data/FieldTable.h"
#include "game/ui/UICanvas.h"
#include "game/ui/UiController.h"
#include "game/ui/UiMainLobby.h"

void RegisterUiTypes() {
    engine::ComponentType::Register<UICanvas>("UICanvas");
    engine::ComponentType::Register<UiMainLobby>("UiMainLobby");
    engine::ComponentType::Register<UiController>("UiController");
}
