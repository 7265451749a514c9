#include "game/track/PrefabStorage.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"

PrefabStorage* PrefabStorage::Instance() {
    if (!instance) {
        const std::vector<PrefabStorage*> found = engine::FindObjectsOfType<PrefabStorage>();
        for (size_t i = 1; i < found.size(); ++i) {
            engine::Log::Warning("There shouldn't be more than one PrefabStorage!");
            engine::Destroy(found[i]);
        }
        if (!found.empty()) instance = found.front();
    }
    return instance.get();
}
