// What the world knows of a component type: its name for scene data, the per-frame passes it takes
// part in, and how to make and copy one. Types used in scene data register under a name once.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>

#include "engine/scene/Component.h"

namespace engine {

// Scene data's table of a type's fields (engine/data/FieldTable.h): the scene only carries it.
class FieldTable;
struct CopyMap;

class ComponentType {
public:
    using Create = std::unique_ptr<Component> (*)();
    using Clone = std::unique_ptr<Component> (*)(const Component&);
    using IsInstance = bool (*)(const Component*);
    using FieldTarget = void* (*)(Component&);
    using Remap = void (*)(const ComponentType& type, Component& copy, const CopyMap& map);

    // The descriptor of a C++ type (made on first use).
    template <class T>
    static const ComponentType& Of();
    // Makes a type known to scene data under a name; its fields come from `static void
    // BindFields(Fields<T>&)` when the type has one. Registering the same type twice is harmless.
    // Defined by the data layer, which builds the field table: include engine/data/ComponentRegistration.h
    // where types register.
    template <class T>
    static void Register(std::string name);
    // The type registered under that name, or nullptr.
    static const ComponentType* Find(std::string_view name);

    const std::string& name() const { return name_; }
    uint8_t hooks() const { return hooks_; }
    // Null when the type cannot be default-constructed or copied.
    Create create() const { return create_; }
    Clone clone() const { return clone_; }
    bool Matches(const Component& c) const { return isInstance_(&c); }
    // The scene-data fields, applied to FieldTargetOf(component); nullptr when the type binds none or
    // never registered.
    const FieldTable* fields() const { return fields_.get(); }
    void* FieldTargetOf(Component& c) const { return fieldTarget_(c); }
    // Points the references that a copied component holds into the copied tree (see ObjectTree::CopyOf);
    // nothing to do for a type without fields.
    void RemapReferences(Component& copy, const CopyMap& map) const {
        if (remap_) remap_(*this, copy, map);
    }

private:
    template <class T>
    friend struct ComponentTypeMaker;
    static void AddToIndex(const ComponentType& type);
    void SetRegistration(std::string name, std::shared_ptr<const FieldTable> fields, Remap remap);

    std::string name_;
    uint8_t hooks_ = 0;
    Create create_ = nullptr;
    Clone clone_ = nullptr;
    IsInstance isInstance_ = nullptr;
    FieldTarget fieldTarget_ = nullptr;
    std::shared_ptr<const FieldTable> fields_;
    Remap remap_ = nullptr;
};

}  // namespace engine

namespace engine {

std::string DemangledName(const std::type_info& type);

template <class T>
struct ComponentTypeMaker {
    static ComponentType& Get() {
        static ComponentType type = Make();
        return type;
    }
    static ComponentType Make() {
        ComponentType t;
        t.name_ = DemangledName(typeid(T));
        t.hooks_ = Component::HooksOf<T>();
        if constexpr (std::is_default_constructible_v<T>)
            t.create_ = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
        if constexpr (std::is_copy_constructible_v<T>)
            t.clone_ = [](const Component& c) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(c));
            };
        // Through a pointer: on a reference GCC warns that the address is compared to null.
        t.isInstance_ = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
        t.fieldTarget_ = [](Component& c) -> void* { return static_cast<T*>(&c); };
        return t;
    }
};

template <class T>
const ComponentType& ComponentType::Of() {
    return ComponentTypeMaker<T>::Get();
}

}  // namespace engine
