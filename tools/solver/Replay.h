// A route played back as the program plays a script: an ordinary headless run of the level with the
// route's script, nothing of the solver in the loop.
#pragma once

#include <string>

namespace solver {

struct ReplayResult {
    bool won = false;     // the run went to its end and the level's last result was a win
    int coins = 0;        // coins the runner picked up
    std::string problem;  // why it is not a win, when it is not
};

ReplayResult Replay(const std::string& contentDir, const std::string& level, const std::string& script);

}  // namespace solver
