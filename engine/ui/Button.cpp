/*
 * Copies buttons, delivers their clicks and binds their scene fields.
 */
#include "engine/ui/Button.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"

namespace engine {

// A field added to the class must be listed here too, or copies get its default.
Button::Button(const Button& other)
    : Component(other), interactable(other.interactable), onClickCalls(other.onClickCalls) {}

void Button::Deliver() {
    for (const OperationCall& call : onClickCalls)
        call.Invoke();
    try {
        onClick.Invoke();
    } catch (const std::exception& e) {
        Log::Error("Exception in onClick of '" + name() + "': " + e.what());
    } catch (...) {
        Log::Error("Unknown exception in onClick of '" + name() + "'");
    }
}

// The scene key onClick fills onClickCalls, not the event of that name.
void Button::BindFields(Fields<Button>& f) {
    f.Field("interactable", &Button::interactable).Field("onClick", &Button::onClickCalls);
}

}  // namespace engine
