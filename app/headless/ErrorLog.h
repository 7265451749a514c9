// The program's log: every engine log line goes to standard error as the engine's default sink writes
// it, and errors also to a file (runner.log in the data folder), replaced at each start. The game switches
// the engine's log output off when its game manager is made; from then on the engine hands nothing to any
// sink, so the file holds the errors raised until then (the content folder, the build list, the main
// scene) and any raised while the output is on again.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

namespace headless {

class ErrorLog {
public:
    // Becomes the engine's log sink; a file that cannot be opened leaves only standard error (reported
    // there). The default sink comes back when it is destroyed.
    explicit ErrorLog(const std::filesystem::path& file);
    ~ErrorLog();
    ErrorLog(const ErrorLog&) = delete;
    ErrorLog& operator=(const ErrorLog&) = delete;

private:
    struct Shared {
        std::mutex mutex;
        std::ofstream file;
    };
    std::shared_ptr<Shared> shared_;
};

}  // namespace headless
