#include "game/flow/FlowTypes.h"

#include "engine/data/ComponentRegistration.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SimplePool.h"

void RegisterFlowTypes() {
    engine::ComponentType::Register<GameManager>("GameManager");
    engine::ComponentType::Register<LevelManager>("LevelManager");
    engine::ComponentType::Register<PoolMember>("PoolMember");
}
