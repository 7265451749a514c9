// The game's program. For now it plays the game headless from the main scene for a number of seconds of
// 1/60 s frames and says where the game stands; input scripts and the window come later.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "engine/core/DataFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/GameSetup.h"
#include "game/flow/GameManager.h"

namespace {

struct Options {
    std::string content = RUNNER_CONTENT_DIR;
    std::string dataDir;
    double seconds = 1;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--content" && hasValue) {
            o.content = argv[++i];
        } else if (arg == "--data-dir" && hasValue) {
            o.dataDir = argv[++i];
        } else if (arg == "--seconds" && hasValue) {
            const std::string_view v = argv[++i];
            if (std::from_chars(v.data(), v.data() + v.size(), o.seconds).ec != std::errc{} ||
                o.seconds < 0) {
                std::fprintf(stderr, "runner: --seconds needs a number of seconds, not '%s'\n", argv[i]);
                return false;
            }
        } else {
            std::fprintf(stderr, "usage: runner [--content DIR] [--data-dir DIR] [--seconds S]\n");
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return 2;
    const std::string dataDir =
        options.dataDir.empty() ? engine::DataFolder::Default("runner").string() : options.dataDir;
    engine::PlayerPrefs::Open(dataDir);

    RegisterGameTypes();
    LoadGameSounds(options.content);
    LoadGameData(options.content);
    engine::World world(options.content);
    if (!world.scenes().LoadBuildList()) return 1;
    world.scenes().LoadScene(0);
    const int frames = static_cast<int>(options.seconds * 60);
    for (int i = 0; i < frames; ++i)
        world.Tick(1.0 / 60);

    const GameManager* manager = GameManager::Instance();
    if (!manager) {
        std::fprintf(stderr, "runner: the main scene has no game manager\n");
        return 1;
    }
    const Common::FSM::FSMState* state = manager->gameStateController->currentState();
    std::printf("runner: %d frames, level %d, state %s, settings in %s\n", frames, manager->CurrentLevel(),
                state ? std::to_string(state->GetId()).c_str() : "none yet", dataDir.c_str());
    return 0;
}
