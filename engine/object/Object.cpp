#include "engine/object/Object.h"

#include <cassert>

namespace engine {

ObjectRegistry::Id ObjectRegistry::Acquire() {
    if (!free_.empty()) {
        uint32_t slot = free_.back();
        free_.pop_back();
        return {slot, generations_[slot]};
    }
    generations_.push_back(1);
    // Room for every slot to be released, made with the slot rather than when an object goes.
    free_.reserve(generations_.capacity());
    return {static_cast<uint32_t>(generations_.size() - 1), 1};
}

void ObjectRegistry::Release(Id id) {
    assert(IsAlive(id));
    uint32_t& g = generations_[id.slot];
    // Skip generation 0 on wrap-around so a default Id stays dead.
    g = g + 1 == 0 ? 1 : g + 1;
    free_.push_back(id.slot);
}

}  // namespace engine
