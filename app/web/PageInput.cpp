/*
 * Turns browser events into calls of the engine's input system. The constructor registers static
 * callbacks with this object as their user data; those for mouse and touch reduce an event to a
 * point of the canvas and pass it to Down, Move, Up or Cancel, which share one finger state. A
 * press belongs to the game or to the ad from the moment it goes down, so fingerDown_ and
 * adFinger_ are never both set. BeforeFrame has to run ahead of a frame's steps, to bring the
 * screen size up to date and to end a press that an ad has interrupted.
 */
#include "app/web/PageInput.h"

#include <emscripten.h>

#include <string_view>

#include "app/web/Canvas.h"
#include "engine/input/InputSystem.h"
#include "sdk/ads/AdService.h"

namespace web {

namespace {

using desktop::FedInput;
using engine::KeyCode;

const char* const kWindow = EMSCRIPTEN_EVENT_TARGET_WINDOW;

// None stands for a key the game does not use; OnKey then leaves the event to the browser.
KeyCode KeyOf(std::string_view key) {
    if (key == "ArrowLeft") return KeyCode::LeftArrow;
    if (key == "ArrowRight") return KeyCode::RightArrow;
    if (key == "ArrowUp") return KeyCode::UpArrow;
    if (key == "ArrowDown") return KeyCode::DownArrow;
    if (key == "Escape") return KeyCode::Escape;
    if (key == " ") return KeyCode::Space;
    if (key == "Enter") return KeyCode::Return;
    return KeyCode::None;
}

// Where the canvas's top left corner is in the page's viewport: the mouse is followed over the whole
// window, so that a drag that leaves the canvas still ends.
// clang-format off
EM_JS(void, CanvasOrigin, (const char* selector, double* left, double* top), {
    const canvas = document.querySelector(UTF8ToString(selector));
    const rect = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0};
    HEAPF64[left >> 3] = rect.left;
    HEAPF64[top >> 3] = rect.top;
});
// clang-format on

}  // namespace

PageInput::PageInput(Canvas& canvas, engine::InputSystem& input, sdk::AdService& ads,
                     std::function<void(const FedInput&)> fed, std::function<void(bool hidden)> visibility)
    : canvas_(canvas), input_(input), ads_(ads), fed_(std::move(fed)), visibility_(std::move(visibility)) {
    const char* target = canvas_.selector().c_str();
    emscripten_set_mousedown_callback(target, this, true, OnMouse);
    emscripten_set_mousemove_callback(kWindow, this, true, OnMouse);
    emscripten_set_mouseup_callback(kWindow, this, true, OnMouse);
    emscripten_set_touchstart_callback(target, this, true, OnTouch);
    emscripten_set_touchmove_callback(target, this, true, OnTouch);
    emscripten_set_touchend_callback(target, this, true, OnTouch);
    emscripten_set_touchcancel_callback(target, this, true, OnTouch);
    emscripten_set_keydown_callback(kWindow, this, true, OnKey);
    emscripten_set_keyup_callback(kWindow, this, true, OnKey);
    emscripten_set_visibilitychange_callback(this, true, OnVisibility);
    emscripten_set_blur_callback(kWindow, this, true, OnBlur);
    // Opening the canvas has already measured it, and BeforeFrame passes on only changes, so the
    // first size must be given here.
    input_.SetScreenSize(canvas_.drawableWidth(), canvas_.drawableHeight());
}

PageInput::~PageInput() {
    // These must be the same targets as in the constructor, so the canvas has to outlive this
    // object. A null callback removes the handler; one left behind would be called with a dangling
    // pointer.
    const char* target = canvas_.selector().c_str();
    emscripten_set_mousedown_callback(target, nullptr, true, nullptr);
    emscripten_set_mousemove_callback(kWindow, nullptr, true, nullptr);
    emscripten_set_mouseup_callback(kWindow, nullptr, true, nullptr);
    emscripten_set_touchstart_callback(target, nullptr, true, nullptr);
    emscripten_set_touchmove_callback(target, nullptr, true, nullptr);
    emscripten_set_touchend_callback(target, nullptr, true, nullptr);
    emscripten_set_touchcancel_callback(target, nullptr, true, nullptr);
    emscripten_set_keydown_callback(kWindow, nullptr, true, nullptr);
    emscripten_set_keyup_callback(kWindow, nullptr, true, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, true, nullptr);
    emscripten_set_blur_callback(kWindow, nullptr, true, nullptr);
}

void PageInput::Tell(FedInput::Kind kind, engine::Vector2 position, engine::KeyCode key) {
    if (fed_) fed_({kind, key, position});
}

void PageInput::BeforeFrame() {
    if (canvas_.UpdateDrawableSize()) input_.SetScreenSize(canvas_.drawableWidth(), canvas_.drawableHeight());
    // An ad that came up takes the game's finger away, as the system does.
    if (ads_.Showing() && fingerDown_) Cancel();
}

