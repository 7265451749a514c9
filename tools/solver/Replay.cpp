/*
 * Plays a finished route script through an ordinary session run and judges it by the run's own
 * summary, with no frame loop or watch of its own. The script goes through a temporary folder that
 * lasts until Replay returns.
 */
#include "tools/solver/Replay.h"

#include "app/session/RunLoop.h"
#include "app/session/TemporaryFolder.h"
#include "game/GameStatics.h"
#include "tools/solver/LevelRun.h"

namespace solver {

ReplayResult Replay(const std::string& contentDir, const std::string& level, const std::string& script) {
    ReplayResult result;
    const session::TemporaryFolder folder("runner-replay");
    const std::filesystem::path file = folder.path() / "route.script";
    if (folder.path().empty() || !WriteTextFile(file, script)) {
        result.problem = "cannot write the route in a temporary folder";
        return result;
    }
    // As a fresh program would: the game's statics as they start, the route's quit ends the run.
    ResetGameStatics();
    const session::RunResult run = session::Run(LevelRunOptions(contentDir, level, file));
    ResetGameStatics();
    result.coins = run.summary.coinsPickedUp;
    // Both are needed: a run that ends in order after a loss is no win. Coins are reported either
    // way.
    result.won = run.status == session::kRunDone && run.summary.lastResult == "win";
    if (!result.won) {
        result.problem = run.summary.Line();
        for (const std::string& problem : run.problems)
            result.problem += "; " + problem;
    }
    return result;
}

}  // namespace solver
