/*
 * Sends each message through Write, which consults one process-wide state for the recorder, the
 * filters and the sink. The setters change that state in place, so they affect the next message.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

struct LogState {
    bool enabled = true;
    LogLevel minimum = LogLevel::Debug;
    Log::Sink sink;
    Log::Sink recorder;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

const char* ToString(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& s = State();
    // Stands before the filters, so neither the switch nor the minimum level can hold an error
    // back from the recorder.
    if (level == LogLevel::Error && s.recorder) s.recorder(level, message);
    if (!s.enabled || level < s.minimum) return;
    if (s.sink) {
        s.sink(level, message);
        return;
    }
    // A string_view need not end in NUL, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", ToString(level), static_cast<int>(message.size()), message.data());
}

void Log::SetEnabled(bool enabled) {
    State().enabled = enabled;
}
bool Log::IsEnabled() {
    return State().enabled;
}
void Log::SetMinimumLevel(LogLevel level) {
    State().minimum = level;
}
void Log::SetSink(Sink sink) {
    State().sink = std::move(sink);
}
void Log::SetErrorRecorder(Sink recorder) {
    State().recorder = std::move(recorder);
}
void Log::Reset() {
    // Assigning a fresh state restores all defaults together and drops both callbacks.
    State() = LogState{};
}

}  // namespace engine