void PageInput::Down(double x, double y) {
    // A second press while one is held is ignored, so the mouse and a touch cannot both start
    // finger 0.
    if (fingerDown_ || adFinger_) return;
    if (ads_.Showing()) {
        adFinger_ = true;
        return;
    }
    const engine::Vector2 at = canvas_.ToScreen(x, y);
    input_.FingerDown(0, at);
    Tell(FedInput::Kind::FingerDown, at);
    fingerDown_ = true;
}

void PageInput::Move(double x, double y) {
    // Mouse moves arrive with no button held as well, and a press that belongs to the ad has no
    // moves to pass on.
    if (!fingerDown_) return;
    const engine::Vector2 at = canvas_.ToScreen(x, y);
    input_.FingerMove(0, at);
    Tell(FedInput::Kind::FingerMove, at);
}

void PageInput::Up(double x, double y) {
    // The press stays the ad's until it ends, even if the ad has gone meanwhile, so the game never
    // gets an up without its down. The ad is tapped once, at the point of release.
    if (adFinger_) {
        if (ads_.Tap(canvas_.ToScreen(x, y), canvas_.drawableSize())) Tell(FedInput::Kind::AdClosed);
        adFinger_ = false;
    } else if (fingerDown_) {
        const engine::Vector2 at = canvas_.ToScreen(x, y);
        input_.FingerUp(0, at);
        Tell(FedInput::Kind::FingerUp, at);
        fingerDown_ = false;
    }
}

void PageInput::Cancel() {
    adFinger_ = false;
    // Forgetting the identifier makes OnTouch ignore the rest of this touch, though the finger may
    // still be on the glass; a new touch has to start before the game sees one.
    touch_ = -1;
    if (!fingerDown_) return;
    input_.FingerCancel(0);
    Tell(FedInput::Kind::FingerCancel);
    fingerDown_ = false;
}

EM_BOOL PageInput::OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    auto& page = *static_cast<PageInput*>(self);
    // In a move event the button field does not tell which button is held, so only presses and
    // releases are filtered by it.
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return false;
    double left = 0, top = 0;
    CanvasOrigin(page.canvas_.selector().c_str(), &left, &top);
    // The event's point is relative to the viewport: with the canvas's left edge at 200, a clientX
    // of 350 is 150 on the canvas. During a drag outside the canvas the result may be negative or
    // beyond its size.
    const double x = e->clientX - left, y = e->clientY - top;
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) page.Down(x, y);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) page.Move(x, y);
    if (type == EMSCRIPTEN_EVENT_MOUSEUP) page.Up(x, y);
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL PageInput::OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    auto& page = *static_cast<PageInput*>(self);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event also lists fingers that merely rest on the screen; only the changed ones are
        // what it is about.
        if (!t.isChanged) continue;
        const bool mine = t.identifier == page.touch_;
        // The first touch to start claims finger 0, and its identifier picks out its later events.
        // With touches 0 and 1 down in that order, the end of 1 changes nothing, and finger 0
        // stays down until touch 0 ends.
        if (type == EMSCRIPTEN_EVENT_TOUCHSTART && page.touch_ < 0) {
            page.touch_ = t.identifier;
            page.Down(t.targetX, t.targetY);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE && mine) {
            page.Move(t.targetX, t.targetY);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHEND && mine) {
            page.touch_ = -1;
            page.Up(t.targetX, t.targetY);
        } else if (type == EMSCRIPTEN_EVENT_TOUCHCANCEL && mine) {
            page.Cancel();
        }
    }
    // Taken: the browser neither scrolls the page nor makes mouse events of the touches.
    return true;
}

EM_BOOL PageInput::OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    auto& page = *static_cast<PageInput*>(self);
    const KeyCode key = KeyOf(e->key);
    if (key == KeyCode::None) return false;
    // A release goes through even while an ad is showing, so a key pressed before the ad came up
    // does not stay held.
    if (type == EMSCRIPTEN_EVENT_KEYUP) {
        page.input_.KeyUp(key);
    } else if (!e->repeat && !page.ads_.Showing()) {
        // The browser repeats the keydown of a held key; with repeats dropped, one press is one
        // KeyDown and is told once.
        page.input_.KeyDown(key);
        page.Tell(FedInput::Kind::Key, {}, key);
    }
    // The arrows and Space would scroll the page.
    return true;
}

EM_BOOL PageInput::OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* self) {
    auto& page = *static_cast<PageInput*>(self);
    // The release may happen where the page cannot hear it, so the press is ended now, before the
    // caller reacts.
    if (e->hidden) page.Cancel();
    if (page.visibility_) page.visibility_(e->hidden);
    return false;
}

EM_BOOL PageInput::OnBlur(int, const EmscriptenFocusEvent*, void* self) {
    // The window can lose the focus while still visible. A press whose release went elsewhere
    // would otherwise stay down, and Down would refuse the next one.
    static_cast<PageInput*>(self)->Cancel();
    return false;
}

}  // namespace web
