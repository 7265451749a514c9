#include "game/services/ServicesTypes.h"

#include "engine/data/FieldTable.h"
#include "game/services/AdManager.h"

void RegisterServicesTypes() {
    engine::ComponentType::Register<AdManager>("AdManager");
}
