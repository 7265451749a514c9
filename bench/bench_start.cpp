// How long the game takes to start: from the moment the program is started to the end of its first
// frame, headless (goal 60 ms) and in a window (goal 300 ms, the first frame presented). Each run is the
// runner started as a new process that plays --seconds 0.02 and exits; the phases it reports on the way
// (engine/core/StartPhases.h) are timed against the moment it was spawned, each printed beside its share
// of the whole run, exit included. The median of several runs, after one that warms the file cache,
// beside the floor under both: the program loaded and gone (--help). Then what a start used to spend in full
// on the main thread: synthesising every sound recipe (on one thread, and on the window's workers) and
// painting the sprite atlas (now on every core). Without a display it starts itself again inside xvfb-run;
// without one, the window's figure is left out.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/desktop/SpriteAtlas.h"
#include "bench/support/Samples.h"
#include "bench/support/VirtualDisplay.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/ClipPreparer.h"
#include "engine/core/Log.h"
#include "engine/core/StartPhases.h"

extern char** environ;

namespace {

constexpr int kRuns = 9;
constexpr double kHeadlessGoalMs = 60;
constexpr double kWindowGoalMs = 300;

// One run: milliseconds from spawning the program to its exit (negative when it could not run), and
// the phases it reported on the way (engine/core/StartPhases.h), each as its milliseconds since the
// phase before it, the first since the spawn; "exit" is what follows the last one.
struct Run {
    double ms = -1;
    std::vector<std::pair<std::string, double>> phases;
    // From the spawn to the end of the first frame; the whole run when the program told no frame.
    double firstFrame = -1;
};

Run TimeProgram(const std::vector<std::string>& command, const std::filesystem::path& phaseFile) {
    std::vector<char*> argv;
    for (const std::string& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::filesystem::remove(phaseFile);
    const std::string phaseVariable = std::string(engine::StartPhases::kVariable) + "=" + phaseFile.string();
    std::vector<char*> env;
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    env.push_back(const_cast<char*>(phaseVariable.c_str()));
    env.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The game's summary and log lines would bury the figures.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = 0;
    const auto start = std::chrono::steady_clock::now();
    const bool spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), env.data()) == 0;
    if (spawned) waitpid(pid, &status, 0);
    const auto end = std::chrono::steady_clock::now();
    posix_spawn_file_actions_destroy(&files);
    Run run;
    if (!spawned || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return run;
    const auto ms = [](auto duration) { return std::chrono::duration<double, std::milli>(duration).count(); };
    run.ms = ms(end - start);
    std::ifstream in(phaseFile);
    std::string name;
    long long ns = 0;
    auto last = start;
    while (in >> name >> ns) {
        const std::chrono::steady_clock::time_point at{std::chrono::nanoseconds(ns)};
        run.phases.emplace_back(name, ms(at - last));
        last = at;
        if (name == "frame" && run.firstFrame < 0) run.firstFrame = ms(at - start);
    }
    if (run.firstFrame < 0) run.firstFrame = run.ms;
    run.phases.emplace_back("exit", ms(end - last));
    return run;
}

// The median of kRuns timed runs after an untimed one, and the median of each phase (as the runs
// reported them); negative when a run failed.
Run MedianStart(const std::vector<std::string>& command, const std::filesystem::path& phaseFile) {
    if (TimeProgram(command, phaseFile).ms < 0) return {};
    std::vector<Run> runs;
    for (int i = 0; i < kRuns; ++i) {
        runs.push_back(TimeProgram(command, phaseFile));
        if (runs.back().ms < 0) return {};
    }
    Run median;
    std::vector<double> totals;
    for (const Run& r : runs)
        totals.push_back(r.ms);
    median.ms = bench::Summarise(totals).median;
    std::vector<double> firstFrames;
    for (const Run& r : runs)
        firstFrames.push_back(r.firstFrame);
    median.firstFrame = bench::Summarise(firstFrames).median;
    for (size_t i = 0; i < runs.front().phases.size(); ++i) {
        std::vector<double> each;
        for (const Run& r : runs)
            if (i < r.phases.size()) each.push_back(r.phases[i].second);
        median.phases.emplace_back(runs.front().phases[i].first, bench::Summarise(each).median);
    }
    return median;
}

void PrintStart(const char* what, const Run& run, double goal) {
    if (run.ms < 0) {
        std::printf("%s: the program did not run to its end\n", what);
        return;
    }
    std::printf("%s: median %.0f ms of %d runs (goal %.0f ms: %s); %.0f ms to its exit\n", what,
                run.firstFrame, kRuns, goal, run.firstFrame <= goal ? "met" : "NOT met", run.ms);
    for (const auto& [phase, ms] : run.phases)
        std::printf("  %-8s %6.1f ms  %3.0f %%\n", phase.c_str(), ms, 100 * ms / run.ms);
}

// Every sound recipe of the content loaded afresh, deferred, then made by `make`.
template <class Make>
double SynthesisMs(Make make) {
    std::vector<double> runs;
    for (int i = 0; i < 5; ++i) {
        engine::Assets::Clear();
        engine::AudioLibrary::LoadFolder(RUNNER_CONTENT_DIR "/audio");
        auto clips = engine::Assets::All<engine::AudioClip>();
        runs.push_back(bench::TimeEach(1, bench::kMilli, [&](int) { make(std::move(clips)); }).front());
    }
    engine::Assets::Clear();
    return bench::Summarise(runs).median;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY") && !std::getenv("BENCH_START_NO_XVFB")) {
        // No display: the same program inside a virtual one; if there is none, only the headless figures.
        setenv("BENCH_START_NO_XVFB", "1", 1);
        bench::RestartInVirtualDisplay(argc, argv, "1280x1024x24");
    }
    engine::Log::SetEnabled(false);

    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string runner = (self.parent_path().parent_path() / "app" / "runner").string();
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("bench_start." + std::to_string(getpid()));
    std::filesystem::create_directories(data);
    const std::vector<std::string> common{runner, "--data-dir", data.string(), "--seconds", "0.02"};

