// A player's whole road through the headless runner on the game's own content, read back from the event
// log: a win taken as coins that comes back to the lobby on the next level; a loss, a revive by a watched
// video and a win; a loss and a retry that reloads the same level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/session/HeadlessFixture.h"

namespace session {
namespace {

class PlayerRoads : public HeadlessRun {
protected:
    RunResult Play(double seconds, const std::string& script) {
        RunResult result = RunFor(seconds, script);
        events = Events();
        return result;
    }
    std::vector<Json> OfType(const std::string& type) const { return HeadlessRun::OfType(events, type); }
    // The screen events of one screen, as "shown"/"hidden" in order.
    std::vector<std::string> Screen(const std::string& name) const {
        std::vector<std::string> out;
        for (const Json& e : OfType("screen"))
            if (e["name"] == name) out.push_back(e["shown"] ? "shown" : "hidden");
        return out;
    }
    std::vector<int> SceneLoads() const {
        std::vector<int> out;
        for (const Json& e : OfType("scene"))
            if (e["op"] == "loaded") out.push_back(e["index"].get<int>());
        return out;
    }
    int LastStored(const std::string& key) const {
        int value = -1;
        for (const Json& e : OfType("prefs"))
            if (e["key"] == key) value = e["value"].get<int>();
        return value;
    }
    bool HasAd(const std::string& format, const std::string& op, const std::string& placement) const {
        return Ad(format, op, placement) != nullptr;
    }
    const Json* Ad(const std::string& format, const std::string& op, const std::string& placement) const {
        for (const Json& e : events)
            if (e["type"] == "ad" && e["format"] == format && e["op"] == op && e["placement"] == placement)
                return &e;
        return nullptr;
    }

    std::vector<Json> events;
};

// Level 1's way round: play at 1 s, left round the wall, right before the spikes; the finish at about
// 18 s and the win screen 1.5 s later.
constexpr const char* kWinLevel1 =
    "1 click UiMainLobby.btnHide\n"
    "5.4 key left\n"
    "10 key right\n";

TEST_F(PlayerRoads, AWinTakenAsCoinsComesBackToTheLobbyOnTheNextLevel) {
    // The next level loads behind the five seconds of the interstitial.
    const RunResult result = Play(32, std::string(kWinLevel1) + "21 click UiWin.btnCollectGold\n");
    ASSERT_EQ(result.status, kRunDone) << (result.problems.empty() ? "" : result.problems[0]);
    EXPECT_EQ(States(events), (std::vector<std::string>{"LOBBY", "IN_GAME", "END_GAME", "LOBBY"}));
    EXPECT_EQ(Screen("UiWin"), (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_EQ(SceneLoads(), (std::vector<int>{0, 4, 5})) << "the next level's scene";
    EXPECT_EQ(LastStored("GOLD"), 13 + 100) << "the level's coins and the 100 of the win screen";
    EXPECT_EQ(result.summary.level, 2);
    EXPECT_TRUE(HasAd("interstitial", "show", "end_game_win")) << "the plain coins pass the interstitial";
}

TEST_F(PlayerRoads, ALossARevivedByAWatchedVideoAndAWin) {
    // Left into the spikes at z 100 (about 11 s); the lose screen half a second later; the revive video
    // (15 s) is watched to its end, then the runner goes on, protected, to the finish.
    const RunResult result = Play(50,
                                  "1 click UiMainLobby.btnHide\n"
                                  "7 key left\n"
                                  "13 click UiLose.btnSkipLevel\n");
    ASSERT_EQ(result.status, kRunDone) << (result.problems.empty() ? "" : result.problems[0]);
    EXPECT_EQ(States(events),
              (std::vector<std::string>{"LOBBY", "IN_GAME", "END_GAME", "REVIVE", "IN_GAME", "END_GAME"}));
    const std::vector<Json> runner = OfType("runner");
    ASSERT_EQ(runner.size(), 3u);
    EXPECT_EQ(runner[0]["event"], "death");
    EXPECT_EQ(runner[0]["reason"], "spike");
    EXPECT_EQ(runner[1]["event"], "revive");
    EXPECT_EQ(runner[2]["event"], "finish");
    // The game stood still behind the video, whose events came as it played.
    const Json* shown = Ad("rewarded", "show", "video_reward_revive");
    const Json* rewarded = Ad("rewarded", "reward", "video_reward_revive");
    ASSERT_TRUE(shown && rewarded);
    EXPECT_EQ((*rewarded)["frame"].get<int>() - (*shown)["frame"].get<int>(), 15 * 60);
    EXPECT_EQ((*rewarded)["t"], (*shown)["t"]);
    EXPECT_EQ(Screen("UiLose"), (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_EQ(Screen("UiWin"), (std::vector<std::string>{"shown"}));
    EXPECT_EQ(result.summary.lastResult, "win");
    EXPECT_EQ(LastStored("DataMaxLevelReached"), 2);
}

TEST_F(PlayerRoads, ALossAndARetryReloadTheSameLevel) {
    const RunResult result = Play(22,  // the interstitial of the retry takes five seconds
                                  "1 click UiMainLobby.btnHide\n"
                                  "7 key left\n"
                                  "13 click UiLose.btnRetry\n");
    ASSERT_EQ(result.status, kRunDone) << (result.problems.empty() ? "" : result.problems[0]);
    EXPECT_EQ(States(events), (std::vector<std::string>{"LOBBY", "IN_GAME", "END_GAME", "LOBBY"}));
    EXPECT_EQ(SceneLoads(), (std::vector<int>{0, 4, 4})) << "the same level again";
    EXPECT_EQ(Screen("UiLose"), (std::vector<std::string>{"shown", "hidden"}));
    EXPECT_TRUE(HasAd("interstitial", "show", "end_game_lose"));
    EXPECT_EQ(result.summary.level, 1);
    EXPECT_EQ(result.summary.lastResult, "lose");
}

// PLAY tapped under the interstitial of the retry does nothing; once the ad's close button shows it
// closes the ad, the level reloads behind it, and PLAY then plays.
TEST_F(PlayerRoads, AnInterstitialTakesThePlayTillItIsClosed) {
    const RunResult result = Play(20,
                                  "1 click UiMainLobby.btnHide\n"
                                  "7 key left\n"
                                  "13 click UiLose.btnRetry\n"
                                  "14 click UiMainLobby.btnHide\n"
                                  "16 click Ad.close\n"
                                  "17 click UiMainLobby.btnHide\n");
    EXPECT_EQ(result.status, kRunScriptFailed);
    EXPECT_EQ(
        result.problems,
        (std::vector<std::string>{"script line 4 (frame 840): click UiMainLobby.btnHide: a full-screen ad is "
                                  "on the screen and takes the input (Ad.close closes it once its close "
                                  "button shows)"}));
    EXPECT_EQ(States(events), (std::vector<std::string>{"LOBBY", "IN_GAME", "END_GAME", "LOBBY", "IN_GAME"}));
    const Json* shown = Ad("interstitial", "show", "end_game_lose");
    const Json* hidden = Ad("interstitial", "hidden", "end_game_lose");
    ASSERT_TRUE(shown && hidden);
    EXPECT_EQ((*hidden)["frame"], 16 * 60) << "closed at once";
    EXPECT_EQ((*hidden)["t"], (*shown)["t"]);
    EXPECT_EQ(SceneLoads(), (std::vector<int>{0, 4, 4}));
    EXPECT_GT(OfType("scene").back()["frame"].get<int>(), 16 * 60) << "the reload waited behind the ad";
}

}  // namespace
}  // namespace session
