// Frame time of the desktop game as it plays, at 540 x 960, one game step a frame and no vsync: first a
// window with only the sky (what this machine spends on any frame), then the longest level played by its
// route with the HUD over it, then each main screen (lobby, shop, lucky wheel, win, lose, settings), and
// the process's peak memory. A frame is timed whole: the script's inputs, the game's step, the drawing of
// the scene and the UI, and presenting it. Without a display it starts itself again inside xvfb-run with
// Mesa's software renderer, as the tests do.
//
// Each is run three times and the median run is shown: other work on the machine moves a software
// renderer's figures by a quarter from one run to the next.
//
//   bench_render [--seconds S] [--level NAME]
//     S: seconds of frames measured on the sky and on each screen (default 3); the level is measured
//     from PLAY to its finish. NAME: the level played by its route (tests/routes), default Level20.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/DesktopProgram.h"
#include "app/session/RunLoop.h"
#include "app/session/TemporaryFolder.h"
#include "bench/support/GameMoments.h"
#include "bench/support/Samples.h"
#include "bench/support/VirtualDisplay.h"
#include "engine/scene/World.h"
#include "game/GameSetup.h"
#include "game/GameStatics.h"

namespace {

struct Figures {
    std::string name;
    std::vector<double> frameMs;  // of each measured frame
    desktop::DesktopStats stats;  // of the whole run: its last frame's draw calls and triangles
    bool ran = false;
};

double Fps(const Figures& f) {
    const bench::Summary s = bench::Summarise(f.frameMs);
    return s.mean > 0 ? 1000 / s.mean : 0;
}

// The window's options for a run that times frames `from` to `last`: a frame runs from one step's
// beforeFrame to the next, and the one after the last ends the run.
desktop::DesktopOptions TimedWindow(int from, int last, Figures& figures,
                                    const std::function<bool(int)>& frame) {
    desktop::DesktopOptions options;
    options.contentRoot = RUNNER_CONTENT_DIR;
    options.vsync = false;
    options.fixedStep = true;
    options.title = "bench_render";
    options.stats = &figures.stats;
    auto start = std::chrono::steady_clock::now();
    options.beforeFrame = [=, &figures](int number) mutable {
        const auto now = std::chrono::steady_clock::now();
        if (number - 1 >= from && number - 1 <= last)
            figures.frameMs.push_back(std::chrono::duration<double, std::milli>(now - start).count());
        start = now;
        if (number > last) {
            figures.ran = true;
            return false;
        }
        return frame ? frame(number) : true;
    };
    return options;
}

// The machine's own floor: a window with only the sky, which is cleared, drawn and shown like any other
// frame. Other work on the machine moves it as much as it moves the game.
Figures MeasureSky(int frames) {
    ResetGameStatics();
    RegisterGameTypes();
    Figures figures{"sky only", {}, {}, false};
    engine::World world(RUNNER_CONTENT_DIR);
    // The first half second is not counted: the software renderer compiles shaders as they are first drawn.
    constexpr int kFrom = 30;
    figures.frameMs.reserve(static_cast<size_t>(frames));
    if (desktop::RunDesktop(TimedWindow(kFrom, kFrom + frames - 1, figures, {}), world) != 0) std::exit(1);
    return figures;
}

// The moment played in the window as the program plays it, from a fresh install.
Figures MeasureMoment(const bench::GameMoment& moment) {
    const session::TemporaryFolder folder("bench-render");
    const session::Options options = bench::MomentOptions(moment, folder.path(), false);
    Figures figures{moment.name, {}, {}, false};
    figures.frameMs.reserve(static_cast<size_t>(moment.frames));
    ResetGameStatics();
    const session::RunResult run =
        session::Run(options, [&](engine::World& world, const std::function<bool(int)>& frame) {
            return desktop::RunDesktop(TimedWindow(moment.from, moment.last(), figures, frame), world);
        });
    ResetGameStatics();
    for (const std::string& problem : run.problems)
        std::fprintf(stderr, "bench_render: %s: %s\n", moment.name.c_str(), problem.c_str());
    if (run.status == session::kRunCannotStart) std::exit(1);
    return figures;
}

// The run of median frame rate out of three.
template <class Run>
Figures Median(Run run) {
    std::vector<Figures> runs;
    for (int i = 0; i < 3; ++i)
        runs.push_back(run());
    std::sort(runs.begin(), runs.end(), [](const Figures& a, const Figures& b) { return Fps(a) < Fps(b); });
    return runs[1];
}

void Print(const Figures& f) {
    if (!f.ran) {
        std::printf("%-16s did not run its frames\n", f.name.c_str());
        return;
    }
    const bench::Summary s = bench::Summarise(f.frameMs);
    std::printf("%-16s %7zu %8.1f %9.2f %9.2f %9.2f %10d %7d   (%dx%d)\n", f.name.c_str(), f.frameMs.size(),
                Fps(f), s.median, s.p99, s.max, f.stats.triangles, f.stats.drawCalls, f.stats.width,
                f.stats.height);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 3;
    std::string level = "Level20";
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--seconds")
            seconds = std::atof(argv[++i]);
        else if (std::string_view(argv[i]) == "--level")
            level = argv[++i];
    }

    if (!std::getenv("DISPLAY")) {
        // No display: the same program inside a virtual one.
        bench::RestartInVirtualDisplay(argc, argv, "540x960x24");
        std::fprintf(stderr, "bench_render: no display and no xvfb-run\n");
        return 1;
    }

    const int frames = std::max(1, static_cast<int>(seconds * 60));
    const bench::GameMoment play = bench::PlayMoment(level);
    if (play.frames <= 0) {
        std::fprintf(stderr, "bench_render: no route of %s in tests/routes\n", level.c_str());
        return 1;
    }
    std::vector<bench::GameMoment> screens = {bench::LobbyMoment(), bench::ShopMoment(),
                                              bench::WheelMoment(), bench::WinMoment(),
                                              bench::LoseMoment(),  bench::SettingsMoment()};
    for (bench::GameMoment& screen : screens)
        screen.frames = frames;

    std::printf("%-16s %7s %8s %9s %9s %9s %10s %7s\n", "moment", "frames", "fps", "median ms", "p99 ms",
                "worst ms", "triangles", "draws");
    const Figures sky = Median([&] { return MeasureSky(frames); });
    Print(sky);
    std::vector<Figures> measured;
    measured.push_back(Median([&] { return MeasureMoment(play); }));
    Print(measured.back());
    for (const bench::GameMoment& screen : screens) {
        measured.push_back(Median([&] { return MeasureMoment(screen); }));
        Print(measured.back());
    }
    const Figures* slowest = nullptr;
    for (const Figures& f : measured)
        if (f.ran && (!slowest || Fps(f) < Fps(*slowest))) slowest = &f;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    if (!slowest || !sky.ran) {
        std::printf("goal not met: a moment did not run\n");
        return 0;
    }
    std::printf(
        "slowest %s: %.1f fps (goal >= 120), p99 %.2f ms, %.2f ms a frame more than the sky only; "
        "peak memory %.1f MB (goal < 150)\n",
        slowest->name.c_str(), Fps(*slowest), bench::Summarise(slowest->frameMs).p99,
        1000 / Fps(*slowest) - 1000 / Fps(sky), static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
