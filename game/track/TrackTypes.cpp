#include "game/track/TrackTypes.h"

#include "engine/data/FieldTable.h"
#include "game/track/PrefabStorage.h"

void RegisterTrackTypes() {
    engine::ComponentType::Register<PrefabStorage>("PrefabStorage");
}
