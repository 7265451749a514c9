// Cost of advancing running tweens and timers: worlds of 1,000 float tweens (with OnUpdate), 1,000 move
// tweens on transforms and 1,000 interval timers, all looping for ever, ticked at 60 frames per second.
// Prints the frame times (median and mean, less the empty world's) per tween or timer and the heap
// allocations over all the steady frames.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/Samples.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "engine/timer/Timers.h"
#include "engine/tween/Tweens.h"

namespace {

constexpr int kCount = 1000;
constexpr int kFrames = 2000;

struct Figures {
    double medianFrameNs;
    double meanFrameNs;
    long long allocations;  // over all measured frames
};

// Ticks a world filled by `fill` and measures its steady frames.
Figures Measure(const std::function<void(engine::World&)>& fill) {
    engine::World world;
    fill(world);
    for (int i = 0; i < 10; ++i)
        world.Tick(1.0 / 60);  // every tween started, buffers settled
    long long allocations = 0;
    const bench::Summary frames = bench::Summarise(bench::TimeEach(kFrames, bench::kNano, [&](int) {
        const long long before = bench::Allocations();
        world.Tick(1.0 / 60);
        allocations += bench::Allocations() - before;
    }));
    return {frames.median, frames.mean, allocations};
}

}  // namespace

int main() {
    engine::Log::SetEnabled(false);
    std::vector<float> values(kCount);
    long long updates = 0, ticks = 0;

    const Figures empty = Measure([](engine::World&) {});
    const Figures floats = Measure([&](engine::World&) {
        for (float& v : values)
            engine::Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.5f)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .OnUpdate([&updates] { ++updates; });
    });
    const Figures moves = Measure([](engine::World& world) {
        for (int i = 0; i < kCount; ++i)
            engine::Tweens::Move(*world.CreateGameObject("Mover")->transform(), {0, 0, 10}, 0.5f)
                .SetLoops(-1, engine::LoopType::Restart)
                .SetEase(engine::Ease::InOutSine);
    });
    const Figures timers = Measure([&](engine::World&) {
        for (int i = 0; i < kCount; ++i)
            engine::Timers::Interval(0.05, [&ticks] { ++ticks; });
    });

    const auto print = [&](const char* what, const Figures& f) {
        std::printf("%-34s median %6.1f ns, mean %6.1f ns each; %lld allocations in %d frames\n", what,
                    (f.medianFrameNs - empty.medianFrameNs) / kCount,
                    (f.meanFrameNs - empty.meanFrameNs) / kCount, f.allocations, kFrames);
    };
    std::printf("empty world frame: median %.2f us\n", empty.medianFrameNs / 1000);
    print("1000 float tweens with OnUpdate:", floats);
    print("1000 move tweens on transforms:", moves);
    print("1000 interval timers (0.05 s):", timers);
    std::printf("(callbacks run: %lld tween updates, %lld timer ticks; allocation goal 0)\n", updates, ticks);
    return 0;
}
