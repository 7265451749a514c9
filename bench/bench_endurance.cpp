// The whole game played headless for a thousand levels in one process by the autopilot (tools/autopilot):
// resident memory after each level, what the world holds at each return to the lobby, errors in the log
// and the time per level, against their goals. BENCH_ENDURANCE_LEVELS=N plays N levels.
#include <cstdlib>
#include <iostream>

#include "tools/autopilot/Endurance.h"

int main() {
    autopilot::EnduranceOptions options;
    if (const char* levels = std::getenv("BENCH_ENDURANCE_LEVELS")) options.levels = std::atoi(levels);
    options.contentDir = RUNNER_CONTENT_DIR;
    options.routesDir = std::string(RUNNER_CONTENT_DIR) + "/../tests/routes";
    const autopilot::EnduranceReport report = autopilot::RunEndurance(options);
    const bool met = autopilot::PrintFigures(report, options.levels, 50, std::cout);
    std::cout << (met ? "goal met" : "goal not met") << '\n';
    return 0;
}
