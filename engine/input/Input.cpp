/*
 * Forwards static input and screen calls to the current world's InputSystem. It keeps no state and
 * looks the system up on every call, so answers follow a change of current world.
 */
#include "engine/input/Input.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

namespace engine {
namespace {

InputSystem& System() {
    return World::Current().Get<InputSystem>();
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(System().touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = System().touches();
    // With two touches, 0 and 1 are valid and 2 is logged. Negative values must be stopped here,
    // before the cast to size_t makes them huge.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " is out of range (" +
                   std::to_string(touches.size()) + " touches)");
        return Touch{};
    }
    return touches[static_cast<size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    return System().touches();
}

bool Input::GetKey(KeyCode key) {
    return System().GetKey(key);
}

bool Input::GetKeyDown(KeyCode key) {
    return System().GetKeyDown(key);
}

bool Input::GetKeyUp(KeyCode key) {
    return System().GetKeyUp(key);
}

int Screen::width() {
    return System().screenWidth();
}

int Screen::height() {
    return System().screenHeight();
}

void Screen::SetResolution(int width, int height) {
    System().SetScreenSize(width, height);
}

}  // namespace engine
