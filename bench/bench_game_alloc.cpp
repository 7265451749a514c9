// Heap allocations per frame of the real game, headless, at the moments a player spends most frames in:
// the longest level played by its route, the lobby, the win and lose screens, the shop and the wheel.
// Each is counted over steady frames, from a second after it began; the goal is none. With
// BENCH_ALLOC_TRACE=N the first N allocations of counted frames print their call stacks (resolve the
// offsets with addr2line -f -C -e bench_game_alloc); BENCH_ALLOC_MOMENT=NAME counts that moment only.
#include <cstdio>
#include <cstdlib>
#include <functional>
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
#include "bench/support/AllocationTrace.h"
#include "bench/support/GameMoments.h"
#include "engine/scene/World.h"
#include "game/GameStatics.h"
#include "game/services/GameService.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60;

struct Count {
    double mean = 0;
    long long worst = 0;
    int worstFrame = 0;
    bool ran = false;
};

Count CountMoment(const bench::GameMoment& moment) {
    const session::TemporaryFolder folder("bench-alloc");
    const session::Options options = bench::MomentOptions(moment, folder.path(), true);
    const int last = moment.last();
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
                if (counted) bench::g_onAllocation = bench::TraceAllocation;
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
        std::fprintf(stderr, "bench_game_alloc: %s: %s\n", moment.name.c_str(), problem.c_str());
    count.mean = static_cast<double>(total) / moment.frames;
    return count;
}

}  // namespace

int main() {
    bench::ReadTraceRequest();
    std::printf("%-14s %8s %14s %8s %6s\n", "moment", "frames", "allocs/frame", "worst", "goal");
    const bool allMet =
        bench::CountAllocationMoments("frame", "allocations", [](const bench::GameMoment& moment) {
            const Count count = CountMoment(moment);
            if (!count.ran) return -1LL;
            std::printf("%-14s %8d %14.2f %8lld %6d   (worst in frame %d)\n", moment.name.c_str(),
                        moment.frames, count.mean, count.worst, 0, count.worstFrame);
            return count.worst;
        });
    std::printf("%s\n", allMet ? "goal met: no allocation in a steady frame" : "goal not met");
    return 0;
}
