// What game code reads of the player's hands in a frame: touches with their phases, keys held and
// pressed, and the screen size. The static facades read the current world's InputSystem, which turns
// the events fed to it into this state once per frame (step 4).
#pragma once

#include <array>
#include <utility>
#include <vector>

#include "engine/math/Vector2.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// One finger on the screen in this frame. Positions are in screen pixels, origin at the bottom left,
// y growing upwards.
struct Touch {
    int fingerId = -1;
    Vector2 position;
    Vector2 deltaPosition;  // since the previous frame; zero in the Began frame
    TouchPhase phase = TouchPhase::Began;
};

// The keys the game and the desktop program know. Escape is the back key.
enum class KeyCode { None, LeftArrow, RightArrow, UpArrow, DownArrow, Escape, Space, Return };

constexpr auto EnumNames(KeyCode) {
    return std::array{std::pair{KeyCode::None, "None"},
                      std::pair{KeyCode::LeftArrow, "LeftArrow"},
                      std::pair{KeyCode::RightArrow, "RightArrow"},
                      std::pair{KeyCode::UpArrow, "UpArrow"},
                      std::pair{KeyCode::DownArrow, "DownArrow"},
                      std::pair{KeyCode::Escape, "Escape"},
                      std::pair{KeyCode::Space, "Space"},
                      std::pair{KeyCode::Return, "Return"}};
}

inline constexpr int kKeyCodeCount = static_cast<int>(EnumNames(KeyCode{}).size());

class Input {
public:
    static int touchCount();
    // The touch at that index in this frame (in the order the fingers went down); a bad index is
    // logged and gives a Touch with fingerId -1.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();
    // Held at the end of this frame's events, or pressed during them.
    static bool GetKey(KeyCode key);
    // Went down since the previous frame (a press and release between two frames counts).
    static bool GetKeyDown(KeyCode key);
    // Went up since the previous frame.
    static bool GetKeyUp(KeyCode key);
};

// The size of the current world's screen in pixels (540 x 960 portrait until the desktop program or a
// test sets it).
class Screen {
public:
    static int width();
    static int height();
    // Sizes below 1 pixel are logged and ignored.
    static void SetResolution(int width, int height);
};

}  // namespace engine
