// Collects the log lines of a test (and keeps them out of the test output); the log is put back after.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace engine::testing {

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

}  // namespace engine::testing
