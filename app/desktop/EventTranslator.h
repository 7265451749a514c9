// SDL's events as the game's input: the mouse's left button (and touches, which SDL passes on as the
// mouse) as finger 0, the arrow keys and a few others as the engine's keys, the window's size as the
// input's screen size. A full-screen ad on the screen takes the mouse and the keys, as it takes a
// phone's screen. F11 toggles full screen.
#pragma once

#include <functional>

#include "app/desktop/FedInput.h"

union SDL_Event;

namespace engine {
class InputSystem;
}
namespace sdk {
class AdService;
}

namespace desktop {

class Window;

class EventTranslator {
public:
    // Tells `input` the window's drawable size at once; `fed` (may be empty) hears of each input fed.
    EventTranslator(Window& window, engine::InputSystem& input, sdk::AdService& ads,
                    std::function<void(const FedInput&)> fed = {});

    // Passes every waiting event on; false when the window was closed.
    bool Poll();

private:
    void Handle(const SDL_Event& e);
    void Resized();
    void Tell(FedInput::Kind kind, engine::Vector2 position = {}, engine::KeyCode key = {});

    Window& window_;
    engine::InputSystem& input_;
    sdk::AdService& ads_;
    std::function<void(const FedInput&)> fed_;
    bool closed_ = false;
    // The mouse's button is a finger of the game's, or of the ad's when it went down on one.
    bool fingerDown_ = false, adFinger_ = false;
};

}  // namespace desktop
