// The search for a route through a level: the arrow keys (or none) at every decision step, tried in the
// headless game itself, depth first, so the first route found is the one the option order leads to. The
// world is copied by fork() (copy-on-write): a checkpoint process kept at a decision frame forks a child
// per branch below it, which replays the decisions since the checkpoint and plays on with the first
// option at each new decision, and every 20 decisions becomes a checkpoint itself. A state already
// reached at that frame with at least as many coins is not searched again. The processes share one block
// of memory (SharedArena.h) for that set, the branch's report to its checkpoint and the outcome; only one
// of them runs at a time.
//
// Forking a process is only safe while no other thread runs in it: the level is played with no services
// server (no HTTP worker) and headless (no picture or video decoding), the remote services' dependency
// check answers on a thread that ends at once, and the stored settings live in each process's own memory,
// not in a SQLite file the processes would share. Before every fork the search waits until the process
// has a single thread (two seconds at most) and stops with an error when it has not. A child leaves by
// _exit: no destructor runs, no buffer is written twice.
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
