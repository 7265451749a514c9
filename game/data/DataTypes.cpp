#include "game/data/DataTypes.h"

#include "engine/data/FieldTable.h"
#include "game/data/PlayerDataManager.h"

void RegisterDataTypes() {
    engine::ComponentType::Register<PlayerDataManager>("PlayerDataManager");
}
