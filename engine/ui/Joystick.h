// On-screen joysticks: a joystick takes a finger that goes down on it and reports the direction from
// its centre to the finger, as a vector of length at most 1 (1 at the edge of its rectangle's half
// width). Joysticks are found by name, active or not, through Joysticks::Get.
#pragma once

#include <string>
#include <string_view>

#include "engine/object/Ref.h"
#include "engine/scene/Component.h"
#include "engine/ui/Pointer.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Joystick : public Component, public DragHandler {
public:
    std::string joystickName;  // "Movement"
    // Optional knob moved with the finger (its anchoredPosition is set to direction × half width).
    Ref<RectTransform> handle;

    Vector2 direction() const { return direction_; }
    bool isHeld() const { return held_; }
    // Shows or hides the joystick (its object's active flag); a hidden joystick takes no finger and
    // lets go of the one it held.
    void SetActive(bool active);
    // Shown and enabled, its parents active.
    bool isActive() const { return isActiveAndEnabled(); }

    bool DragsOnPress() const override { return true; }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnDisable() override { Release(); }

    static void BindFields(Fields<Joystick>& f);

private:
    void Follow(Vector2 screenPosition);
    void Release();

    Vector2 direction_;
    bool held_ = false;
};

class Joysticks {
public:
    // The current world's joystick of that name, active or not; nullptr (logged) when there is none.
    static Joystick* Get(std::string_view name);
};

}  // namespace engine
