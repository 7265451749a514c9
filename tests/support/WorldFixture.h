// A fresh world per test, on a fixed step, with the engine's process-wide state put back first.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/EngineStatics.h"
#include "engine/scene/World.h"
#include "support/LogCapture.h"

namespace engine::testing {

// Puts the process-wide state back before anything of the test is built: the engine's, or all that
// `reset` puts back (which must include the engine's).
struct FreshStatics {
    explicit FreshStatics(void (*reset)() = &ResetEngineStatics) { reset(); }
};

class WorldTest : public ::testing::Test {
protected:
    explicit WorldTest(std::string contentRoot = {})
        : WorldTest(std::move(contentRoot), &ResetEngineStatics) {}
    // For fixtures of a higher layer, whose statics `resetStatics` puts back with the engine's.
    WorldTest(std::string contentRoot, void (*resetStatics)())
        : fresh(resetStatics), world(std::move(contentRoot)) {}

    // Runs frames of a fixed real-time step.
    void Frames(int count, double dt = 1.0 / 60.0) {
        for (int i = 0; i < count; ++i)
            world.Tick(dt);
    }

    FreshStatics fresh;
    LogCapture log;
    World world;
};

}  // namespace engine::testing
