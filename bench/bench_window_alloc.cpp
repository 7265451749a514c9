// Heap allocations per frame of the real game in its window, at the moments bench_game_alloc counts
// headless (the longest level played by its route, the lobby, the win and lose screens, the shop and the
// wheel), each frame its step of the game, its drawing and its presenting. Our code's and the renderer's
// are the main thread's operator new, whose goal is none; beside them, reported apart, the C allocations
// of every thread (malloc, calloc, realloc: the GL driver, SDL, SQLite; less our operator new's) and the
// operator new of the other threads (the sound device's). Without a display it starts itself again inside
// xvfb-run with Mesa's software renderer, as bench_render does.
//
// With BENCH_ALLOC_TRACE=N the first N of our allocations in counted frames print their call stacks
// (resolve the offsets with addr2line -f -C -e bench_window_alloc); BENCH_ALLOC_MOMENT=NAME counts that
// moment only.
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
#include "app/desktop/DesktopProgram.h"
#include "app/session/RunLoop.h"
#include "app/session/TemporaryFolder.h"
#include "bench/support/AllocationTrace.h"
#include "bench/support/CAllocationCounter.h"
#include "bench/support/GameMoments.h"
#include "bench/support/VirtualDisplay.h"
#include "game/GameStatics.h"

namespace {

std::thread::id g_mainThread;

void TraceOnMainThread(std::size_t size) {
    if (std::this_thread::get_id() == g_mainThread) bench::TraceAllocation(size);
}

// Allocations per counted frame: their mean and the worst frame.
struct Tally {
    long long total = 0, worst = 0;
    int worstFrame = 0;

    void Add(int frame, long long made) {
        total += made;
        if (made > worst) {
            worst = made;
            worstFrame = frame;
        }
    }
};

struct Count {
    Tally ours, libraries, threads;
    bool ran = false;
};

// The counters as a frame begins.
struct Marks {
    long long ours, all, c;

    static Marks Now() { return {bench::ThreadAllocations(), bench::Allocations(), bench::CAllocations()}; }
};

Count CountMoment(const bench::GameMoment& moment) {
    const session::TemporaryFolder folder("bench-window-alloc");
    const session::Options options = bench::MomentOptions(moment, folder.path(), false);
    Count count;
    ResetGameStatics();
    const session::RunResult run =
        session::Run(options, [&](engine::World& world, const std::function<bool(int)>& frame) {
            desktop::DesktopOptions window;
            window.contentRoot = options.contentDir;
            window.fixedStep = true;
            window.vsync = false;
            window.title = "bench_window_alloc";
            Marks mark = Marks::Now();
            // A frame runs from one call to the next: the script's inputs, the step, the drawing, the
            // presenting and the window's events.
            window.beforeFrame = [&](int number) {
                const Marks now = Marks::Now();
                const int ended = number - 1;
                if (ended >= moment.from && ended <= moment.last()) {
                    const long long ours = now.ours - mark.ours, all = now.all - mark.all;
                    count.ours.Add(ended, ours);
                    count.threads.Add(ended, all - ours);
                    count.libraries.Add(ended, now.c - mark.c - all);
                }
                const bool counted = number >= moment.from && number <= moment.last();
                bench::g_onAllocation = counted ? TraceOnMainThread : nullptr;
                if (number > moment.last()) {
                    count.ran = true;
                    return false;
                }
                mark = Marks::Now();
                return frame(number);
            };
            return desktop::RunDesktop(window, world);
        });
    bench::g_onAllocation = nullptr;
    ResetGameStatics();
    for (const std::string& problem : run.problems)
        std::fprintf(stderr, "bench_window_alloc: %s: %s\n", moment.name.c_str(), problem.c_str());
    return count;
}

double Mean(const Tally& t, int frames) {
    return static_cast<double>(t.total) / frames;
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("DISPLAY")) {
        bench::RestartInVirtualDisplay(argc, argv, "540x960x24");
        std::fprintf(stderr, "bench_window_alloc: no display and no xvfb-run\n");
        return 1;
    }
    g_mainThread = std::this_thread::get_id();
    bench::ReadTraceRequest();
    std::printf("%-14s %7s %12s %6s %5s   %14s %7s   %14s\n", "moment", "frames", "ours/frame", "worst",
                "goal", "libs (C)/frame", "worst", "threads/frame");
    const bool allMet = bench::CountAllocationMoments(
        "window frame", "of our allocations", [](const bench::GameMoment& moment) {
            const Count count = CountMoment(moment);
            if (!count.ran) return -1LL;
            std::printf("%-14s %7d %12.2f %6lld %5d   %14.2f %7lld   %14.2f   (our worst in frame %d)\n",
                        moment.name.c_str(), moment.frames, Mean(count.ours, moment.frames), count.ours.worst,
                        0, Mean(count.libraries, moment.frames), count.libraries.worst,
                        Mean(count.threads, moment.frames), count.ours.worstFrame);
            return count.ours.worst;
        });
    std::printf("%s\n",
                allMet ? "goal met: none of our allocations in a steady window frame" : "goal not met");
    return 0;
}
