// The moments a start reaches, for the start-up benchmark (bench/bench_start.cpp): when the environment
// names a file in RUNNER_START_PHASES, each End appends "NAME NANOSECONDS" to it, the time on the steady
// clock (CLOCK_MONOTONIC, the same in every process), so that the process that started the program can
// tell each phase's share. Without the variable End does nothing.
#pragma once

namespace engine {

class StartPhases {
public:
    static constexpr const char* kVariable = "RUNNER_START_PHASES";

    // The phase `name` (one word) ends now.
    static void End(const char* name);
};

}  // namespace engine
