// A fresh world per test, on a fixed step, with the engine's process-wide state put back first.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/EngineStatics.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace engine::testing {

// Collects log lines for a test (and keeps them out of the test output).
class LogCapture {
public:
    LogCapture() {
        Log::SetSink([this](LogLevel level, std::string_view m) {
            lines.push_back({level, std::string(m)});
        });
    }
    ~LogCapture() { Log::Reset(); }
    bool Contains(std::string_view part) const {
        for (const auto& l : lines)
            if (l.text.find(part) != std::string::npos) return true;
        return false;
    }
    struct Line {
        LogLevel level;
        std::string text;
    };
    std::vector<Line> lines;
};

// Puts the engine's process-wide state back before anything of the test is built.
struct FreshStatics {
    FreshStatics() { ResetEngineStatics(); }
};

class WorldTest : public ::testing::Test {
protected:
    explicit WorldTest(std::string contentRoot = {}) : world(std::move(contentRoot)) {}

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
