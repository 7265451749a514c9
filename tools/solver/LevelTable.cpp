/*
 * Lists the level scenes of a content folder, measures a level by a run whose only input is the
 * start click, and formats the results as markdown. PassiveRun follows the run frame by frame
 * through a RunnerWatch and fills one LevelFacts, which LevelTableText turns into a row. The game
 * keeps its state in statics, so runs in one process must follow one another.
 */
#include "tools/solver/LevelTable.h"

#include <cstdio>
#include <set>

#include "app/session/RunLoop.h"
#include "app/session/Script.h"
#include "app/session/TemporaryFolder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/GameStatics.h"
#include "game/runner/Chamdaynoidau.h"
#include "game/track/HazardContact.h"
#include "game/track/touch.h"
#include "tools/solver/LevelRun.h"

namespace solver {

namespace {

// Half of the 600 seconds in LevelRunOptions, so this limit comes first for a runner that neither
// dies nor finishes.
constexpr int kMaxPassiveFrames = 300 * session::kFramesPerSecond;

template <class Hazard>
void AddRoots(engine::World& world, std::set<const engine::Transform*>& roots) {
    // The set holds roots, not components: several hazard parts under one top-level object count
    // once, even when their types differ.
    for (Hazard* hazard : world.FindObjectsOfType<Hazard>(true))
        roots.insert(hazard->transform()->root());
}

std::string Fixed(double value, const char* format) {
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace

std::optional<std::vector<std::string>> LevelScenes(const std::string& contentDir, std::string& error) {
    engine::World world(contentDir);
    if (!world.scenes().LoadBuildList()) {
        error = "cannot read the build list of the content folder " + contentDir;
        return std::nullopt;
    }
    std::vector<std::string> names;
    const std::vector<engine::BuildEntry>& list = world.scenes().buildList();
    // Entry 0 is the main scene. A list with nothing after it gives an empty vector, not nullopt.
    for (size_t i = 1; i < list.size(); ++i)
        names.push_back(list[i].name);
    return names;
}

int CountHazards(engine::World& world) {
    std::set<const engine::Transform*> roots;
    AddRoots<touch>(world, roots);
    AddRoots<touchandjump>(world, roots);
    AddRoots<jumpshell>(world, roots);
    AddRoots<Chamdaynoidau>(world, roots);
    return static_cast<int>(roots.size());
}

LevelFacts PassiveRun(const std::string& contentDir, const std::string& level) {
    LevelFacts facts;
    facts.name = level;
    const session::TemporaryFolder folder("runner-table");
    const std::filesystem::path script = folder.path() / "start.script";
    if (folder.path().empty() || !WriteTextFile(script, std::string(kStartLine) + "\n")) {
        facts.problem = "cannot write the start script in a temporary folder";
        return facts;
    }
    RunnerWatch watch;
    const auto loop = [&](engine::World& world, const std::function<bool(int)>& frame) {
        for (int number = 1; number <= kMaxPassiveFrames && frame(number); ++number) {
            world.Tick(1.0 / session::kFramesPerSecond);
            // Read before AfterFrame so that the facts are taken once, in the first frame in play.
            const bool wasStarted = watch.started();
            watch.AfterFrame(world);
            if (!watch.started()) continue;
            if (!wasStarted) {
                facts.loaded = true;
                facts.hasFinish = watch.hasFinish();
                facts.length = watch.hasFinish() ? watch.finishZ() - watch.startZ() : 0;
                facts.hazards = CountHazards(world);
            }
            // Tested before death: a runner that does both in one frame has won.
            if (watch.finished()) {
                facts.won = true;
                break;
            }
            if (watch.dead()) {
                // Counted from the run's first frame, lobby included, and at least 1, so 0 can
                // stand for no death.
                facts.deathFrame = number;
                facts.killer = touch::by;
                break;
            }
        }
        return 0;
    };
    // A runffect of 1 left by an earlier run would start the watch before this level is in play.
    ResetGameStatics();
    const session::RunResult run = session::Run(LevelRunOptions(contentDir, level, script), loop);
    ResetGameStatics();
    if (!facts.loaded) {
        facts.problem = run.problems.empty() ? "not in play after PLAY" : run.problems.front();
    }
    return facts;
}

std::string LevelTableText(const std::vector<LevelFacts>& levels) {
    std::string text =
        "| level | length | hazards | passive runner |\n"
        "|---|---:|---:|---|\n";
    for (const LevelFacts& level : levels) {
        text += "| " + level.name + " | ";
        if (!level.loaded) {
            text += "| | cannot be played: " + level.problem + " |\n";
            continue;
        }
        text += (level.hasFinish ? Fixed(level.length, "%.0f") : "no finish line") + " | " +
                std::to_string(level.hazards) + " | ";
        // At 60 frames a second, a death in frame 330 prints as 5.50 s. Neither a win nor a death
        // frame means that the run stopped with the runner still going.
        if (level.won)
            text += "none: wins";
        else if (level.deathFrame > 0)
            text += Fixed(level.deathFrame / double(session::kFramesPerSecond), "%.2f") + " s, " +
                    (level.killer.empty() ? "no object" : level.killer);
        else
            text += "runs on without reaching the finish";
        text += " |\n";
    }
    return text;
}

}  // namespace solver
