// A whole run of the program: the game from its main scene in frames of exactly 1/60 s (or the window's
// frames, through a FrameLoop), with the input script played in and the event log written, then a
// one-line summary.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/session/Options.h"

namespace engine {
class World;
}

namespace session {

// Runs the world's frames in place of the fixed 1/60 s loop (the desktop window does): before each frame
// it calls `frame` with the frame's number, from 1, which answers false when that frame is to be the
// last. Returns 0, or the program's exit status when the frames could not run.
using FrameLoop = std::function<int(engine::World& world, const std::function<bool(int frame)>& frame)>;

struct RunSummary {
    int frames = 0;                   // frames run
    int level = 0;                    // the level record's level at the end
    int coins = 0;                    // the wallet's coins at the end
    int coinsPickedUp = 0;            // coins the runner picked up during the run
    std::string lastResult = "none";  // "win" or "lose" for the last level that ended, else "none"
    std::uint64_t hash = 0;           // of the game's state at the end (StateHash.h)

    // "runner: 1020 frames, level 2, coins 100 (13 picked up), last level: win, hash 8c0f3a1e5b7d2c94"
    std::string Line() const;
};

// Exit statuses of the program.
enum RunStatus { kRunDone = 0, kRunCannotStart = 1, kRunBadInput = 2, kRunScriptFailed = 3 };

struct RunResult {
    int status = kRunDone;
    RunSummary summary;
    // Why the run stopped early, or what did not go as the script said; one line each.
    std::vector<std::string> problems;
};

// Runs the game as the options say. The script and the event file are checked before the first frame:
// a bad one stops with kRunBadInput. kRunCannotStart when the build list or the game manager is missing,
// or when a scene of the build list failed to load during the run (the game itself goes on with another
// level, and the run to its end); kRunScriptFailed when the run went to its end but some script command
// could not act. Without a loop the
// frames are exactly 1/60 s, as many as the options' seconds make.
RunResult Run(const Options& options, const FrameLoop& loop = {});

// Run, then the summary line on `out` and the problems on `err`; returns the exit status.
int RunAndReport(const Options& options, std::ostream& out, std::ostream& err, const FrameLoop& loop = {});

}  // namespace session
