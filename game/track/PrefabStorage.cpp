/*
 * Finds the scene's one store of templates and looks hat models up in it by id.
 */
#include "game/track/PrefabStorage.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/scene/World.h"

PrefabStorage* PrefabStorage::Instance() {
    if (!instance) {
        const std::vector<PrefabStorage*> found = engine::FindObjectsOfType<PrefabStorage>();
        // Starts at 1 because the first one found is kept and registered below.
        for (size_t i = 1; i < found.size(); ++i) {
            engine::Log::Warning("There shouldn't be more than one PrefabStorage!");
            engine::Destroy(found[i]);
        }
        if (!found.empty()) instance = found.front();
    }
    return instance.get();
}

engine::GameObject* PrefabStorage::HatTemplate(int id) const {
    // Tested before the cast: a negative id turned into size_t would be huge and be reported as
    // past the end instead of giving the default hat.
    if (id < 0) return DefaultHat.get();
    if (static_cast<size_t>(id) >= Hats.size()) {
        engine::Log::Error("PrefabStorage: no hat model for hat " + std::to_string(id));
        return nullptr;
    }
    return Hats[static_cast<size_t>(id)].get();
}

void PrefabStorage::BindFields(engine::Fields<PrefabStorage>& f) {
    f.Field("Hats", &PrefabStorage::Hats)
        .Field("DefaultHat", &PrefabStorage::DefaultHat)
        .Field("skyboxes", &PrefabStorage::skyboxes);
}
