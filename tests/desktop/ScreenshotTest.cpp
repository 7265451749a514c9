// The real program on the real content in a virtual X display (xvfb-run with Mesa's software renderer):
// it runs a few seconds script-less, writes its last frame, and that frame shows a scene, not one colour;
// and a scripted first level gives screenshots of the lobby, the run and the win screen.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>
#include <vector>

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
    int Run(double seconds, const std::string& extra = {}, const std::string& name = "shot.png") {
        // Leak checking stays off in the child: the GL driver and D-Bus are unloaded at exit and leave
        // one-time allocations without stacks. Our code's leaks are checked by the other tests.
        const std::string command =
            "xvfb-run -a -s '-screen 0 540x960x24' env LIBGL_ALWAYS_SOFTWARE=1 "
            "SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 '" RUNNER_PROGRAM "' --data-dir '" +
            (folder / "data").string() + "' --online --seconds " + std::to_string(seconds) +
            " --screenshot '" + (folder / name).string() + "' " + extra + " > '" +
            (folder / "log.txt").string() + "' 2>&1";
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

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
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

Picture Load(const std::filesystem::path& file) {
    Picture p;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.c_str(), &p.width, &p.height, &channels, 3);
    if (!pixels) return p;
    p.rgb.assign(pixels, pixels + static_cast<size_t>(p.width) * static_cast<size_t>(p.height) * 3);
    stbi_image_free(pixels);
    return p;
}

// The first level as a player plays it: the lobby, play, round the wall and the spikes, the win screen.
// A scripted run plays in fixed frames, so each screenshot run sees the same game up to its moment.
TEST_F(ScreenshotTest, TheFirstLevelShowsTheLobbyTheRunAndTheWinScreen) {
    const std::filesystem::path script = folder / "level1.script";
    std::ofstream(script) << "1.5 click UiMainLobby.btnHide\n"
                             "5.9 key left\n"
                             "10.5 key right\n";
    const std::string extra = "--script '" + script.string() + "'";
    struct Moment {
        const char* name;
        double seconds;
    };
    const Moment moments[] = {{"lobby.png", 1.2}, {"run.png", 4}, {"run-later.png", 4.5}, {"win.png", 22}};
    for (const Moment& m : moments) {
        std::filesystem::remove_all(folder / "data");
        ASSERT_EQ(Run(m.seconds, extra, m.name), 0) << m.name << ": see " << (folder / "log.txt");
    }
    const Picture lobby = Load(folder / "lobby.png"), run = Load(folder / "run.png"),
                  later = Load(folder / "run-later.png"), win = Load(folder / "win.png");
    for (const Picture* p : {&lobby, &run, &later, &win}) {
        ASSERT_EQ(p->width, 540);
        ASSERT_EQ(p->height, 960);
        EXPECT_GT(p->Colours(), 50u) << "a screenshot is nearly blank";
    }
    EXPECT_GT(run.ChangedShare(later), 0.02) << "the run's frames do not change";
    EXPECT_GT(lobby.ChangedShare(run), 0.05) << "the lobby's screen is the same as the run's";
    EXPECT_GT(win.ChangedShare(run), 0.05) << "the win screen is the same as the run";
}

// The window shows the banner as a black strip across the bottom, 84 canvas pixels high; and the
// revive video, watched 7 s in, as the ad's card over the whole screen, the game hidden behind it.
TEST_F(ScreenshotTest, TheBannerIsAStripAtTheBottomAndAFullScreenAdCoversTheGame) {
    const std::filesystem::path script = folder / "revive.script";
    std::ofstream(script) << "1 click UiMainLobby.btnHide\n"
                             "7 key left\n"
                             "13 click UiLose.btnSkipLevel\n";
    const std::string extra = "--script '" + script.string() + "'";
    ASSERT_EQ(Run(2, extra, "banner.png"), 0) << "see " << (folder / "log.txt");
    std::filesystem::remove_all(folder / "data");
    ASSERT_EQ(Run(20, extra, "ad.png"), 0) << "see " << (folder / "log.txt");
    const Picture banner = Load(folder / "banner.png"), ad = Load(folder / "ad.png");
    ASSERT_EQ(banner.height, 960);
    ASSERT_EQ(ad.height, 960);
    const auto at = [](const Picture& p, int x, int yFromTop) {
        const size_t i =
            (static_cast<size_t>(yFromTop) * static_cast<size_t>(p.width) + static_cast<size_t>(x)) * 3;
        return p.rgb[i] << 16 | p.rgb[i + 1] << 8 | p.rgb[i + 2];
    };
    for (int y : {960 - 2, 960 - 40, 960 - 82})
        EXPECT_EQ(at(banner, 4, y), 0) << "the strip at " << y;
    EXPECT_NE(at(banner, 4, 960 - 90), 0) << "the strip is 84 pixels high";
    const int backdrop = 0x12141f;  // the ad's screen colour, (0.07, 0.08, 0.12)
    for (const auto& [x, y] : {std::pair{4, 4}, {535, 955}, {4, 955}, {270, 100}})
        EXPECT_EQ(at(ad, x, y), backdrop) << x << "," << y;
    EXPECT_NE(at(ad, 270, 480), backdrop) << "the card in the middle";
    EXPECT_GT(ad.ChangedShare(banner), 0.5) << "the game shows through the ad";
}

TEST_F(ScreenshotTest, AnUnwritableScreenshotIsAnError) {
    std::filesystem::create_directories(folder / "shot.png");  // a folder where the file should go
    EXPECT_EQ(Run(0.2), 2);
}

}  // namespace
}  // namespace desktop
