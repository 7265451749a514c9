/*
 * Plays a headless session with an autopilot in place of a player, then judges how it went.
 * RunEndurance hands session::Run a loop in which the pilot acts before each world tick, and
 * gathers levels, tally, problems and logged errors into a report. PrintFigures turns that report
 * into text and a single pass or fail, using MemoryGrowthKb for resident memory and LiveGrowth for
 * what stays alive in the lobby. The game's statics are reset on both sides of the run.
 */
#include "tools/autopilot/Endurance.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <map>

#include "app/session/RunLoop.h"
#include "app/session/TemporaryFolder.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"
#include "game/GameStatics.h"
#include "tools/autopilot/ResidentMemory.h"

namespace autopilot {
namespace {

// The world advances by this much per tick however long the tick really takes, so game time does
// not depend on the machine's speed.
constexpr double kFrameSeconds = 1.0 / 60;
// A fixed start for the game's clock: the gift, the wheel and the reminders go by it.
constexpr const char* kClockStart = "03/07/2026 12:00:00";

// A file that cannot be opened gives an empty list, so a run that wrote no log counts as one
// without errors.
std::vector<std::string> LinesOf(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> SceneNames(engine::World& world) {
    std::vector<std::string> names;
    for (const engine::BuildEntry& entry : world.scenes().buildList())
        names.push_back(entry.name);
    return names;
}

// Takes a copy because it sorts. For an even count it returns the upper of the two middle values:
// 1, 2, 3, 4 gives 3.
double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::ranges::sort(values);
    return values[values.size() / 2];
}

}  // namespace

EnduranceReport RunEndurance(const EnduranceOptions& options) {
    EnduranceReport report;
    // Has to outlive the session: the pilot watches the log in this folder during the run, and the
    // report reads it afterwards.
    const session::TemporaryFolder folder("runner-autopilot");
    session::Options run;
    run.headless = true;
    run.contentDir = options.contentDir;
    run.dataDir = (folder.path() / "data").string();
    // The game's generator keeps its own start, the routes' (the seed drives the autopilot's choices).
    run.clock = engine::DateTime::TryParse(kClockStart);
    run.services = "";
    run.network = engine::NetworkReachability::ReachableViaLocalAreaNetwork;

    const auto start = std::chrono::steady_clock::now();
    // Clears what earlier code in the process left behind; the second reset, after the run, does
    // the same for whatever comes next.
    ResetGameStatics();
    const session::RunResult result =
        session::Run(run, [&](engine::World& world, const std::function<bool(int)>& frame) {
            // Routes are loaded inside the callback because the scene names come from the world's
            // build list, and the world is only at hand here.
            const Routes routes = LoadRoutes(options.routesDir, SceneNames(world));
            report.problems = routes.problems;
            Pilot pilot(world, routes, options.seed, options.levels, options.trace);
            pilot.WatchErrorLog(folder.path() / "data" / "runner.log");
            for (int number = 1;; ++number) {
                // The pilot is asked only if the session lets the frame go on. The tick follows
                // even when either says stop, so the last frame is still stepped before the loop
                // ends.
                const bool more = frame(number) && pilot.BeforeFrame(number);
                world.Tick(kFrameSeconds);
                if (!more) break;
            }
            // Copied out here because the pilot ends with this callback. Its problems go after
            // those of the routes, and the session's own are added last.
            report.levels = pilot.levels();
            report.tally = pilot.tally();
            report.problems.insert(report.problems.end(), pilot.problems().begin(), pilot.problems().end());
            return 0;
        });
    ResetGameStatics();
    // Real time, including the session's start and shutdown, not the game time that the ticks add
    // up to.
    report.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    report.status = result.status;
    report.frames = result.summary.frames;
    report.problems.insert(report.problems.end(), result.problems.begin(), result.problems.end());
    report.errors = LinesOf(folder.path() / "data" / "runner.log");
    return report;
}

// Turns the 1-based starting level into an index and keeps it within the list. With 5 levels and a
// start at 5 or later, the index is 4, so the last level is compared with itself and the growth is
// 0. The result is negative when memory shrank.
long MemoryGrowthKb(const std::vector<LevelRecord>& levels) {
    if (levels.empty()) return 0;
    const size_t from = std::min<size_t>(kMemoryFromLevel, levels.size()) - 1;
    return levels.back().residentKb - levels[from].residentKb;
}

std::vector<std::string> LiveGrowth(const std::vector<LevelRecord>& levels) {
    // Late: the last returns; early: those before them from the first levels' end on (halves of a
    // shorter run). What the lobby holds depends on the level behind it, so each level scene is compared
    // with itself.
    const bool longRun = levels.size() >= kMemoryFromLevel + 2 * kLiveWindow;
    // A run of 5 levels gives a window of 2: levels 1 to 3 are early, 4 and 5 late. A single level
    // leaves the late part empty, so nothing can be reported.
    const size_t window = longRun ? kLiveWindow : levels.size() / 2;
    const size_t from = longRun ? kMemoryFromLevel - 1 : 0;
    const size_t late = levels.size() - window;
    std::vector<std::string> grown;
    const auto check = [&](const char* name, auto figure) {
        std::map<std::string, std::pair<long, long>> most;  // by lobby scene: early, late
        for (size_t n = from; n < levels.size(); ++n) {
            // Both peaks start at -1, meaning that the scene has not been seen in that part; a
            // scene already in the map keeps its figures.
            auto& [early, last] = most.try_emplace(levels[n].lobbyScene, -1, -1).first->second;
            long& slot = n < late ? early : last;
            slot = std::max(slot, static_cast<long>(figure(levels[n].live)));
        }
        // Only a scene seen early can have grown, and a late -1 never exceeds an early peak. Peaks
        // of 40 and then 42 are reported, 40 and 40 are not.
        for (const auto& [scene, pair] : most)
            if (pair.first >= 0 && pair.second > pair.first)
                grown.push_back(std::string(name) + " at the lobby of " + scene + ": at most " +
                                std::to_string(pair.first) + " in levels " + std::to_string(from + 1) +
                                " to " + std::to_string(late) + ", " + std::to_string(pair.second) +
                                " in the last " + std::to_string(window));
    };
    check("objects", [](const LiveCounts& c) { return c.objects; });
    check("components", [](const LiveCounts& c) { return c.components; });
    check("engine objects", [](const LiveCounts& c) { return c.engineObjects; });
    check("sequences", [](const LiveCounts& c) { return c.sequences; });
    check("tweens", [](const LiveCounts& c) { return c.tweens; });
    check("timers", [](const LiveCounts& c) { return c.timers; });
    return grown;
}

// Prints every goal even after one is missed, and returns true only if all are met. `every` must
// not be 0, as level numbers are divided by it.
bool PrintFigures(const EnduranceReport& report, int wanted, int every, std::ostream& out) {
    const std::vector<LevelRecord>& levels = report.levels;
    const Tally& t = report.tally;
    out << "levels played " << levels.size() << " of " << wanted << " in " << report.frames << " frames, "
        << report.seconds << " s: " << t.wins << " won, " << t.losses << " lost, " << t.revives
        << " revives, " << t.purchases << " items bought, " << t.spins << " wheel spins, " << t.chests
        << " chests opened, " << t.settings << " settings switches, " << t.interstitialsClosed
        << " interstitials closed, " << t.videosWatched << " videos watched\n";
    out << "level  scene     result  resident MB  "
        << "world at the lobby\n";
    for (const LevelRecord& level : levels) {
        // Shows the first level, each multiple of `every` and the last: for 25 levels and 10,
        // these are 1, 10, 20 and 25. The last is recognised by its address, so the loop must go
        // by reference.
        if (level.number != 1 && level.number % every != 0 && &level != &levels.back()) continue;
        char line[160];
        // The widths match the heading above; snprintf cuts a line that would not fit the buffer.
        std::snprintf(line, sizeof line, "%5d  %-8s  %-6s  %11.1f  ", level.number, level.scene.c_str(),
                      level.won ? "win" : "lose", static_cast<double>(level.residentKb) / 1024);
        out << line << level.live.Line() << '\n';
    }

    std::vector<double> perLevel, perFrame;
    for (const LevelRecord& level : levels) {
        perLevel.push_back(level.milliseconds);
        // Milliseconds to microseconds per frame: 500 ms over 2000 frames is 250 us. A level
        // without frames is left out to avoid dividing by zero.
        if (level.frames > 0) perFrame.push_back(level.milliseconds * 1000 / level.frames);
    }
    // The largest element of an empty list cannot be dereferenced, so a run without levels shows
    // 0.
    const double worst = perLevel.empty() ? 0 : *std::ranges::max_element(perLevel);
    out << "time per level: median " << Median(perLevel) << " ms, worst " << worst << " ms; per frame median "
        << Median(perFrame) << " us\n";

    const long growth = MemoryGrowthKb(levels);
    const bool memoryMet = growth <= kMemoryGrowthGoalKb;
    out << "resident memory growth from level " << std::min<size_t>(kMemoryFromLevel, levels.size())
        << " to the end: " << static_cast<double>(growth) / 1024
        << " MB (goal <= " << kMemoryGrowthGoalKb / 1024 << " MB) " << (memoryMet ? "met" : "NOT MET")
        << '\n';
    const std::vector<std::string> grown = LiveGrowth(levels);
    out << "growth of the world at the lobby: " << grown.size() << " (goal 0) "
        << (grown.empty() ? "met" : "NOT MET") << '\n';
    for (const std::string& line : grown)
        out << "  " << line << '\n';
    out << "errors in the log: " << report.errors.size() << " (goal 0) "
        << (report.errors.empty() ? "met" : "NOT MET") << '\n';
    for (const std::string& line : report.errors)
        out << "  " << line << '\n';
    out << "problems of the run: " << report.problems.size() << '\n';
    for (const std::string& line : report.problems)
        out << "  " << line << '\n';
    // A run that stopped early fails here even if every figure above met its goal.
    const bool played = static_cast<int>(levels.size()) == wanted && report.status == 0;
    return played && memoryMet && grown.empty() && report.errors.empty() && report.problems.empty();
}

}  // namespace autopilot
