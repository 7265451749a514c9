/*
 * Checks that a message below the minimum level, or one sent while logging is switched off, never
 * reaches the sink, which collects messages in a local vector.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(Log, SwitchedOffAndBelowMinimumReachNothing) {
    std::vector<std::string> seen;
    Log::SetSink([&](LogLevel, std::string_view m) { seen.emplace_back(m); });
    Log::SetMinimumLevel(LogLevel::Warning);
    Log::Info("dropped");
    Log::Warning("kept");
    Log::SetEnabled(false);
    Log::Error("silent");
    Log::Reset();
    EXPECT_EQ(seen, std::vector<std::string>{"kept"});
}

}  // namespace
}  // namespace engine
