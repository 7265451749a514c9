// Frames per second of the desktop renderer at 540 x 960 on each level of the build list (the whole
// level drawn from the lobby camera, no vsync), and the process's peak memory. Without a display it
// starts itself again inside xvfb-run with Mesa's software renderer, as the tests do.
//
//   bench_render [--seconds S]   (S per level, default 4)
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/desktop/DesktopProgram.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "game/GameSetup.h"
#include "game/flow/GameStatics.h"

namespace {

struct LevelFigures {
    std::string name;
    desktop::DesktopStats stats;
};

// Runs one level alone with the main scene's camera placement.
LevelFigures Measure(const std::string& name, double seconds) {
    engine::World world(RUNNER_CONTENT_DIR);
    world.scenes().LoadBuildList();
    world.scenes().LoadScene(name);
    engine::GameObject* eye = world.CreateGameObject("Main Camera");
    eye->SetTag("MainCamera");
    eye->transform()->SetPosition({0, 3, -6});
    eye->transform()->SetEulerAngles({15, 0, 0});
    world.DontDestroyOnLoad(eye);

    desktop::DesktopOptions options;
    options.contentRoot = RUNNER_CONTENT_DIR;
    options.vsync = false;
    options.seconds = seconds;
    options.title = "bench_render";
    LevelFigures figures{name, {}};
    options.stats = &figures.stats;
    if (desktop::RunDesktop(options, world) != 0) std::exit(1);
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 4;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::string_view(argv[i]) == "--seconds") seconds = std::atof(argv[++i]);

    if (!std::getenv("DISPLAY")) {
        // No display: the same program inside a virtual one.
        std::vector<char*> args{const_cast<char*>("xvfb-run"), const_cast<char*>("-a"),
                                const_cast<char*>("-s"), const_cast<char*>("-screen 0 540x960x24")};
        for (int i = 0; i < argc; ++i)
            args.push_back(argv[i]);
        args.push_back(nullptr);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        execvp("xvfb-run", args.data());
        std::fprintf(stderr, "bench_render: no display and no xvfb-run\n");
        return 1;
    }

    RegisterGameTypes();
    std::vector<std::string> levels;
    {
        engine::World probe(RUNNER_CONTENT_DIR);
        probe.scenes().LoadBuildList();
        for (const engine::BuildEntry& e : probe.scenes().buildList())
            if (e.name != "Main") levels.push_back(e.name);
    }
    std::printf("%-10s %8s %10s %10s %10s %8s\n", "level", "fps", "draw ms", "swap ms", "instances", "draws");
    LevelFigures slowest;
    double slowestFps = 1e9;
    for (const std::string& level : levels) {
        // Each level as the program meets it: fresh statics, every type and sound known.
        ResetGameStatics();
        RegisterGameTypes();
        LoadGameSounds(RUNNER_CONTENT_DIR);
        const LevelFigures f = Measure(level, seconds);
        const double fps = f.stats.frames / f.stats.seconds;
        const double frames = std::max(1, f.stats.frames);
        std::printf("%-10s %8.1f %10.2f %10.2f %10d %8d   (%dx%d)\n", level.c_str(), fps,
                    1000 * f.stats.drawSeconds / frames, 1000 * f.stats.swapSeconds / frames,
                    f.stats.instances, f.stats.drawCalls, f.stats.width, f.stats.height);
        if (fps < slowestFps) {
            slowestFps = fps;
            slowest = f;
        }
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("slowest level %s: %.1f fps (goal >= 120); peak memory %.1f MB (goal < 150)\n",
                slowest.name.c_str(), slowestFps, static_cast<double>(usage.ru_maxrss) / 1024.0);
    return 0;
}
