// The real program on the real content in a virtual X display (xvfb-run with Mesa's software renderer),
// each test in a folder of its own, and the screenshots it writes read back as RGB pixels.
#pragma once

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace desktop::testing {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // rows from the top
    size_t Colours() const {
        std::set<int> colours;
        for (size_t i = 0; i + 2 < rgb.size(); i += 21)
            colours.insert(rgb[i] << 16 | rgb[i + 1] << 8 | rgb[i + 2]);
        return colours.size();
    }
    // The share of pixels that differ by more than a little from another picture of the same size.
    double ChangedShare(const Picture& other) const {
        size_t changed = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3)
            if (std::abs(rgb[i] - other.rgb[i]) + std::abs(rgb[i + 1] - other.rgb[i + 1]) +
                    std::abs(rgb[i + 2] - other.rgb[i + 2]) >
                24)
                ++changed;
        return static_cast<double>(changed) / static_cast<double>(rgb.size() / 3);
    }
};

// An empty picture when the file is no image.
inline Picture LoadPicture(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (!pixels) return p;
    p.rgb.assign(pixels, pixels + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
    stbi_image_free(pixels);
    return p;
}

class ProgramFixture : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "xvfb-run is not installed";
        folder = std::filesystem::temp_directory_path() / ("runner-desktop-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    // Runs the program for `seconds` with a screenshot `name` in the folder; its exit status.
    int Run(double seconds, const std::string& extra = {}, const std::string& name = "shot.png") {
        // Leak checking stays off in the child: the GL driver and D-Bus are unloaded at exit and leave
        // one-time allocations without stacks. Our code's leaks are checked by the other tests.
        // Tests run side by side, and two `xvfb-run -a` that start at once can pick the same display
        // and fail (exit 5 or 1); each test process starts its search at a display of its own.
        const std::string command = "xvfb-run -a -n " + std::to_string(100 + getpid() % 20000) +
                                    " -s '-screen 0 540x960x24' env LIBGL_ALWAYS_SOFTWARE=1 "
                                    "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" RUNNER_PROGRAM
                                    "' --data-dir '" +
                                    (folder / "data").string() + "' --online --seconds " +
                                    std::to_string(seconds) + " --screenshot '" + (folder / name).string() +
                                    "' " + extra + " > '" + (folder / "log.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path shot() const { return folder / "shot.png"; }

    std::filesystem::path folder;
};

}  // namespace desktop::testing
