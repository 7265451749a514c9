// Registering a component type for scene data (ComponentType::Register, declared with the type in
// engine/scene/ComponentType.h): its name, and the field table its BindFields fills. Included by the .cpp
// files that register types; it brings the whole field table (engine/data/FieldTable.h) with it.
#pragma once

#include <memory>
#include <string>

#include "engine/data/FieldTable.h"
#include "engine/data/SceneLoader.h"
#include "engine/scene/ComponentType.h"

namespace engine {

namespace detail {
// Remaps the reference fields of a copied component (ComponentType::RemapReferences).
void RemapFields(const ComponentType& type, Component& copy, const CopyMap& map);
}  // namespace detail

template <class T>
void ComponentType::Register(std::string name) {
    std::shared_ptr<FieldTable> table;
    if constexpr (requires(Fields<T> & f) { T::BindFields(f); }) {
        table = std::make_shared<FieldTable>();
        Fields<T> fields(*table);
        T::BindFields(fields);
    }
    const Remap remap = table ? &detail::RemapFields : nullptr;
    ComponentTypeMaker<T>::Get().SetRegistration(std::move(name), std::move(table), remap);
    // A program loads scene files once it has registered the types they hold.
    SceneLoader::Install();
}

}  // namespace engine
