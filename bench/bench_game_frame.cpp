// Frame cost of the real game, headless: each frame (the input script's step and world.Tick) of the
// longest level played by its route, against the goals of a 10 µs median and a 40 µs 99th percentile.
// Then the same level made five times as long (its track repeated four more times along z in a copy of
// the content folder, the finish line at the new end), played by a route the solver finds for it, and
// the ratio of the two levels' costs per frame against the goal of 1.5. The floor beside them is an
// empty world's Tick on this machine. Each level's figures are those of the middle of three runs.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/session/RunLoop.h"
#include "app/session/TemporaryFolder.h"
#include "bench/support/Samples.h"
#include "engine/scene/World.h"
#include "game/GameStatics.h"
#include "tools/solver/Route.h"
#include "tools/solver/Search.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;
constexpr const char* kLevel = "Level20";
// PLAY is clicked at frame 30: the play is counted from a second later to the finish.
constexpr int kFirstCounted = 90;
constexpr double kMedianGoal = 10, kP99Goal = 40, kRatioGoal = 1.5;
// The level's length along z (its finish line), and how many times the long level repeats its track.
constexpr double kLength = 720;
constexpr int kRepeats = 5;
constexpr int kRuns = 3;

struct Play {
    bench::Summary frame;  // µs
    session::RunSummary run;
};

// Objects that are the level's own once: its manager, surroundings, runner, sounds, labels and finish.
bool OnceInALevel(const nlohmann::json& object) {
    const std::string name = object.value("name", "");
    return name == "Level" || name == "Environment" || name == "Runner" || name == "LevelSounds" ||
           name == "ScoreLabels" || name == "FinishLine";
}

double Z(const nlohmann::json& object) {
    return object.value("position", nlohmann::json::array({0, 0, 0}))[2].get<double>();
}

void SetZ(nlohmann::json& object, double z) {
    nlohmann::json at = object.value("position", nlohmann::json::array({0, 0, 0}));
    at[2] = z;
    object["position"] = at;
}

// The level scene with its track repeated `repeats` times along z and the finish moved to the end; the
// level's map (the progress bar's) spans the whole.
nlohmann::json Lengthened(const nlohmann::json& scene, int repeats) {
    nlohmann::json out = scene;
    const double length = kLength * repeats;
    for (nlohmann::json& object : out["objects"]) {
        const std::string name = object.value("name", "");
        if (name == "FinishLine") SetZ(object, Z(object) + length - kLength);
        if (name == "Level")
            for (nlohmann::json& c : object["components"])
                if (c.value("type", "") == "LevelManager") {
                    c["fields"]["mapCenter"] = {0, 0, length / 2};
                    c["fields"]["mapSize"] = length;
                }
    }
    for (int copy = 1; copy < repeats; ++copy)
        for (const nlohmann::json& object : scene["objects"]) {
            if (OnceInALevel(object)) continue;
            nlohmann::json moved = object;
            moved["name"] = object.value("name", "") + "_" + std::to_string(copy);
            SetZ(moved, Z(object) + kLength * copy);
            out["objects"].push_back(moved);
        }
    return out;
}

// A copy of the content folder whose level is `repeats` times as long.
bool WriteLongContent(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::copy(RUNNER_CONTENT_DIR, folder, fs::copy_options::recursive, error);
    if (error) return false;
    const fs::path level = folder / "scenes" / "levels" / (std::string(kLevel) + ".json");
    nlohmann::json scene;
    std::ifstream(level) >> scene;
    std::ofstream(level) << Lengthened(scene, kRepeats).dump();
    return true;
}

// The solver's route through the level of `contentDir`, with no inputs when it finds none.
solver::Route SolvedRoute(const std::string& contentDir) {
    solver::SearchSettings settings;
    settings.contentDir = contentDir;
    settings.level = kLevel;
    settings.timeLimitSeconds = 300;
    solver::SearchResult result = solver::Search(settings);
    if (result.kind != solver::SearchResult::Kind::Found) {
        std::fprintf(stderr, "bench_game_frame: no route through the long level: %s%s\n",
                     result.error.c_str(), result.killer.c_str());
        return {};
    }
    result.route.quitFrame = result.route.finishFrame + solver::kFramesAfterFinish;
    return result.route;
}

