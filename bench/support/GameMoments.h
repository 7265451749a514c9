// The moments of the real game that a player spends most frames in, for the benchmarks that measure its
// steady frames (heap allocations, frame time): each is an input script played from a fresh install, and
// the frames to measure once it has settled. A moment runs through session::Run, headless or in a window.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/session/Options.h"

namespace bench {

struct GameMoment {
    std::string name;
    std::string level;   // empty: a fresh install's first level, from the lobby
    std::string script;  // the input script's text
    int from = 0;        // the first measured frame
    int frames = 0;      // how many are measured
    int last() const { return from + frames - 1; }
};

// A committed route (tests/routes/LEVEL.script) without its closing quit, so that the run goes on to what
// follows the finish; `quitSeconds`, when given, is told when the route quits (0 when it does not).
inline std::string RouteWithoutQuit(const std::string& level, double* quitSeconds = nullptr) {
    std::ifstream in(std::string(RUNNER_CONTENT_DIR) + "/../tests/routes/" + level + ".script");
    std::string text, line;
    if (quitSeconds) *quitSeconds = 0;
    while (std::getline(in, line))
        if (line.find(" quit") == std::string::npos)
            text += line + "\n";
        else if (quitSeconds)
            *quitSeconds = std::stod(line);
    return text;
}

// A level played by its route, from a second after PLAY (at frame 30) until shortly before the finish.
// The routes quit two seconds after it: Level20's wins at frame 4281 and quits at 4401.
inline GameMoment PlayMoment(const std::string& level) {
    double quit = 0;
    std::string route = RouteWithoutQuit(level, &quit);
    constexpr int kFrom = 90, kLastBeforeQuit = 162;
    const int last = static_cast<int>(std::lround(quit * 60)) - kLastBeforeQuit;
    return {level + " play", level, std::move(route), kFrom, std::max(0, last - kFrom + 1)};
}

// Each screen from a second after it opened, 300 frames; the shop and the wheel behind the interstitial
// that their button shows first, closed at 3.2 s.
inline GameMoment LobbyMoment() {
    return {"lobby", "", "", 60, 300};
}
inline GameMoment WinMoment() {
    // The route wins at frame 897; the win screen is up 1.5 s later.
    return {"win screen", "Level1", RouteWithoutQuit("Level1"), 1050, 300};
}
inline GameMoment LoseMoment() {
    // Without a key the runner meets the first wall.
    return {"lose screen", "Level1", "0.5 click UiMainLobby.btnHide\n", 600, 300};
}
inline GameMoment ShopMoment() {
    return {"shop", "", "1 click UiMainLobby.btnSkin\n3.2 click Ad.close\n", 255, 300};
}
inline GameMoment WheelMoment() {
    return {"lucky wheel", "", "1 click UiMainLobby.btnLuckySpin\n3.2 click Ad.close\n", 255, 300};
}
inline GameMoment SettingsMoment() {
    return {"settings", "", "1 click UiMainLobby.btnSetting\n", 120, 300};
}

// The moments whose steady frames must not allocate: the longest level in play and the main screens.
inline std::vector<GameMoment> AllocationMoments() {
    return {PlayMoment("Level20"), LobbyMoment(), WinMoment(), LoseMoment(), ShopMoment(), WheelMoment()};
}

// Runs each allocation moment (only BENCH_ALLOC_MOMENT's when it is set) through `countAndPrint`, which
// prints the moment's row and returns the allocations of its worst steady frame, or -1 when the moment did
// not run all its frames; then prints the worst of them beside the goal 0, as `what` of `frame`. True when
// every moment ran without an allocation.
template <class CountAndPrint>
bool CountAllocationMoments(const char* frame, const char* what, CountAndPrint countAndPrint) {
    const char* only = std::getenv("BENCH_ALLOC_MOMENT");
    bool allMet = true;
    long long worst = 0;
    std::string worstMoment = "none";
    for (const GameMoment& moment : AllocationMoments()) {
        if (only && moment.name != only) continue;
        const long long made = countAndPrint(moment);
        if (made < 0) {
            std::printf("%-14s did not run its %d frames\n", moment.name.c_str(), moment.last());
            allMet = false;
            continue;
        }
        allMet = allMet && made == 0;
        if (made > worst) {
            worst = made;
            worstMoment = moment.name;
        }
    }
    std::printf("worst steady %s: %lld %s (%s), goal 0\n", frame, worst, what, worstMoment.c_str());
    return allMet;
}

// The options of a run of the moment on a fresh install in `folder`, the network reachable and no
// services server: the same run every time.
inline session::Options MomentOptions(const GameMoment& moment, const std::filesystem::path& folder,
                                      bool headless) {
    const std::filesystem::path scriptFile = folder / "moment.script";
    std::ofstream(scriptFile) << moment.script;
    session::Options options;
    options.headless = headless;
    options.contentDir = RUNNER_CONTENT_DIR;
    options.dataDir = (folder / "data").string();
    options.level = moment.level;
    options.scriptFile = scriptFile.string();
    options.services = "";
    options.network = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    return options;
}

}  // namespace bench
