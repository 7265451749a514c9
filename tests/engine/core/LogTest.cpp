// The log's switches: output off silences the sink, the level floor drops what is below it, and the
// error recorder hears every error whatever the switches say.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct LogTest : ::testing::Test {
    LogTest() {
        Log::Reset();
        Log::SetSink([this](LogLevel, std::string_view m) { sunk.emplace_back(m); });
        Log::SetErrorRecorder([this](LogLevel, std::string_view m) { recorded.emplace_back(m); });
    }
    ~LogTest() override { Log::Reset(); }
    std::vector<std::string> sunk, recorded;
};

TEST_F(LogTest, TheRecorderHearsErrorsEvenWithOutputOff) {
    Log::Warning("a warning");
    Log::Error("first error");
    Log::SetEnabled(false);
    Log::Error("second error");
    Log::Info("quiet");
    Log::SetEnabled(true);
    Log::SetMinimumLevel(LogLevel::Warning);
    Log::Info("below the floor");
    Log::Warning("at the floor");
    EXPECT_EQ(sunk, (std::vector<std::string>{"a warning", "first error", "at the floor"}));
    EXPECT_EQ(recorded, (std::vector<std::string>{"first error", "second error"}));
}

}  // namespace
}  // namespace engine
