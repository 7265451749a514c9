#include <gtest/gtest.h>

#include "support/WorldFixture.h"

namespace engine {
namespace {

enum class Step { Fixed, Input, Advance };

// Counts the steps it takes part in.
class Joiner : public WorldSystem {
public:
    explicit Joiner(World&) {}
    void FixedStep(float) override { ++fixedSteps; }
    void SampleInput() override { ++samples; }
    void Advance(const TimeState&) override { ++advances; }
    int fixedSteps = 0, samples = 0, advances = 0;
};

class Idle : public WorldSystem {
public:
    explicit Idle(World&) {}
};

// First uses Joiner from inside one of its own steps, as a click handler or a tween callback may.
class Maker : public WorldSystem {
public:
    explicit Maker(World& world) : world_(world) {}
    void FixedStep(float) override { Make(Step::Fixed); }
    void SampleInput() override { Make(Step::Input); }
    void Advance(const TimeState&) override { Make(Step::Advance); }
    Step makeIn = Step::Input;

private:
    void Make(Step step) {
        if (step == makeIn) world_.Get<Joiner>();
    }
    World& world_;
};

TEST(WorldSystemTest, SystemFirstUsedDuringAStepJoinsThatStep) {
    for (Step step : {Step::Fixed, Step::Input, Step::Advance}) {
        World world;
        world.Get<Maker>().makeIn = step;
        world.Get<Idle>();  // a system after the maker, walked after the list grew
        world.Tick(0.02);   // one fixed step, then input, then advance
        const Joiner& joiner = world.Get<Joiner>();
        EXPECT_EQ(joiner.fixedSteps, step == Step::Fixed ? 1 : 0);
        EXPECT_EQ(joiner.samples, step == Step::Advance ? 0 : 1);
        EXPECT_EQ(joiner.advances, 1);
    }
}

}  // namespace
}  // namespace engine