// The level played by the script, its frames from the first counted to the finish timed.
Play PlayRoute(const std::string& contentDir, const std::string& scriptFile, int finishFrame) {
    const session::TemporaryFolder folder("bench-frame");
    session::Options options;
    options.headless = true;
    options.contentDir = contentDir;
    options.dataDir = (folder.path() / "data").string();
    options.level = kLevel;
    options.scriptFile = scriptFile;
    options.seconds = 600;
    options.services = "";
    options.network = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    Play play;
    std::vector<double> samples;
    samples.reserve(static_cast<size_t>(finishFrame));
    ResetGameStatics();
    const session::RunResult run =
        session::Run(options, [&](engine::World& world, const std::function<bool(int)>& frame) {
            for (int number = 1;; ++number) {
                const auto start = std::chrono::steady_clock::now();
                const bool more = frame(number);
                world.Tick(kFrameSeconds);
                const double took =
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                if (number >= kFirstCounted && number <= finishFrame) samples.push_back(took * bench::kMicro);
                if (!more) return 0;
            }
        });
    ResetGameStatics();
    for (const std::string& problem : run.problems)
        std::fprintf(stderr, "bench_game_frame: %s\n", problem.c_str());
    play.frame = bench::Summarise(samples);
    play.run = run.summary;
    return play;
}

double EmptyTick() {
    engine::World world;
    for (int i = 0; i < 1000; ++i)
        world.Tick(kFrameSeconds);
    return bench::Summarise(bench::TimeEach(20000, bench::kMicro, [&](int) { world.Tick(kFrameSeconds); }))
        .median;
}

// The play of the three runs whose median frame is the middle one.
Play Middle(const std::string& contentDir, const std::string& scriptFile, int finishFrame) {
    std::vector<Play> plays;
    for (int i = 0; i < kRuns; ++i)
        plays.push_back(PlayRoute(contentDir, scriptFile, finishFrame));
    std::sort(plays.begin(), plays.end(),
              [](const Play& a, const Play& b) { return a.frame.median < b.frame.median; });
    return plays[kRuns / 2];
}

void PrintLevel(const char* name, const Play& play) {
    std::printf("%-24s %9.2f %9.2f %9.2f %9.2f %8d\n", name, play.frame.median, play.frame.p99,
                play.frame.mean, play.frame.max, play.run.frames);
}

}  // namespace

int main() {
    const session::TemporaryFolder work("bench-frame-content");
    const std::string longContent = (work.path() / "content").string();
    if (!WriteLongContent(longContent)) {
        std::fprintf(stderr, "bench_game_frame: cannot copy the content folder\n");
        return 1;
    }
    const solver::Route longRoute = SolvedRoute(longContent);
    const std::filesystem::path longScript = work.path() / "long.script";
    std::ofstream(longScript) << solver::RouteScript(longRoute);

    const double floor = EmptyTick();
    // The committed route crosses the finish in frame 4281.
    const Play level = Middle(
        RUNNER_CONTENT_DIR, std::string(RUNNER_CONTENT_DIR) + "/../tests/routes/" + kLevel + ".script", 4281);
    const Play longLevel = Middle(longContent, longScript.string(), longRoute.finishFrame);

    std::printf("%-24s %9s %9s %9s %9s %8s\n", "headless frame (us)", "median", "p99", "mean", "worst",
                "frames");
    PrintLevel(kLevel, level);
    PrintLevel("five times as long", longLevel);
    std::printf("%-24s %9.3f\n", "empty world's Tick", floor);
    std::printf("%s: median %.2f us (goal %.0f), p99 %.2f us (goal %.0f); floor %.3f us\n", kLevel,
                level.frame.median, kMedianGoal, level.frame.p99, kP99Goal, floor);
    const double ratio = longLevel.frame.median / level.frame.median;
    std::printf("five times as long / %s per frame: %.2f median, %.2f mean   goal: at most %.1f\n", kLevel,
                ratio, longLevel.frame.mean / level.frame.mean, kRatioGoal);
    std::printf("%s\n%s\n", level.run.Line().c_str(), longLevel.run.Line().c_str());
    const bool won = level.run.lastResult == "win" && longLevel.run.lastResult == "win";
    if (!won) std::printf("a route did not win its level: its figures are not the play's\n");
    const bool met =
        won && level.frame.median <= kMedianGoal && level.frame.p99 <= kP99Goal && ratio <= kRatioGoal;
    std::printf("%s\n", met ? "goal met" : "goal not met");
    return 0;
}
