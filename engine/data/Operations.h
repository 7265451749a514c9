// Named operations that data calls on components: animation events, button bindings. A type makes an
// operation callable in its field table (Fields::Method, engine/data/FieldTable.h).
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "engine/object/Ref.h"

namespace engine {

class Component;
class GameObject;

// The argument of a named operation called from data (an animation event, a button binding).
using OperationArg = std::variant<std::monostate, int, float, std::string>;

// Calling named operations on components, as animation events and button bindings do.
class Operations {
public:
    // Calls the operation on this component; false when its type has none of that name. Exceptions from
    // the operation are logged, as from any callback.
    static bool Invoke(Component& component, std::string_view name, const OperationArg& arg = {});
    // Calls it on every component of the object that has it; returns how many did.
    static int SendMessage(GameObject& object, std::string_view name, const OperationArg& arg = {});
};

// A call bound in data: {"target": "Canvas/Lobby", "component": "UiMainLobby", "method": "OnClickPlay",
// "arg": 1}. Checked when loaded; calling it after its target is gone does nothing.
struct OperationCall {
    Ref<Component> target;
    std::string method;
    OperationArg arg;
    void Invoke() const;
};

}  // namespace engine
