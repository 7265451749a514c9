#include "app/headless/ErrorLog.h"

#include <cstdio>
#include <string>

#include "engine/core/Log.h"

namespace headless {

ErrorLog::ErrorLog(const std::filesystem::path& file) : shared_(std::make_shared<Shared>()) {
    shared_->file.open(file, std::ios::out | std::ios::trunc);
    if (!shared_->file) std::fprintf(stderr, "runner: cannot write the log file %s\n", file.string().c_str());
    // The sink may be called from another thread (the engine's log is not only the main thread's).
    engine::Log::SetSink([shared = shared_](engine::LogLevel level, std::string_view message) {
        const std::lock_guard lock(shared->mutex);
        std::fprintf(stderr, "[%s] %.*s\n", engine::ToString(level), static_cast<int>(message.size()),
                     message.data());
        if (level >= engine::LogLevel::Error && shared->file) {
            shared->file << "[" << engine::ToString(level) << "] " << message << '\n';
            shared->file.flush();
        }
    });
}

ErrorLog::~ErrorLog() {
    engine::Log::SetSink({});
}

}  // namespace headless