    // Beside the game's data folder, not in it.
    const std::filesystem::path phases =
        std::filesystem::temp_directory_path() / ("bench_start." + std::to_string(getpid()) + ".phases");
    // The floor under both: loading the program and its libraries, and printing its usage.
    const Run load = MedianStart({runner, "--help"}, phases);
    std::printf("the program's load alone (runner --help): median %.0f ms\n", load.ms);
    std::vector<std::string> headless = common;
    headless.push_back("--headless");
    PrintStart("headless: start to the end of the first frame", MedianStart(headless, phases),
               kHeadlessGoalMs);
    if (std::getenv("DISPLAY"))
        PrintStart("window: start to the first frame presented", MedianStart(common, phases), kWindowGoalMs);
    else
        std::printf("window: no X display (and no xvfb-run): not measured\n");
    std::filesystem::remove_all(data);
    std::filesystem::remove(phases);

    const double oneThread = SynthesisMs([](std::vector<std::shared_ptr<const engine::AudioClip>> clips) {
        for (const auto& clip : clips)
            clip->Prepare();
    });
    const int workers = std::clamp(static_cast<int>(std::thread::hardware_concurrency()) - 1, 1, 4);
    const double pooled = SynthesisMs([workers](std::vector<std::shared_ptr<const engine::AudioClip>> clips) {
        engine::ClipPreparer(std::move(clips), workers).Wait();
    });
    std::printf(
        "synthesising every sound: median %.0f ms on one thread, %.0f ms on %d workers (off the main "
        "thread in the window, never headless)\n",
        oneThread, pooled, workers);

    std::vector<double> atlas;
    for (int i = 0; i < 5; ++i)
        atlas.push_back(bench::TimeEach(1, bench::kMilli, [](int) {
                            desktop::SpriteAtlas a;
                            a.LoadFolder(RUNNER_CONTENT_DIR "/sprites");
                        }).front());
    std::printf("painting the sprite atlas: median %.0f ms\n", bench::Summarise(atlas).median);
    return 0;
}
