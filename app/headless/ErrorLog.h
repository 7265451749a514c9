// The program's log: every engine log line goes to standard error as the engine's default sink writes
// it, and errors also to a file (runner.log in the data folder), replaced at each start. The game switches
// the engine's log output off when its game manager is made, which quiets standard error; the file still
// gets every error, through the engine's error recorder.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

namespace headless {

class ErrorLog {
public:
    // Becomes the engine's log sink and error recorder; a file that cannot be opened leaves only standard
    // error (reported there). The default sink comes back when it is destroyed.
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
