// The settings popup and the rate prompt through the headless runner on the game's own content, read back
// from the event log.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/session/HeadlessFixture.h"

namespace session {
namespace {

class SettingsRun : public HeadlessRun {
protected:
    RunResult Play(double seconds, const std::string& script,
                   std::map<std::string, std::string, std::less<>> remote = {}) {
        game::testing::FreshGameStatics fresh;
        Options options = OptionsFor(seconds, script);
        options.remote = std::move(remote);
        RunResult result = session::Run(options);
        events = Events();
        return result;
    }
    // The events of one screen, in order.
    std::vector<Json> Screen(const std::string& name) const {
        std::vector<Json> out;
        for (const Json& e : OfType(events, "screen"))
            if (e["name"] == name) out.push_back(e);
        return out;
    }

    std::vector<Json> events;
};

// Level 1 won with three seconds in the settings on the way: the top bar's button stops the game's time
// (the run and its clock stand still) and the close button lets it go on, so the route and the finish
// come three seconds later than without the pause. A music tap in between is logged as applied.
TEST_F(SettingsRun, OpeningSettingsStopsTheRunnerAndClosingResumesIt) {
    const RunResult result = Play(28,
                                  "1 click UiMainLobby.btnHide\n"
                                  "3 click UiTop.btnSetting\n"
                                  "4 click UISetting.btnMusic\n"
                                  "6 click UI/Setting/Panel/Close\n"
                                  "8.4 key left\n"
                                  "13 key right\n");
    ASSERT_EQ(result.status, kRunDone) << (result.problems.empty() ? "" : result.problems[0]);
    const std::vector<Json> shown = Screen("UISetting");
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown[0]["shown"]);
    EXPECT_FALSE(shown[1]["shown"]);
    EXPECT_EQ(shown[1]["frame"].get<int>() - shown[0]["frame"].get<int>(), 3 * 60);
    EXPECT_NEAR(shown[1]["t"].get<double>(), shown[0]["t"].get<double>(), 1.0 / 60)
        << "game time stood still";

    const std::vector<Json> settings = OfType(events, "settings");
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0]["music"], false);
    EXPECT_EQ(settings[0]["sound"], true);

    const std::vector<Json> runner = OfType(events, "runner");
    ASSERT_EQ(runner.size(), 1u);
    EXPECT_EQ(runner[0]["event"], "finish") << "the route three seconds late still wins";
    // Every frame but the three seconds of the pause moved the game's time on.
    EXPECT_NEAR(runner[0]["frame"].get<int>() - runner[0]["t"].get<double>() * 60, 3 * 60, 1);
    EXPECT_EQ(result.summary.lastResult, "win");
}

// Level 1 won past "config_show_rate_game" 1: the prompt opens half a second after the win screen, and
// five stars confirmed open the store page and close it. The turn is stored, so it is taken once.
TEST_F(SettingsRun, AWinPastTheRateLevelOpensThePromptAndFiveStarsOpenTheStore) {
    const RunResult result = Play(24,
                                  "1 click UiMainLobby.btnHide\n"
                                  "5.4 key left\n"
                                  "10 key right\n"
                                  "21 click PopupRateGame.listBtnStar[4]\n"
                                  "22 click PopupRateGame.btnConfirm\n",
                                  {{"config_show_rate_game", "1"}});
    ASSERT_EQ(result.status, kRunDone) << (result.problems.empty() ? "" : result.problems[0]);
    const std::vector<Json> win = Screen("UiWin");
    const std::vector<Json> prompt = Screen("PopupRateGame");
    ASSERT_FALSE(win.empty());
    ASSERT_EQ(prompt.size(), 2u);
    EXPECT_TRUE(prompt[0]["shown"]);
    EXPECT_EQ(prompt[0]["frame"].get<int>() - win[0]["frame"].get<int>(), 30) << "0.5 s after the win screen";
    EXPECT_FALSE(prompt[1]["shown"]);
    EXPECT_EQ(prompt[1]["frame"], 22 * 60);

    const std::vector<Json> links = OfType(events, "link");
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links[0]["url"], "market://details?id=com.zorvik.threelanerunner");
    EXPECT_EQ(links[0]["opened"], true);
    bool stored = false;
    for (const Json& e : OfType(events, "prefs"))
        stored = stored || (e["key"] == "showRate" && e["value"] == 1);
    EXPECT_TRUE(stored);
}

}  // namespace
}  // namespace session
