// The settings' kill durability run in full: a hundred writers killed, half of them at a random moment
// and half while the store's worker copies the write-ahead log, each store reopened and every write the
// writer had seen committed looked for. `bench_prefs_kill SEED` repeats a run's kill times.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "engine/core/Log.h"
#include "tests/engine/prefs/PrefsKillRun.h"

int main(int argc, char** argv) {
    constexpr int kKills = 100;
    const unsigned seed =
        argc > 1 ? static_cast<unsigned>(std::strtoul(argv[1], nullptr, 10)) : std::random_device()();
    std::string pattern =
        (std::filesystem::temp_directory_path() / "runner-bench-prefs-kill-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const std::filesystem::path folder = pattern;
    int errors = 0;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view message) {
        if (level < engine::LogLevel::Error) return;
        ++errors;
        std::fprintf(stderr, "error: %.*s\n", static_cast<int>(message.size()), message.data());
    });
    std::printf("seed %u (repeat with: bench_prefs_kill %u), %d kills in %s\n", seed, seed, kKills,
                folder.c_str());
    const engine::test::KillRunResult result = engine::test::RunKills(folder, seed, kKills);
    for (const std::string& problem : result.problems)
        std::printf("problem: %s\n", problem.c_str());
    std::printf("kills: %d (%d while the worker copied the log), damaged reopenings: %d, errors logged: %d\n",
                result.kills, result.killsInCheckpoint, result.damagedOpens, errors);
    std::printf("lost writes: %lld of %lld reported committed (goal 0: %s)\n", result.lost, result.reported,
                result.Clean() && errors == 0 && result.kills == kKills ? "met" : "NOT MET");
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return 0;
}
