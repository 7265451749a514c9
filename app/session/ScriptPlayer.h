// Plays an input script into a world, frame by frame: arrow keys and finger 0 go in through the input
// system before the frame, as a device's events would; clicks happen in the frame's input step, right
// after the UI's pointer pass, where a tap's click would land, and under the same rules.
//
// While a full-screen ad is on the screen it takes the input, as on a phone: a swipe under way is taken
// away from the game (cancelled), and a key, swipe or click of the game is a problem that does nothing.
// A back command presses the back key (Escape), which the game's screens answer; a clock command moves the
// game's clock, an ad or not.
//
// The click target Ad.close presses the ad's close button, which closes it once its close button shows.
// Each command is told to the world's Recorder as it acts (it writes only when --record asked for it).
#pragma once

#include <string>
#include <vector>

#include "app/session/Script.h"
#include "engine/input/Input.h"

namespace engine {
class Button;
class InputSystem;
class World;
}  // namespace engine

namespace session {

// The arrow key of a key command's direction.
engine::KeyCode ArrowKey(Direction direction);

class ScriptPlayer {
public:
    // The click target of the close button of the full-screen ad on the screen.
    static constexpr const char* kAdCloseTarget = "Ad.close";

    ScriptPlayer(engine::World& world, Script script);

    // Before frame `frame` (from 1) runs: feeds the input due in it and queues its clicks.
    void BeforeFrame(int frame);
    // Whether a quit command acts in that frame, which is then the last one to run.
    bool QuitsIn(int frame) const { return quitFrame_ > 0 && frame >= quitFrame_; }
    // One line for each command that could not act (a click with no button to click, or refused).
    const std::vector<std::string>& problems() const { return problems_; }

private:
    struct Swipe {
        int frame;  // the frame the finger went down in
        Direction direction;
    };

    void Click(const ScriptCommand& command);
    void Finger(engine::InputSystem& input, const ScriptCommand& command);
    // A command given while a full-screen ad is on the screen.
    void ToAd(const ScriptCommand& command);
    void Problem(const ScriptCommand& command, const std::string& why);
    // The button the target names; nullptr with the reason otherwise.
    engine::Button* Find(const FieldTarget& target, std::string& why) const;

    engine::World& world_;
    Script script_;
    size_t next_ = 0;  // the first command not yet due
    std::vector<Swipe> swipes_;
    int quitFrame_ = 0;
    std::vector<std::string> problems_;
};

}  // namespace session
