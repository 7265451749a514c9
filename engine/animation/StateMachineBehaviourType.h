// The registry of behaviour types that controller files name. Register builds the type's field table
// from its BindFields, so this header brings the field table's templates (engine/data/FieldTable.h); only
// the .cpp files that register or look up behaviour types include it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/data/FieldTable.h"

namespace engine {

// A behaviour type known to controller files.
class StateMachineBehaviourType {
public:
    // Makes T known under `name`, with the fields of its `static void BindFields(Fields<T>&)` when it has
    // one. T must be default-constructible and copyable (each animator copies the loaded instance).
    // Registering again replaces the entry; controllers loaded before keep the type they were read with.
    template <class T>
    static void Register(std::string name);
    // The type registered under that name, or nullptr.
    static std::shared_ptr<const StateMachineBehaviourType> Find(std::string_view name);

    const std::string& name() const { return name_; }
    // The fields that controller files may set (empty when the type binds none).
    const FieldTable& fields() const { return *fields_; }
    std::unique_ptr<StateMachineBehaviour> Create() const { return create_(); }
    std::unique_ptr<StateMachineBehaviour> Clone(const StateMachineBehaviour& original) const {
        return clone_(original);
    }
    // The address the field table writes to for this behaviour.
    void* FieldTargetOf(StateMachineBehaviour& behaviour) const { return fieldTarget_(behaviour); }

private:
    using Index = std::map<std::string, std::shared_ptr<const StateMachineBehaviourType>, std::less<>>;
    static Index& Registry();

    std::string name_;
    std::shared_ptr<const FieldTable> fields_;
    std::unique_ptr<StateMachineBehaviour> (*create_)() = nullptr;
    std::unique_ptr<StateMachineBehaviour> (*clone_)(const StateMachineBehaviour&) = nullptr;
    void* (*fieldTarget_)(StateMachineBehaviour&) = nullptr;
};

template <class T>
void StateMachineBehaviourType::Register(std::string name) {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
    static_assert(std::is_default_constructible_v<T> && std::is_copy_constructible_v<T>);
    auto type = std::make_shared<StateMachineBehaviourType>();
    type->name_ = name;
    auto table = std::make_shared<FieldTable>();
    if constexpr (requires(Fields<T> & f) { T::BindFields(f); }) {
        Fields<T> fields(*table);
        T::BindFields(fields);
    }
    type->fields_ = std::move(table);
    type->create_ = []() -> std::unique_ptr<StateMachineBehaviour> { return std::make_unique<T>(); };
    type->clone_ = [](const StateMachineBehaviour& b) -> std::unique_ptr<StateMachineBehaviour> {
        return std::make_unique<T>(static_cast<const T&>(b));
    };
    type->fieldTarget_ = [](StateMachineBehaviour& b) -> void* { return static_cast<T*>(&b); };
    Registry()[std::move(name)] = std::move(type);
}

}  // namespace engine
