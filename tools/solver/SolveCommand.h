// The solve program's command line:
//   solve NAME [--content DIR] [--time-limit S]   a route through the level scene NAME, or why there is none
//   solve --table [--content DIR]                 the markdown table of every level scene of the build list
#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace solver {

// The time limit of a search when --time-limit is not given, in seconds.
inline constexpr double kDefaultTimeLimit = 120;

std::string SolveUsage();

// Runs the program on the arguments after its name; `defaultContent` is the content folder when --content
// is not given. Returns the exit status: 0 a route (or the table), 1 no route, 2 bad input.
int SolveMain(std::span<const std::string_view> args, const std::string& defaultContent, std::ostream& out,
              std::ostream& err);

}  // namespace solver
