// The real program on the real content in a virtual X display (xvfb-run with Mesa's software renderer):
// it runs a few seconds script-less, writes its last frame, and that frame shows a scene, not one colour.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace desktop {
namespace {

bool HaveXvfbRun() {
    return std::system("command -v xvfb-run >/dev/null 2>&1") == 0;
}

class ScreenshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!HaveXvfbRun()) GTEST_SKIP() << "xvfb-run is not installed";
        folder = std::filesystem::temp_directory_path() / ("runner-desktop-" + std::to_string(getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    void TearDown() override {
        if (!folder.empty()) std::filesystem::remove_all(folder);
    }

    // Runs the program for `seconds` with a screenshot; its exit status.
    int Run(double seconds, const std::string& extra = {}) {
        // Leak checking stays off in the child: the GL driver and D-Bus are unloaded at exit and leave
        // one-time allocations without stacks. Our code's leaks are checked by the other tests.
        const std::string command =
            "xvfb-run -a -s '-screen 0 540x960x24' env LIBGL_ALWAYS_SOFTWARE=1 "
            "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" RUNNER_PROGRAM "' --data-dir '" +
            (folder / "data").string() + "' --seconds " + std::to_string(seconds) + " --screenshot '" +
            shot().string() + "' " + extra + " > '" + (folder / "log.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::filesystem::path shot() const { return folder / "shot.png"; }

    std::filesystem::path folder;
};

TEST_F(ScreenshotTest, AFewSecondsOfTheGameShowASceneInThePortraitWindow) {
    ASSERT_EQ(Run(3), 0) << "see " << (folder / "log.txt");
    int w = 0, h = 0, channels = 0;
    unsigned char* pixels = stbi_load(shot().c_str(), &w, &h, &channels, 3);
    ASSERT_NE(pixels, nullptr) << "no PNG at " << shot();
    EXPECT_EQ(w, 540);
    EXPECT_EQ(h, 960);
    std::set<int> colours;
    for (int i = 0; i < w * h; i += 7)
        colours.insert(pixels[i * 3] << 16 | pixels[i * 3 + 1] << 8 | pixels[i * 3 + 2]);
    // The sky above and the track below differ.
    const auto at = [&](int x, int y) {
        const unsigned char* p =
            pixels + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 3;
        return p[0] << 16 | p[1] << 8 | p[2];
    };
    const int sky = at(w / 2, 10), ground = at(w / 2, h - 10);
    stbi_image_free(pixels);
    EXPECT_GT(colours.size(), 50u) << "the screenshot is nearly blank";
    EXPECT_NE(sky, ground);
}

TEST_F(ScreenshotTest, AnUnwritableScreenshotIsAnError) {
    std::filesystem::create_directories(folder / "shot.png");  // a folder where the file should go
    EXPECT_EQ(Run(0.2), 2);
}

}  // namespace
}  // namespace desktop
