// A route through a level: the arrow keys that win it, each at the frame it acts in, and how it is
// written as an input script that `runner --headless --level NAME --script FILE` plays to the win.
//
//     # Level1: won in 1046 frames, 13 coins
//     0.5 click UiMainLobby.btnHide
//     5.4 key left
//     ...
//     19.933333 quit
#pragma once

#include <string>
#include <vector>

#include "app/session/Script.h"

namespace solver {

// An arrow key pressed before frame `frame` (from 1), read by the runner's move step in that frame.
struct RouteInput {
    int frame = 0;
    session::Direction direction = session::Direction::Left;
};

struct Route {
    std::string level;
    std::vector<RouteInput> inputs;  // by frame
    int finishFrame = 0;             // the frame the runner crossed the finish line in
    int coins = 0;                   // coins picked up on the way
    int quitFrame = 0;               // the last frame a replay runs: the win decided and shown
};

// The frames a replay runs past the finish: the win pose, the end of the level a second later, the win
// screen half a second after that, and a margin.
inline constexpr int kFramesAfterFinish = 120;

// The route as an input script: its comment line, the start line, a key line per input, the quit.
std::string RouteScript(const Route& route);

}  // namespace solver
