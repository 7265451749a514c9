// The program's log: every engine log line goes to standard error as the engine's default sink writes
// it, and errors also to a file (runner.log in the data folder). At each start a log that holds errors
// becomes runner.log.1, so the run that went wrong can still be read after the next one. The game switches
// the engine's log output off when its game manager is made, which quiets standard error; the file still
// gets every error, through the engine's error recorder.
#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>

namespace session {

// Where the log of an earlier run is kept: <file>.1.
std::filesystem::path PreviousLogFile(const std::filesystem::path& file);

class ErrorLog {
public:
    // Keeps a non-empty earlier log as PreviousLogFile(file) (replacing the one there), starts file
    // afresh and becomes the engine's log sink and error recorder; a file that cannot be opened leaves
    // only standard error (reported there). The default sink comes back when it is destroyed.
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

}  // namespace session
