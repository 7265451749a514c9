// A clickable UI object. A finger that goes down on it presses it; lifting the finger over it clicks
// it. Leaving it on the way, or a scroll view behind it starting to drag, cancels the press. A click
// calls the calls bound in scene data ("onClick": [{"target": ..., "component": ..., "method": ...}]),
// then the code listeners of onClick.
#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "engine/data/FieldsFwd.h"
#include "engine/data/Operations.h"
#include "engine/scene/Component.h"

namespace engine {

class Button : public Component {
public:
    Button() = default;
    // A copy (of a template) keeps the bound calls; code listeners stay with the original.
    Button(const Button& other);

    bool interactable = true;
    std::vector<OperationCall> onClickCalls;  // "onClick" in scene data
    Event<> onClick;

    // Takes clicks: interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // A finger holds it down and is over it (for the renderer's pressed look).
    bool isPressed() const { return pressed_; }

    void OnDisable() override { pressed_ = false; }

    static void BindFields(Fields<Button>& f);

private:
    friend class UiSystem;
    // Calls the bound calls and the listeners; exceptions are logged.
    void Deliver();
    bool pressed_ = false;
};

}  // namespace engine
