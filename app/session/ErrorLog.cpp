#include "app/session/ErrorLog.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "engine/core/Log.h"

namespace session {

namespace {

// Moves a log with something in it to <file>.1, replacing the one there; an empty log (a run without
// errors) is simply started over, so the last run that went wrong stays readable.
void KeepPrevious(const std::filesystem::path& file) {
    std::error_code error;
    if (std::filesystem::file_size(file, error) == 0 || error) return;
    const std::filesystem::path previous = PreviousLogFile(file);
    std::filesystem::rename(file, previous, error);
    if (error) {
        std::fprintf(stderr, "runner: cannot keep the previous log as %s: %s\n", previous.string().c_str(),
                     error.message().c_str());
    }
}

}  // namespace

std::filesystem::path PreviousLogFile(const std::filesystem::path& file) {
    return file.string() + ".1";
}

ErrorLog::ErrorLog(const std::filesystem::path& file) : shared_(std::make_shared<Shared>()) {
    KeepPrevious(file);
    shared_->file.open(file, std::ios::out | std::ios::trunc);
    if (!shared_->file) std::fprintf(stderr, "runner: cannot write the log file %s\n", file.string().c_str());
    // The sink may be called from another thread (the engine's log is not only the main thread's).
    engine::Log::SetSink([shared = shared_](engine::LogLevel level, std::string_view message) {
        const std::lock_guard lock(shared->mutex);
        std::fprintf(stderr, "[%s] %.*s\n", engine::ToString(level), static_cast<int>(message.size()),
                     message.data());
    });
    engine::Log::SetErrorRecorder([shared = shared_](engine::LogLevel level, std::string_view message) {
        const std::lock_guard lock(shared->mutex);
        if (!shared->file) return;
        shared->file << "[" << engine::ToString(level) << "] " << message << '\n';
        shared->file.flush();
    });
}

ErrorLog::~ErrorLog() {
    engine::Log::SetSink({});
    engine::Log::SetErrorRecorder({});
}

}  // namespace session
