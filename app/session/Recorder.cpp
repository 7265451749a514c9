/*
 * Writes a run's inputs as lines of script text, each stamped with the time that TimeOfFrame gives
 * for its frame. BeforeFrame has to be told the frame number first, since the inputs are dated
 * from it: a script command is written at the current frame, input from the window at the one
 * after.
 */
#include "app/session/Recorder.h"

#include <cstdio>

#include "engine/scene/World.h"

namespace session {

namespace {

// Enough digits to give the same float back.
std::string Pixels(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", static_cast<double>(value));
    return text;
}

}  // namespace

Recorder& Recorder::Of(engine::World& world) {
    return world.Get<Recorder>();
}

bool Recorder::Open(const std::string& path) {
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) return false;
    out_ << "# recorded by runner --record: play it again with --script\n";
    out_.flush();
    return static_cast<bool>(out_);
}

void Recorder::Line(int frame, std::string_view command) {
    // The run loop calls the recorder whether or not a recording was asked for, so an unopened one
    // has to do nothing.
    if (!out_.is_open()) return;
    out_ << TimeOfFrame(frame) << ' ' << command << '\n';
    // Flushed a line at a time: a run that crashes keeps what led up to it.
    out_.flush();
    // Keeps the first failed frame only. The stream stays in its failed state, so later lines are
    // not written either.
    if (!out_ && failedFrame_ < 0) failedFrame_ = frame;
}

void Recorder::Command(const ScriptCommand& command) {
    if (command.kind != ScriptCommand::Kind::Quit) Line(frame_, command.text);
}

void Recorder::Key(engine::KeyCode key) {
    using engine::KeyCode;
    const char* command = key == KeyCode::LeftArrow    ? "key left"
                          : key == KeyCode::RightArrow ? "key right"
                          : key == KeyCode::UpArrow    ? "key up"
                          : key == KeyCode::DownArrow  ? "key down"
                          : key == KeyCode::Escape     ? "back"
                                                       : nullptr;
    if (command) Line(frame_ + 1, command);
}

void Recorder::Finger(FingerOp op, engine::Vector2 at) {
    if (op == FingerOp::Cancel) return Line(frame_ + 1, "finger cancel");
    const char* name = op == FingerOp::Down ? "down" : op == FingerOp::Move ? "move" : "up";
    Line(frame_ + 1, std::string("finger ") + name + " " + Pixels(at.x) + " " + Pixels(at.y));
}

void Recorder::AdClosed() {
    Line(frame_ + 1, "click Ad.close");
}

void Recorder::End(int frame) {
    Line(frame, "quit");
}

}  // namespace session
