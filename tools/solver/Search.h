// The search for a route through a level: the arrow keys (or none) at every decision step, tried in the
// headless game itself. At a decision frame the process forks a child per option (copy-on-write: the
// child is the world at that frame) and waits for it, depth first, so the first route found is the one
// the option order leads to; a state already reached at that frame with at least as many coins is not
// searched again. The children share one block of memory (SharedArena.h) for that set and the outcome.
//
// Forking a process is only safe while no other thread runs in it: the level is played with no services
// server (no HTTP worker) and headless (no picture or video decoding), the remote services' dependency
// check has answered on its short-lived thread long before the level is in play, and the stored settings
// live in each process's own memory, not in a SQLite file the processes would share. The search checks
// that the process has a single thread before every fork and stops with an error when it has not.
#pragma once

#include <string>

#include "tools/solver/Route.h"

namespace solver {

struct SearchSettings {
    std::string contentDir;
    std::string level;
    double timeLimitSeconds = 120;
    // Frames between decisions: a lane change settles in about four frames, a slide lasts 30 and a jump
    // 45, so every 6 frames is fine enough to thread them and coarse enough to search.
    int step = 6;
};

struct SearchResult {
    enum class Kind { Found, NoRoute, TimedOut, Failed };
    Kind kind = Kind::Failed;
    Route route;  // Found: the inputs, the finish frame and the coins (no quit frame yet)
    // NoRoute: the frame by which every branch has died and the object that killed a branch there (its
    // root's name and the hazard's cause word); TimedOut: the same for the branches searched so far.
    int deathFrame = 0;
    std::string killer;
    std::string reason;
    std::string error;       // Failed: why the search could not run
    long long branches = 0;  // decision states searched
    long long pruned = 0;    // states not searched again
    int deepest = 0;         // the most processes alive at once
};

SearchResult Search(const SearchSettings& settings);

}  // namespace solver
