// `solve NAME`: the search for a route through a level, the route checked by a replay, and what the
// program prints of it.
#pragma once

#include <ostream>

#include "tools/solver/Search.h"

namespace solver {

// Exit statuses of the solve program.
enum SolveStatus { kSolved = 0, kNoRoute = 1, kSolveBadInput = 2 };

// Searches, replays the route found in a fresh run and prints it on `out` only when it wins; otherwise
// the reason on `err`. A line of figures (time, branches) goes on `err` too.
int SolveLevel(const SearchSettings& settings, std::ostream& out, std::ostream& err);

}  // namespace solver
