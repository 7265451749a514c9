// The page's events as the game's input, as the desktop's EventTranslator does for SDL's: the mouse's left
// button and the first touch on the canvas as finger 0, the arrow keys, Escape (the phone's back), Space
// and Enter as the engine's keys, the canvas's size as the input's screen size. A full-screen ad takes the
// finger and the keys, as it takes a phone's screen. The page hidden (another tab, the phone's home
// screen) is the app sent to the background: the finger is taken away and the caller is told.
#pragma once

#include <emscripten/html5.h>

#include <functional>

#include "app/desktop/FedInput.h"

namespace engine {
class InputSystem;
}
namespace sdk {
class AdService;
}

namespace web {

class Canvas;

class PageInput {
public:
    // Listens to the page from now until destroyed; `fed` (may be empty) hears of each input fed, and
    // `visibility` of the page being hidden (true) or shown again (false).
    PageInput(Canvas& canvas, engine::InputSystem& input, sdk::AdService& ads,
              std::function<void(const desktop::FedInput&)> fed, std::function<void(bool hidden)> visibility);
    ~PageInput();
    PageInput(const PageInput&) = delete;
    PageInput& operator=(const PageInput&) = delete;

    // Before each drawn frame: the canvas's size, and the finger an ad that came up takes away.
    void BeforeFrame();

private:
    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static EM_BOOL OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    static EM_BOOL OnBlur(int type, const EmscriptenFocusEvent* e, void* self);

    // A finger of the game's, or of the ad's when it went down on one; at a point of the canvas.
    void Down(double x, double y);
    void Move(double x, double y);
    void Up(double x, double y);
    void Cancel();
    void Tell(desktop::FedInput::Kind kind, engine::Vector2 position = {}, engine::KeyCode key = {});

    Canvas& canvas_;
    engine::InputSystem& input_;
    sdk::AdService& ads_;
    std::function<void(const desktop::FedInput&)> fed_;
    std::function<void(bool hidden)> visibility_;
    bool fingerDown_ = false, adFinger_ = false;
    int touch_ = -1;  // the identifier of the touch that is finger 0, -1 when none
};

}  // namespace web
