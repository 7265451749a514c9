// A throw-away content folder for a test: write files by relative path, removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace engine::testing {

class ContentFolder {
public:
    ContentFolder() {
        std::random_device rd;
        root_ = std::filesystem::temp_directory_path() / ("runner-content-" + std::to_string(rd()));
        std::filesystem::create_directories(root_);
    }
    ~ContentFolder() { std::filesystem::remove_all(root_); }
    ContentFolder(const ContentFolder&) = delete;
    ContentFolder& operator=(const ContentFolder&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        auto path = root_ / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    std::string path() const { return root_.string(); }

private:
    std::filesystem::path root_;
};

}  // namespace engine::testing
