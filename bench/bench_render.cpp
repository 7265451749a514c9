// Frames per second of the desktop renderer at 540 x 960: first a window with only the sky (what this
// machine spends on any frame), then each level of the build list (the level drawn from the start of its
// track looking along it, and from the chase view; no vsync), then the first screen a player meets (the
// main scene's lobby over the first level, with its screens), and the process's peak memory. Without a
// display it starts itself again inside xvfb-run with Mesa's software renderer, as the tests do.
//
// Each is run three times and the median run is shown: other work on the machine moves a software
// renderer's figures by a quarter from one run to the next.
//
//   bench_render [--seconds S] [--level NAME]   (S per run, default 2; NAME: only that level and the lobby)
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/DesktopProgram.h"
#include "bench/support/VirtualDisplay.h"
#include "engine/core/Log.h"
#include "engine/math/Vector3.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/GameSetup.h"
#include "game/GameStatics.h"

namespace {

// Each run opens a new window and GL context, whose shaders the software renderer compiles as they are
// first drawn: the first half second is not counted.
constexpr double kWarmUpSeconds = 0.5;

struct LevelFigures {
    std::string name;
    desktop::DesktopStats stats;
};

double Fps(const LevelFigures& f) {
    return f.stats.seconds > 0 ? f.stats.frames / f.stats.seconds : 0;
}

// Each run as the program meets it: fresh statics, every type and sound known.
void PrepareGame() {
    ResetGameStatics();
    RegisterGameTypes();
    LoadGameSounds(RUNNER_CONTENT_DIR);
}

LevelFigures Measure(const std::string& name, double seconds,
                     const std::function<void(engine::World&)>& load) {
    PrepareGame();
    engine::World world(RUNNER_CONTENT_DIR);
    world.scenes().LoadBuildList();
    load(world);
    desktop::DesktopOptions options;
    options.contentRoot = RUNNER_CONTENT_DIR;
    options.vsync = false;
    options.warmUpSeconds = kWarmUpSeconds;
    options.seconds = kWarmUpSeconds + seconds;
    options.title = "bench_render";
    LevelFigures figures{name, {}};
    options.stats = &figures.stats;
    if (desktop::RunDesktop(options, world) != 0) std::exit(1);
    return figures;
}

// Where the main camera stands: at the start of the track looking along it (the lobby's view once the
// fly-in ends), and the chase view a player sees while running.
struct View {
    const char* name;
    engine::Vector3 position, angles;
};
constexpr View kViews[] = {{"start", {0, 3, -6}, {15, 0, 0}}, {"chase", {0, 8, -8}, {26, 0, 0}}};

// One level alone, seen from the view. Its level manager finds no game manager to report to and says so
// every frame: the log is quiet meanwhile.
LevelFigures MeasureLevel(const std::string& name, const View& view, double seconds) {
    const LevelFigures figures = Measure(name + " " + view.name, seconds, [&](engine::World& world) {
        engine::Log::SetEnabled(false);
        world.scenes().LoadScene(name);
        engine::GameObject* eye = world.CreateGameObject("Main Camera");
        eye->SetTag("MainCamera");
        eye->transform()->SetPosition(view.position);
        eye->transform()->SetEulerAngles(view.angles);
        world.DontDestroyOnLoad(eye);
    });
    engine::Log::SetEnabled(true);
    return figures;
}

// The main scene on a fresh install: it opens the first level behind the lobby.
LevelFigures MeasureLobby(double seconds) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("bench_render_" + std::to_string(getpid()));
    engine::PlayerPrefs::Open(data);
    LevelFigures figures = Measure("lobby", seconds, [](engine::World& world) {
        LoadGameData(RUNNER_CONTENT_DIR);
        world.scenes().LoadScene(0);
    });
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(data);
    return figures;
}

// The run of median frame rate out of three.
template <class Run>
LevelFigures Median(Run run) {
    std::vector<LevelFigures> runs;
    for (int i = 0; i < 3; ++i)
        runs.push_back(run());
    std::sort(runs.begin(), runs.end(),
              [](const LevelFigures& a, const LevelFigures& b) { return Fps(a) < Fps(b); });
    return runs[1];
}

void Print(const LevelFigures& f) {
    const double frames = std::max(1, f.stats.frames);
    std::printf("%-16s %8.1f %10.2f %10.2f %10d %8d %10d %7d   (%dx%d)\n", f.name.c_str(), Fps(f),
                1000 * f.stats.drawSeconds / frames, 1000 * f.stats.swapSeconds / frames, f.stats.instances,
                f.stats.culled, f.stats.triangles, f.stats.drawCalls, f.stats.width, f.stats.height);
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 2;
    std::string only;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string_view(argv[i]) == "--seconds")
            seconds = std::atof(argv[++i]);
        else if (std::string_view(argv[i]) == "--level")
            only = argv[++i];
    }

    if (!std::getenv("DISPLAY")) {
        // No display: the same program inside a virtual one.
        bench::RestartInVirtualDisplay(argc, argv, "540x960x24");
        std::fprintf(stderr, "bench_render: no display and no xvfb-run\n");
        return 1;
    }

    RegisterGameTypes();
    std::vector<std::string> levels;
    {
        engine::World probe(RUNNER_CONTENT_DIR);
        probe.scenes().LoadBuildList();
        for (const engine::BuildEntry& e : probe.scenes().buildList())
            if (e.name != "Main" && (only.empty() || e.name == only)) levels.push_back(e.name);
    }
    std::printf("%-16s %8s %10s %10s %10s %8s %10s %7s\n", "level, view", "fps", "draw ms", "swap ms",
                "instances", "culled", "triangles", "draws");
    // The machine's own floor: a window with only the sky, which is cleared, drawn and shown like any
    // other frame. Other work on the machine moves it as much as it moves the levels.
    const LevelFigures empty = Median([&] { return Measure("sky only", seconds, [](engine::World&) {}); });
    Print(empty);
    LevelFigures slowest;
    for (const std::string& level : levels)
        for (const View& view : kViews) {
            const LevelFigures f = Median([&] { return MeasureLevel(level, view, seconds); });
            Print(f);
            if (slowest.name.empty() || Fps(f) < Fps(slowest)) slowest = f;
        }
    Print(Median([&] { return MeasureLobby(seconds); }));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "slowest level view %s: %.1f fps (goal >= 120), %.2f ms a frame more than the sky only; "
        "peak memory %.1f MB (goal < 150)\n",
        slowest.name.c_str(), Fps(slowest), 1000 / Fps(slowest) - 1000 / Fps(empty),
        static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
