// Writes the inputs of a run as an input script (--record) that --script plays back the same: each line at
// the frame the input acted in, its time one that maps back to that frame (TimeOfFrame). The played
// script's commands are written as they act, as written; what the window's devices fed between frames (keys,
// the finger's raw moves, a tap that closed an ad) as key, back, finger and click Ad.close lines of the
// next frame; and the run's last frame as a quit, so that the replay stops where the run did.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include "app/session/Script.h"
#include "engine/input/Input.h"
#include "engine/math/Vector2.h"
#include "engine/scene/WorldSystem.h"

namespace engine {
class World;
}

namespace session {

class Recorder final : public engine::WorldSystem {
public:
    // Writes nothing until opened.
    explicit Recorder(engine::World&) {}
    // The world's recorder.
    static Recorder& Of(engine::World& world);

    // Starts writing to `path`; false when it cannot be written.
    bool Open(const std::string& path);

    // Before frame `frame` (from 1) runs: commands told now act in it; inputs fed after it, in the next.
    void BeforeFrame(int frame) { frame_ = frame; }
    // A command of the played script that acts in this frame, as written (a quit is left to End).
    void Command(const ScriptCommand& command);
    // Inputs fed to the game between frames. Keys other than the arrows and Escape (back) have no part in
    // the game and are left out.
    void Key(engine::KeyCode key);
    void Finger(FingerOp op, engine::Vector2 at = {});
    void AdClosed();
    // The run's last frame was `frame`.
    void End(int frame);

    // The frame of the first line that could not be written, or -1; the run stops there.
    int failedFrame() const { return failedFrame_; }

private:
    void Line(int frame, std::string_view command);

    std::ofstream out_;
    int frame_ = 0;
    int failedFrame_ = -1;
};

}  // namespace session
