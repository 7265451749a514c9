// The headless runner's game clock and back button on the game's own content: --clock starts the clock
// the stored time stamps are read from, the frames move it, a script's clock command moves it on; back
// closes the popup in front and leaves the game state's own screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/session/HeadlessFixture.h"
#include "app/session/Script.h"
#include "engine/core/Clock.h"
#include "engine/prefs/PlayerPrefs.h"

namespace session {
namespace {

class ClockAndBackRun : public HeadlessRun {
protected:
    std::vector<Json> Written(const std::string& key) const {
        std::vector<Json> out;
        for (const Json& e : OfType(Events(), "prefs"))
            if (e["key"] == key) out.push_back(e);
        return out;
    }
    // "shown 1290" for each screen event of that screen, in order.
    std::vector<std::string> Screen(const std::string& name) const {
        std::vector<std::string> out;
        for (const Json& e : OfType(Events(), "screen"))
            if (e["name"] == name) out.push_back((e["shown"] ? "shown " : "hidden ") + e["frame"].dump());
        return out;
    }
};

// The first lobby offers the gift; its video plays 15 s and the taken gift stamps the clock's time.
TEST_F(ClockAndBackRun, TheGiftIsStampedWithTheClockThatStartedAtTheGivenTimeAndMovedOn) {
    // Ten seconds before midnight: the stamp comes on the next day.
    const engine::DateTime start(2001, 3, 7, 23, 59, 50);
    const struct {
        const char* moves;
        engine::TimeSpan by;
    } cases[] = {{"", engine::TimeSpan()},
                 {"0.5 clock +1d\n", engine::TimeSpan::FromDays(1)},
                 {"0.5 clock +8h\n3 clock +30m\n", engine::TimeSpan::FromMinutes(8 * 60 + 30)}};
    for (const auto& c : cases) {
        Options options = OptionsFor(19, std::string("2 click UiMainLobby.btnGift\n") + c.moves);
        options.clock = start;
        std::filesystem::remove_all(options.dataDir);
        game::testing::FreshGameStatics fresh;
        const RunResult result = session::Run(options);
        ASSERT_EQ(result.status, kRunDone) << (result.problems.empty() ? "" : result.problems[0]);
        const std::vector<Json> stamps = Written("TimeLoginOpenGift");
        ASSERT_EQ(stamps.size(), 1u) << c.moves;
        // In frame k the clock has run k - 1 frames of 1/60 s, in whole seconds.
        const int frame = stamps[0]["frame"].get<int>();
        EXPECT_GT(frame, 16 * 60) << "after the video";
        EXPECT_EQ(stamps[0]["value"], (start + c.by).AddSeconds((frame - 1) / 60).ToString()) << c.moves;
        EXPECT_NE(engine::Clock::Now().Year(), 2001) << "the run puts the machine's clock back";
    }
}

TEST_F(ClockAndBackRun, BackClosesThePopupInFrontAndLeavesTheGameStatesScreens) {
    // One win short of the first end-of-level reward: this win offers it 1 s after the win screen.
    engine::PlayerPrefs::Open(folder.path() + "/data");
    engine::PlayerPrefs::SetInt("ProcessReceiveEndGame", 1);
    engine::PlayerPrefs::Close();
    const RunResult result = RunFor(23,
                                    "0.5 back                      # the lobby stays\n"
                                    "1 click UiMainLobby.btnHide\n"
                                    "5.4 key left\n"
                                    "10 key right\n"
                                    "21.5 back                     # the reward popup closes\n"
                                    "22 back                       # the win screen stays\n");
    ASSERT_EQ(result.status, kRunDone) << (result.problems.empty() ? "" : result.problems[0]);
    EXPECT_EQ(Screen("UiMainLobby"), (std::vector<std::string>{"shown 2", "hidden 60"}));
    const std::vector<std::string> popup = Screen("PopupRewardEndGame");
    ASSERT_EQ(popup.size(), 2u);
    EXPECT_EQ(popup[1], "hidden " + std::to_string(FrameAt(21.5)));
    const std::vector<std::string> win = Screen("UiWin");
    ASSERT_EQ(win.size(), 1u) << "shown, and not closed by the back button";
    const auto frameOf = [](const std::string& event) { return std::stoi(event.substr(event.find(' '))); };
    EXPECT_LT(frameOf(win[0]), frameOf(popup[0])) << "the popup came over the win screen";
    EXPECT_EQ(States(Events()), (std::vector<std::string>{"LOBBY", "IN_GAME", "END_GAME"}));
}

}  // namespace
}  // namespace session
