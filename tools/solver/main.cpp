// The level solver: a route through a level scene, or why there is none; see SolveUsage().
#include <iostream>
#include <string_view>
#include <vector>

#include "tools/solver/SolveCommand.h"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    return solver::SolveMain(args, RUNNER_CONTENT_DIR, std::cout, std::cerr);
}
