// A new empty folder under the system's temporary one, removed with all it holds: where a run on a fresh
// install keeps its data, and where a tool writes the scripts it plays.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace session {

class TemporaryFolder {
public:
    // No path when none could be made; `prefix` starts the folder's name.
    explicit TemporaryFolder(const std::string& prefix = "runner-level") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TemporaryFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace session
