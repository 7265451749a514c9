// The input script of a run (headless or in the window): one command a line, "T COMMAND [ARGS]", T in
// seconds since the start; '#' at the start of a word starts a comment. Commands:
//   key left|right|up|down     that arrow key pressed in the command's frame
//   swipe left|right|up|down   finger 0 down in the middle of the screen, 40 pixels that way in the next
//                              frame, lifted in the frame after
//   click TARGET               a button clicked as a tap clicks it; TARGET is Type#K.field[N] (the button
//                              in that field of the K-th component of that type, entry N of a list field;
//                              #K and [N] default to 0) or an object path ("UI/Lobby/Play"); a target with a
//                              '/' or without exactly one '.' is a path; Ad.close is the close button of the
//                              full-screen ad on the screen, which takes every command while it shows
//   back                       the phone's back button pressed in the command's frame
//   clock +DURATION            the game's clock moved forward in the command's frame: one whole number
//                              and a unit, s, m, h or d ("+8h")
//   finger down|move|up X Y    finger 0 goes down, moves or lifts at that point (screen pixels from the
//   finger cancel              bottom left), or is taken away, before the command's frame: a hand-made
//                              drag as a recording writes it
//   quit                       the command's frame is the last one run
// Frames are exactly 1/60 s and frame k (counted from 1) ends k/60 s after the start: a command acts in the
// first frame whose end is at or after its T.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace session {

constexpr int kFramesPerSecond = 60;

enum class Direction { Left, Right, Up, Down };
// The words of key and swipe commands.
constexpr auto EnumNames(Direction) {
    return std::array{std::pair{Direction::Left, "left"}, std::pair{Direction::Right, "right"},
                      std::pair{Direction::Up, "up"}, std::pair{Direction::Down, "down"}};
}

enum class FingerOp { Down, Move, Up, Cancel };

// A click target that names a field: the button held in field `field` of the `index`-th component of
// type `type` in scene order, or entry `entry` of that field when it is a list.
struct FieldTarget {
    std::string type;
    size_t index = 0;
    std::string field;
    std::optional<size_t> entry;
};

// The longest a clock command moves the clock: the calendar's ten thousand years.
constexpr std::int64_t kMaxClockSeconds = std::int64_t{10000} * 366 * 86400;

struct ScriptCommand {
    enum class Kind { Key, Swipe, Click, Back, Clock, Finger, Quit };
    Kind kind = Kind::Quit;
    int line = 0;                           // in the script file, from 1
    double time = 0;                        // T
    int frame = 0;                          // the frame it acts in, from 1
    Direction direction = Direction::Left;  // key and swipe
    std::string target;                     // click, as written
    std::optional<FieldTarget> field;       // click: the target when it names a field, else a path
    std::int64_t seconds = 0;               // clock: how far it moves
    FingerOp finger = FingerOp::Down;       // finger
    float x = 0, y = 0;                     // finger: where, but for a cancel
    std::string text;                       // the command as written, without T and comment
};

struct Script {
    // In the order they act: by frame, then by line.
    std::vector<ScriptCommand> commands;
};

struct ParsedScript {
    Script script;
    std::string error;  // "<name> line N: ..." for the first bad line; empty when the script is good
    bool ok() const { return error.empty(); }
};

// The first frame whose end (frame/60 s) is at or after `seconds`; frame 1 for 0.
int FrameAt(double seconds);
// A time that FrameAt takes back to `frame` (from 1): frame/60 s cut to the microsecond, "1.5", "0.016666".
std::string TimeOfFrame(int frame);

// Reads a whole script; `name` goes in front of the line numbers of errors. A swipe that begins before
// the previous swipe's finger has lifted is an error too, and so is a line that is not text (a control
// character or a byte that is not UTF-8).
ParsedScript ParseScript(std::string_view text, std::string_view name);

// Far above any script by hand or by tool.
constexpr size_t kMaxScriptBytes = 16u << 20;

// Reads and parses the script file at `path`; a folder, a file that cannot be read or one larger than
// kMaxScriptBytes is an error naming it.
ParsedScript ReadScriptFile(const std::string& path);

}  // namespace session
