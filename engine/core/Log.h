// The engine's log: levelled messages to one replaceable sink. The game switches output off at start-up,
// tests capture it to check the exact texts of warnings.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view message) { Write(LogLevel::Debug, message); }
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }
    static void Write(LogLevel level, std::string_view message);

    // When off, nothing reaches the sink (the shipped game's setting).
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    // Messages below this level are dropped.
    static void SetMinimumLevel(LogLevel level);
    // Replaces the sink; an empty sink restores the default (standard error).
    static void SetSink(Sink sink);
    // Errors also go to the recorder, even while output is off: a program keeps its record of what went
    // wrong while the game keeps its output quiet. Empty: none.
    static void SetErrorRecorder(Sink recorder);
    // Back to enabled, Debug level, the default sink and no recorder.
    static void Reset();
};

const char* ToString(LogLevel level);

}  // namespace engine
