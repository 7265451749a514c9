// An input the window fed the game, as the event translator tells it to an observer (the run's
// recorder): an arrow or Escape key pressed, finger 0 (the mouse or a touch) going down, moving, lifting
// or taken away, or a tap that closed a full-screen ad.
#pragma once

#include "engine/input/Input.h"
#include "engine/math/Vector2.h"

namespace desktop {

struct FedInput {
    enum class Kind { Key, FingerDown, FingerMove, FingerUp, FingerCancel, AdClosed };
    Kind kind = Kind::Key;
    engine::KeyCode key = engine::KeyCode::None;  // Key
    engine::Vector2 position;                     // the finger's, screen pixels from the bottom left
};

}  // namespace desktop
