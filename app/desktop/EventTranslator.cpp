/*
 * Drains SDL's event queue into the engine's input and tells an optional observer what was fed.
 * Poll sends each event through Handle, then takes the finger from the game if an ad is showing.
 * The left button's state lives in two flags, one for a press that went to the game and one for a
 * press on an ad; a new press is ignored while either is set, so they are never both true.
 */
#include "app/desktop/EventTranslator.h"

#include <SDL.h>

#include "app/desktop/Window.h"
#include "engine/input/InputSystem.h"
#include "sdk/ads/AdService.h"

namespace desktop {

namespace {

using engine::KeyCode;

// Keys outside this list become None, which Handle drops on press and release alike, so a new game
// key needs a case here.
KeyCode KeyOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        default:
            return KeyCode::None;
    }
}

}  // namespace

EventTranslator::EventTranslator(Window& window, engine::InputSystem& input, sdk::AdService& ads,
                                 std::function<void(const FedInput&)> fed)
    : window_(window), input_(input), ads_(ads), fed_(std::move(fed)) {
    // Later sizes arrive only with a size event, so the first one is passed on here.
    Resized();
}

void EventTranslator::Tell(FedInput::Kind kind, engine::Vector2 position, engine::KeyCode key) {
    if (fed_) fed_({kind, key, position});
}

bool EventTranslator::Poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e))
        Handle(e);
    // An ad that came up takes the game's finger away, as the system does.
    if (ads_.Showing() && fingerDown_) {
        // Checked after the queue is empty, so a release already waiting counts as a normal lift.
        // Once the flag is cleared, the button's later release is ignored.
        input_.FingerCancel(0);
        Tell(FedInput::Kind::FingerCancel);
        fingerDown_ = false;
    }
    return !closed_;
}

void EventTranslator::Resized() {
    // The window's size has to be refreshed first, as the next line reads it.
    window_.UpdateDrawableSize();
    input_.SetScreenSize(window_.drawableWidth(), window_.drawableHeight());
}

void EventTranslator::Handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resized();
            // The button may be let go while another window has the focus; cancelling now keeps
            // the finger from staying down in the game.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && fingerDown_) {
                input_.FingerCancel(0);
                Tell(FedInput::Kind::FingerCancel);
                fingerDown_ = false;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button != SDL_BUTTON_LEFT || fingerDown_ || adFinger_) break;
            if (ads_.Showing()) {
                // The press is only remembered; the tap is judged by where the button comes up.
                adFinger_ = true;
            } else {
                const engine::Vector2 at = window_.ToScreen(e.button.x, e.button.y);
                input_.FingerDown(0, at);
                Tell(FedInput::Kind::FingerDown, at);
                fingerDown_ = true;
            }
            break;
        case SDL_MOUSEMOTION:
            if (fingerDown_) {
                const engine::Vector2 at = window_.ToScreen(e.motion.x, e.motion.y);
                input_.FingerMove(0, at);
                Tell(FedInput::Kind::FingerMove, at);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // The flag set at the press decides who gets the release, not whether an ad is showing
            // now. If the ad ends while the button is held, the game still gets no lift for a
            // finger it never saw go down.
            if (e.button.button == SDL_BUTTON_LEFT && adFinger_) {
                if (ads_.Tap(window_.ToScreen(e.button.x, e.button.y), window_.drawableSize()))
                    Tell(FedInput::Kind::AdClosed);
                adFinger_ = false;
            } else if (e.button.button == SDL_BUTTON_LEFT && fingerDown_) {
                const engine::Vector2 at = window_.ToScreen(e.button.x, e.button.y);
                input_.FingerUp(0, at);
                Tell(FedInput::Kind::FingerUp, at);
                fingerDown_ = false;
            }
            break;
        case SDL_KEYDOWN:
            // Repeats are left out, or holding the key would flip the mode back and forth. This
            // works while an ad is showing too.
            if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                window_.ToggleFullscreen();
            } else if (const KeyCode key = KeyOf(e.key.keysym.sym);
                       key != KeyCode::None && !e.key.repeat && !ads_.Showing()) {
                input_.KeyDown(key);
                Tell(FedInput::Kind::Key, {}, key);
            }
            break;
        case SDL_KEYUP:
            // Releases pass even during an ad, so a key held when the ad came up does not stay
            // down. The observer hears of presses only.
            if (const KeyCode key = KeyOf(e.key.keysym.sym); key != KeyCode::None) input_.KeyUp(key);
            break;
        default:
            break;
    }
}

}  // namespace desktop
