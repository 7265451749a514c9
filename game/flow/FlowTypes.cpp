#include "game/flow/FlowTypes.h"

#include "engine/data/FieldTable.h"
#include "game/flow/GameManager.h"

void RegisterFlowTypes() {
    engine::ComponentType::Register<GameManager>("GameManager");
}
