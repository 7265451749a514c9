// Heap allocations per frame of the real game, headless, at the moments a player spends most frames in:
// the longest level played by its route, the lobby, the win and lose screens, the shop and the wheel.
// Each is counted over steady frames, from a second after it began; the goal is none. With
// BENCH_ALLOC_TRACE=N the first N allocations of counted frames print their call stacks (resolve the
// offsets with addr2line -f -C -e bench_game_alloc); BENCH_ALLOC_MOMENT=NAME counts that moment only.
#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// The counter's operator delete frees what its operator new took from malloc; inlined into this file GCC
// 12 takes the pair for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "bench/support/AllocationCounter.h"
#pragma GCC diagnostic pop
#include "app/session/RunLoop.h"
#include "app/session/TemporaryFolder.h"
#include "engine/scene/World.h"
#include "game/GameStatics.h"
#include "game/services/GameService.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

struct Moment {
    const char* name;
    std::string level;   // empty: a fresh install's first level, from the lobby
    std::string script;  // the input script's text
    int from;            // the first counted frame
    int frames;          // how many are counted
};

// A committed route without its closing quit, so that the run goes on to what follows the finish.
std::string RouteWithoutQuit(const std::string& level) {
    std::ifstream in(std::string(RUNNER_CONTENT_DIR) + "/../tests/routes/" + level + ".script");
    std::string text, line;
    while (std::getline(in, line))
        if (line.find(" quit") == std::string::npos) text += line + "\n";
    return text;
}

long g_traceLeft = 0;
bool g_tracing = false;

void TraceAllocation(std::size_t size) {
    if (g_traceLeft <= 0 || g_tracing) return;
    g_tracing = true;
    --g_traceLeft;
    void* stack[24];
    const int depth = backtrace(stack, 24);
    char head[64];
    const int n = std::snprintf(head, sizeof head, "-- allocation of %zu bytes\n", size);
    if (write(STDERR_FILENO, head, static_cast<size_t>(n)) < 0) return;
    backtrace_symbols_fd(stack + 1, depth - 1, STDERR_FILENO);
    g_tracing = false;
}

struct Count {
    double mean = 0;
    long long worst = 0;
    int worstFrame = 0;
    bool ran = false;
};

Count CountMoment(const Moment& moment) {
    const session::TemporaryFolder folder("bench-alloc");
    const std::filesystem::path scriptFile = folder.path() / "moment.script";
    std::ofstream(scriptFile) << moment.script;
    session::Options options;
    options.headless = true;
    options.contentDir = RUNNER_CONTENT_DIR;
    options.dataDir = (folder.path() / "data").string();
    options.level = moment.level;
    options.scriptFile = scriptFile.string();
    options.services = "";
    options.network = engine::NetworkReachability::ReachableViaLocalAreaNetwork;

    const int last = moment.from + moment.frames - 1;
    long long total = 0;
    Count count;
    ResetGameStatics();
    const session::RunResult run =
        session::Run(options, [&](engine::World& world, const std::function<bool(int)>& frame) {
            for (int number = 1; number <= last; ++number) {
                // The services' dependency check answers from a thread, a real-time moment after its
                // frame: on a busy machine the answer (and the set-up it starts) could land in a counted
                // frame. Give it that time before the last uncounted frame.
                if (number == moment.from - 1 && GameService::Instantiated() &&
                    GameService::Instance()->firebaseReady == VerifyFirebase::Verifying)
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                const bool counted = number >= moment.from;
                if (counted) bench::g_onAllocation = TraceAllocation;
                const long long before = bench::Allocations();
                const bool more = frame(number);
                world.Tick(kFrameSeconds);
                const long long made = bench::Allocations() - before;
                bench::g_onAllocation = nullptr;
                if (counted) {
                    total += made;
                    if (made > count.worst) {
                        count.worst = made;
                        count.worstFrame = number;
                    }
                }
                if (!more) return 0;
            }
            count.ran = true;
            return 0;
        });
    ResetGameStatics();
    for (const std::string& problem : run.problems)
        std::fprintf(stderr, "bench_game_alloc: %s: %s\n", moment.name, problem.c_str());
    count.mean = static_cast<double>(total) / moment.frames;
    return count;
}

}  // namespace

int main() {
    if (const char* trace = std::getenv("BENCH_ALLOC_TRACE")) g_traceLeft = std::atol(trace);
    const char* only = std::getenv("BENCH_ALLOC_MOMENT");

    const std::string play = "0.5 click UiMainLobby.btnHide\n";
    const std::vector<Moment> moments = {
        // PLAY at frame 30; the route wins at frame 4281.
        {"Level20 play", "Level20", RouteWithoutQuit("Level20"), 90, 4150},
        {"lobby", "", "", 60, 300},
        // The route wins at frame 897; the win screen is up 1.5 s later.
        {"win screen", "Level1", RouteWithoutQuit("Level1"), 1050, 300},
        // Without a key the runner meets the first wall.
        {"lose screen", "Level1", play, 600, 300},
        {"shop", "", "1 click UiMainLobby.btnSkin\n3.2 click Ad.close\n", 255, 300},
        {"lucky wheel", "", "1 click UiMainLobby.btnLuckySpin\n3.2 click Ad.close\n", 255, 300},
    };
    std::printf("%-14s %8s %14s %8s %6s\n", "moment", "frames", "allocs/frame", "worst", "goal");
    bool allMet = true;
    for (const Moment& moment : moments) {
        if (only && moment.name != std::string(only)) continue;
        const Count count = CountMoment(moment);
        if (!count.ran) {
            std::printf("%-14s did not run its %d frames\n", moment.name, moment.from + moment.frames - 1);
            allMet = false;
            continue;
        }
        std::printf("%-14s %8d %14.2f %8lld %6d   (worst in frame %d)\n", moment.name, moment.frames,
                    count.mean, count.worst, 0, count.worstFrame);
        allMet = allMet && count.worst == 0;
    }
    std::printf("%s\n", allMet ? "goal met: no allocation in a steady frame" : "goal not met");
    return 0;
}
