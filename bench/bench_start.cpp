// How long the game takes to start: from the moment the program is started to the end of its first
// frames, headless (goal 60 ms) and in a window (goal 300 ms). Each run is the runner started as a new
// process and timed from outside until it exits after --seconds 0.02 (its first frame headless, the first
// frames in the window), so the figure also holds its teardown: an upper bound of the first frame. The
// median of several runs, after one that warms the file cache, beside the floor under both: the program
// loaded and gone (--help). Then what a start used to spend in full on the main thread: synthesising
// every sound recipe (on one thread, and on the window's workers) and painting the sprite atlas (now on
// every core). Without a display it starts itself again inside xvfb-run; without one, the window's figure
// is left out.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/desktop/SpriteAtlas.h"
#include "bench/support/Samples.h"
#include "bench/support/VirtualDisplay.h"
#include "engine/assets/Assets.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/ClipPreparer.h"
#include "engine/core/Log.h"

extern char** environ;

namespace {

constexpr int kRuns = 9;
constexpr double kHeadlessGoalMs = 60;
constexpr double kWindowGoalMs = 300;

// Milliseconds from spawning the program to its exit, or a negative number when it could not run.
double TimeProgram(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    for (const std::string& a : command)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // The game's summary and log lines would bury the figures.
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = 0;
    double ms = -1;
    const std::vector<double> samples = bench::TimeEach(1, bench::kMilli, [&](int) {
        if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) return;
        waitpid(pid, &status, 0);
    });
    posix_spawn_file_actions_destroy(&files);
    if (pid > 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0) ms = samples.front();
    return ms;
}

// The median of kRuns timed runs after an untimed one; negative when a run failed.
double MedianStart(const std::vector<std::string>& command) {
    if (TimeProgram(command) < 0) return -1;
    std::vector<double> runs;
    for (int i = 0; i < kRuns; ++i) {
        const double ms = TimeProgram(command);
        if (ms < 0) return -1;
        runs.push_back(ms);
    }
    return bench::Summarise(runs).median;
}

void PrintStart(const char* what, double ms, double goal) {
    if (ms < 0) {
        std::printf("%s: the program did not run to its end\n", what);
        return;
    }
    std::printf("%s: median %.0f ms of %d runs (goal %.0f ms: %s)\n", what, ms, kRuns, goal,
                ms <= goal ? "met" : "NOT met");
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

    // The floor under both: loading the program and its libraries, and printing its usage.
    const double load = MedianStart({runner, "--help"});
    std::printf("the program's load alone (runner --help): median %.0f ms\n", load);
    std::vector<std::string> headless = common;
    headless.push_back("--headless");
    PrintStart("headless: start to the end of the first frames", MedianStart(headless), kHeadlessGoalMs);
    if (std::getenv("DISPLAY"))
        PrintStart("window: start to the end of the first frames", MedianStart(common), kWindowGoalMs);
    else
        std::printf("window: no X display (and no xvfb-run): not measured\n");
    std::filesystem::remove_all(data);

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
