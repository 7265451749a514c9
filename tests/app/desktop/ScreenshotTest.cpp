// The real program on the real content in a virtual X display (xvfb-run with Mesa's software renderer):
// it runs a few seconds script-less, writes its last frame, and that frame shows a scene, not one colour;
// and a scripted first level gives screenshots of the lobby, the run and the win screen.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <utility>

#include "app/desktop/ProgramFixture.h"

namespace desktop {
namespace {

using testing::LoadPicture;
using testing::Picture;

class ScreenshotTest : public testing::ProgramFixture {};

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
    const Picture lobby = LoadPicture(folder / "lobby.png"), run = LoadPicture(folder / "run.png"),
                  later = LoadPicture(folder / "run-later.png"), win = LoadPicture(folder / "win.png");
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
    const Picture banner = LoadPicture(folder / "banner.png"), ad = LoadPicture(folder / "ad.png");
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
