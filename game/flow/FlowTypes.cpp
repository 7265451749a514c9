/*
 * Registers GameManager under the name that scene data uses for it.
 */
#include "game/flow/FlowTypes.h"

#include "engine/data/ComponentRegistration.h"
#include "game/flow/GameManager.h"

void RegisterFlowTypes() {
    engine::ComponentType::Register<GameManager>("GameManager");
}
