// The world's input: the desktop program (or a test, or a script) feeds finger and key events at any
// time; at frame step 4 (SampleInput) the events fed since the previous frame become this frame's
// touches and keys.
//
// Touch phases: a finger is Began in the first frame it is seen, then Moved in frames where it moved
// and Stationary otherwise, Ended (or Canceled) in the frame it lifts, and gone the frame after. A
// finger shows at most one of Began and Ended per frame: events of a finger that began or ended in this
// frame wait for the next one, so a tap fed between two frames is Began in one frame and Ended in the
// next, and a whole swipe fed at once is Began where it started and Ended where it stopped.
//
// Keys: a key pressed and released between two frames reads as down (and held, and up) in that frame.
#pragma once

#include <array>
#include <vector>

#include "engine/input/Input.h"
#include "engine/scene/WorldSystem.h"

namespace engine {

class InputSystem final : public WorldSystem {
public:
    explicit InputSystem(World& world);

    // Feeding. Positions are screen pixels, origin bottom left. Events that do not fit the finger's
    // state (a move of a finger that is not down, a second down) are logged and dropped.
    void FingerDown(int fingerId, Vector2 position);
    void FingerMove(int fingerId, Vector2 position);
    void FingerUp(int fingerId, Vector2 position);
    // The system took the finger away (the window lost focus): Canceled in place of Ended.
    void FingerCancel(int fingerId);
    // Repeated downs of a held key (auto-repeat) and ups of a key that is not held are ignored.
    void KeyDown(KeyCode key);
    void KeyUp(KeyCode key);

    // Sizes below 1 pixel are logged and ignored.
    void SetScreenSize(int width, int height);
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // This frame's state.
    const std::vector<Touch>& touches() const { return touches_; }
    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    bool GetKeyUp(KeyCode key) const;

    // Step 4: the events fed since the previous frame become this frame's state.
    void SampleInput() override;

private:
    struct FingerEvent {
        enum class Kind { Down, Move, Up, Cancel } kind;
        int fingerId;
        Vector2 position;
    };
    struct KeyEvent {
        KeyCode key;
        bool down;
    };

    void SampleFingers();
    void SampleKeys();
    static bool Valid(KeyCode key);

    std::vector<FingerEvent> fingerEvents_;
    std::vector<KeyEvent> keyEvents_;
    std::vector<Touch> touches_;
    std::array<bool, kKeyCodeCount> held_{}, down_{}, up_{};
    int screenWidth_ = 540;
    int screenHeight_ = 960;
};

}  // namespace engine
