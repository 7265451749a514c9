// A long run of the whole game in one process, played by the autopilot: the program's own run
// (session::Run) headless, with no services server and a network that is always there, on a fresh data
// folder and a fixed clock, so that a seed gives the same run every time. Then its figures against the
// goals: resident memory flat after the first levels, no growth in what the world holds at the lobby,
// no error in the log.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "tools/autopilot/Pilot.h"

namespace autopilot {

struct EnduranceOptions {
    int levels = 1000;
    std::uint32_t seed = 1;
    std::string contentDir;
    std::string routesDir;          // the committed routes, tests/routes
    std::ostream* trace = nullptr;  // each click, screen and level as it happens
};

struct EnduranceReport {
    int status = 0;  // session::Run's
    int frames = 0;
    double seconds = 0;  // wall time of the whole run
    std::vector<LevelRecord> levels;
    Tally tally;
    // What did not go as a run should: the run's and the autopilot's problems, unreadable routes.
    std::vector<std::string> problems;
    std::vector<std::string> errors;  // the lines of the run's error log (runner.log)
};

EnduranceReport RunEndurance(const EnduranceOptions& options);

// The goals: resident memory grows at most this much from the sampling start to the end.
inline constexpr long kMemoryGrowthGoalKb = 2 * 1024;
// The first levels fill the caches; memory is compared from this level on (the first one when the
// run is shorter).
inline constexpr int kMemoryFromLevel = 50;

// Resident memory's growth from kMemoryFromLevel (or the first level) to the last, in kilobytes.
long MemoryGrowthKb(const std::vector<LevelRecord>& levels);
// What the world holds at the lobby, at most, over the last kLiveWindow returns against the returns
// before them from kMemoryFromLevel on (halves of a shorter run), for each level scene behind the lobby:
// one line for each figure that grew, naming it. The most is compared, as a return can come with an
// animation's tweens still running.
inline constexpr size_t kLiveWindow = 50;
std::vector<std::string> LiveGrowth(const std::vector<LevelRecord>& levels);

// Prints the figures (the memory curve sampled every `every` levels, the growth, the world's counts,
// the errors, the time per level) with each goal beside them; returns whether every goal was met and
// the run played all its levels.
bool PrintFigures(const EnduranceReport& report, int wanted, int every, std::ostream& out);

}  // namespace autopilot
