/*
 * Remaps a copy through its type's field table, which must exist: Register passes this function on
 * only together with one.
 */
#include "engine/data/ComponentRegistration.h"

namespace engine {

void detail::RemapFields(const ComponentType& type, Component& copy, const CopyMap& map) {
    type.fields()->Remap(type.FieldTargetOf(copy), map);
}

}  // namespace engine
