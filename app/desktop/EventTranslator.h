// SDL's events as the game's input: the mouse's left button (and touches, which SDL passes on as the
// mouse) as finger 0, the arrow keys and a few others as the engine's keys, the window's size as the
// input's screen size. A full-screen ad on the screen takes the mouse and the keys, as it takes a
// phone's screen. F11 toggles full screen.
#pragma once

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
    // Tells `input` the window's drawable size at once.
    EventTranslator(Window& window, engine::InputSystem& input, sdk::AdService& ads);

    // Passes every waiting event on; false when the window was closed.
    bool Poll();

private:
    void Handle(const SDL_Event& e);
    void Resized();

    Window& window_;
    engine::InputSystem& input_;
    sdk::AdService& ads_;
    bool closed_ = false;
    // The mouse's button is a finger of the game's, or of the ad's when it went down on one.
    bool fingerDown_ = false, adFinger_ = false;
};

}  // namespace desktop
