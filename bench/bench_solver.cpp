// The level solver on every level scene of the build list, from scratch: the search, the route replayed
// in a fresh run. Prints, per level, the time taken against the time limit, the states searched, whether
// a route was found, and the total.
#include <chrono>
#include <cstdio>
#include <sstream>
#include <string>

#include "tools/solver/LevelTable.h"
#include "tools/solver/Solve.h"
#include "tools/solver/SolveCommand.h"

int main() {
    std::string error;
    const auto levels = solver::LevelScenes(RUNNER_CONTENT_DIR, error);
    if (!levels) {
        std::fprintf(stderr, "bench_solver: %s\n", error.c_str());
        return 1;
    }
    std::printf("%-10s %9s %9s  %s\n", "level", "seconds", "limit", "result");
    double total = 0;
    int solved = 0;
    for (const std::string& level : *levels) {
        std::ostringstream out, err;
        const auto began = std::chrono::steady_clock::now();
        const int status =
            solver::SolveLevel({RUNNER_CONTENT_DIR, level, solver::kDefaultTimeLimit}, out, err);
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        total += took;
        if (status == solver::kSolved) ++solved;
        // The route's first line says what it won; otherwise the solver's last word on the level.
        std::string what = status == solver::kSolved ? out.str() : err.str();
        if (status != solver::kSolved && what.size() > 1)
            what = what.substr(what.rfind('\n', what.size() - 2) + 1);
        what = what.substr(0, what.find('\n'));
        std::printf("%-10s %9.2f %9.0f  %s\n", level.c_str(), took, solver::kDefaultTimeLimit, what.c_str());
    }
    std::printf("%-10s %9.2f %9s  %d of %zu levels solved\n", "total", total, "", solved, levels->size());
    return solved == static_cast<int>(levels->size()) ? 0 : 1;
}
