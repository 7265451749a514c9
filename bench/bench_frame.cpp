// Cost of the frame loop's Update dispatch: a world of 10,000 components that each override Update, ticked
// at 60 frames per second. Prints the time per dispatched Update and the heap allocations per frame.
#include <cstdio>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/Samples.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace {

constexpr int kComponents = 10000;
constexpr int kFrames = 2000;

class Spinner : public engine::Component {
public:
    void Update() override { angle += 1.0f; }
    float angle = 0;
};

// Idle components cost nothing per frame: a world of these measures the frame without dispatch.
class Idle : public engine::Component {};

template <class T>
double NanosecondsPerFrame(long long& allocationsPerFrame) {
    engine::World world;
    for (int i = 0; i < kComponents; ++i)
        world.CreateGameObject("o")->AddComponent<T>();
    for (int i = 0; i < 10; ++i)
        world.Tick(1.0 / 60);  // Start runs, buffers settle
    long long allocations = 0;
    const std::vector<double> samples = bench::TimeEach(kFrames, bench::kNano, [&](int) {
        const long long before = bench::Allocations();
        world.Tick(1.0 / 60);
        allocations += bench::Allocations() - before;
    });
    allocationsPerFrame = allocations / kFrames;
    return bench::Summarise(samples).median;
}

}  // namespace

int main() {
    engine::Log::SetEnabled(false);
    long long updatingAllocations = 0, idleAllocations = 0;
    const double updating = NanosecondsPerFrame<Spinner>(updatingAllocations);
    const double idle = NanosecondsPerFrame<Idle>(idleAllocations);
    std::printf(
        "frame with %d updating components: median %.1f us (%.2f ns per Update dispatch, goal <= 5)\n",
        kComponents, updating / 1000, updating / kComponents);
    std::printf("frame with %d idle components:     median %.1f us (the frame without dispatch)\n",
                kComponents, idle / 1000);
    std::printf("heap allocations per steady frame: %lld updating, %lld idle (goal 0)\n", updatingAllocations,
                idleAllocations);
    return 0;
}
