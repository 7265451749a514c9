/*
 * Turns drag positions into a direction and moves the optional knob to match. Begin and drag
 * events both go through Follow, while the end of a drag and disabling go through Release, which
 * recentres everything.
 */
#include "engine/ui/Joystick.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/data/FieldTable.h"
#include "engine/scene/World.h"

namespace engine {

void Joystick::SetActive(bool active) {
    gameObject()->SetActive(active);
}

void Joystick::OnBeginDrag(const PointerEvent& event) {
    held_ = true;
    Follow(event.position);
}

void Joystick::OnDrag(const PointerEvent& event) {
    Follow(event.position);
}

void Joystick::OnEndDrag(const PointerEvent&) {
    Release();
}

void Joystick::Follow(Vector2 screenPosition) {
    const UiPlacement placement = RectTransform::PlacementOf(*gameObject());
    const float radius = placement.rect.width / 2;
    // A rectangle without width keeps the previous direction instead of dividing by zero.
    if (radius <= 0) return;
    // Local points are relative to the pivot, so subtracting the centre makes the result
    // independent of where the pivot is.
    const Vector2 fromCentre = placement.ToLocal(screenPosition) - placement.rect.center();
    // With a radius of 100, a finger 150 to the right gives 1.5, clamped to 1, and the knob stops
    // at 100.
    direction_ = Vector2::ClampMagnitude(fromCentre / radius, 1);
    if (RectTransform* knob = handle.get()) knob->anchoredPosition = direction_ * radius;
}

void Joystick::Release() {
    held_ = false;
    direction_ = Vector2::zero();
    if (RectTransform* knob = handle.get()) knob->anchoredPosition = Vector2::zero();
}

Joystick* Joysticks::Get(std::string_view name) {
    // Passing over objects about to be destroyed lets a replacement with the same name be found.
    for (Joystick* joystick : World::Current().FindObjectsOfType<Joystick>(true))
        if (joystick->joystickName == name && !joystick->gameObject()->IsDestroyRequested()) return joystick;
    Log::Error("Joysticks: there is no joystick named '" + std::string(name) + "'");
    return nullptr;
}

void Joystick::BindFields(Fields<Joystick>& f) {
    f.Field("joystickName", &Joystick::joystickName).Field("handle", &Joystick::handle);
}

}  // namespace engine
