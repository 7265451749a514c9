#include "tools/solver/LevelRun.h"

#include <fstream>

#include "engine/scene/World.h"
#include "game/track/finish.h"

namespace solver {

session::Options LevelRunOptions(const std::string& contentDir, const std::string& level,
                                 const std::filesystem::path& scriptFile) {
    session::Options options;
    options.headless = true;
    options.contentDir = contentDir;
    options.level = level;
    options.scriptFile = scriptFile.string();
    // Long enough for any level: a route ends with its own quit, the search and a passive run at the
    // runner's death or finish.
    options.seconds = 600;
    options.services = "";
    options.network = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    return options;
}

bool WriteTextFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::out | std::ios::trunc);
    out << text;
    out.close();
    return static_cast<bool>(out);
}

void RunnerWatch::AfterFrame(engine::World& world) {
    if (!runner_) {
        runner_ = world.FindObjectOfType<Playermove>();
        if (!runner_) return;
        startZ_ = runner_->transform()->position().z;
        if (const finish* line = world.FindObjectOfType<finish>(true)) {
            hasFinish_ = true;
            finishZ_ = line->transform()->position().z;
        }
    }
    // The level manager runs the move step only in play; the first one marks the runner as running.
    if (Playermove::runffect == 1) started_ = true;
}

bool RunnerWatch::dead() const {
    return started_ && Playermove::gameflag == 0;
}

bool RunnerWatch::finished() const {
    return started_ && finish::finishflag != 0;
}

}  // namespace solver
