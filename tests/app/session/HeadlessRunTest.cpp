// The headless runner on the game's own content, as the program runs it: a fresh install plays the first
// level to the finish with a script, a run into the spikes dies of them, and the stored level record carries
// over to the next run in the same data folder. The event log is read back as the JSON lines it is.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/session/HeadlessFixture.h"
#include "app/session/RunLoop.h"
#include "engine/audio/SoundSynth.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/runner/Playermove.h"
#include "support/ContentFolder.h"
#include "support/GameFixture.h"

namespace session {
namespace {

// Play at 1 s; the runner runs at 10 units/s from the next frame: z 44 at 5.4 s, z 90 at 10 s. Round the
// wall in the middle lane on the left, back to the middle before the spikes on the left: with arrow keys
// or with swipes.
struct Steering {
    const char* name;
    const char* script;
};

class FirstLevel : public HeadlessRun, public ::testing::WithParamInterface<Steering> {};

INSTANTIATE_TEST_SUITE_P(HeadlessRun, FirstLevel,
                         ::testing::Values(Steering{"Keys",
                                                    "1 click UiMainLobby.btnHide\n"
                                                    "5.4 key left    # round the wall\n"
                                                    "10 key right    # back before the spikes\n"},
                                           Steering{"Swipes",
                                                    "1 click UiMainLobby.btnHide\n"
                                                    "5.4 swipe left\n"
                                                    "10 swipe right\n"}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_P(FirstLevel, AFreshInstallPlaysItToTheFinish) {
    const RunResult result = RunFor(20, GetParam().script);
    ASSERT_EQ(result.status, kRunDone) << (result.problems.empty() ? "" : result.problems[0]);
    EXPECT_EQ(result.summary.frames, 20 * 60);
    EXPECT_EQ(result.summary.level, 2);
    EXPECT_EQ(result.summary.coinsPickedUp, 13) << "the five coins of the left lane too: the steering took";
    EXPECT_EQ(result.summary.lastResult, "win");
    EXPECT_THAT(
        result.summary.Line(),
        ::testing::MatchesRegex("runner: 1200 frames, level 2, coins 13 \\(13 picked up\\), last level: "
                                "win, hash [0-9a-f]{16}"));

    const std::vector<Json> events = Events();
    ASSERT_FALSE(events.empty());
    // Every line is stamped; while nothing pauses the game its time is the frames run.
    int64_t lastFrame = 0;
    for (const Json& e : events) {
        ASSERT_TRUE(e["frame"].is_number_integer() && e["t"].is_number() && e["type"].is_string()) << e;
        EXPECT_GE(e["frame"].get<int64_t>(), lastFrame) << e;
        lastFrame = e["frame"].get<int64_t>();
        EXPECT_NEAR(e["t"].get<double>(), static_cast<double>(lastFrame) / 60, 1e-5) << e;
    }
    const std::vector<Json> scenes = OfType(events, "scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(scenes[0], Json::parse(R"({"frame":1,"t":0.016667,"type":"scene","op":"loaded","index":0})"));
    EXPECT_EQ(scenes[1]["op"], "loaded");
    EXPECT_EQ(scenes[1]["index"], 4) << "the first normal level";

    EXPECT_EQ(States(events), (std::vector<std::string>{"LOBBY", "IN_GAME", "END_GAME"}));
    const std::vector<Json> states = OfType(events, "state");
    EXPECT_EQ(states[1]["frame"], 60) << "play starts in the frame of the click";

    // The lobby goes as play starts, which the analytics hear of; the win is logged as the end-game opens.
    std::vector<std::string> lobby, analytics;
    for (const Json& e : OfType(events, "screen"))
        if (e["name"] == "UiMainLobby") lobby.push_back(e["shown"].dump() + " " + e["frame"].dump());
    for (const Json& e : OfType(events, "analytics"))
        analytics.push_back(e["name"].get<std::string>() + " " + e["frame"].dump());
    EXPECT_EQ(lobby, (std::vector<std::string>{"true 2", "false 60"}));
    EXPECT_EQ(analytics,
              (std::vector<std::string>{"tap_to_play 60", "level_win_001 " + states[2]["frame"].dump()}));

    const std::vector<Json> runner = OfType(events, "runner");
    ASSERT_EQ(runner.size(), 1u) << "a finish and no death";
    EXPECT_EQ(runner[0]["event"], "finish");
    // The finish at z 170: the end-game state 1.5 s of game time later.
    EXPECT_NEAR(states[2]["t"].get<double>() - runner[0]["t"].get<double>(), 1.5, 0.02);

    // The level record moves on once the end-game state has opened.
    const auto written = [&](const char* key) {
        std::vector<Json> out;
        for (const Json& e : OfType(events, "prefs"))
            if (e["key"] == key) out.push_back(e);
        return out;
    };
    const std::vector<Json> maxReached = written("DataMaxLevelReached");
    const std::vector<Json> record = written("DataLevel");
    ASSERT_EQ(maxReached.size(), 1u);
    EXPECT_EQ(maxReached[0]["value"], 2);
    EXPECT_EQ(maxReached[0]["frame"], states[2]["frame"]);
    ASSERT_FALSE(record.empty());
    EXPECT_EQ(record.back()["frame"], states[2]["frame"]);
    EXPECT_EQ(Json::parse(record.back()["value"].get<std::string>())["level"], 2);
    // Each coin picked up is stored at once.
    EXPECT_EQ(written("GOLD").size(), 13u);

    // Stored in the data folder: the next start plays the second level.
    engine::PlayerPrefs::Open(folder.path() + "/data");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("DataMaxLevelReached", 0), 2);
    engine::PlayerPrefs::Close();
    const RunResult next = RunFor(1, "");
    EXPECT_EQ(next.status, kRunDone);
    const std::vector<Json> nextScenes = OfType(Events(), "scene");
    ASSERT_EQ(nextScenes.size(), 2u);
    EXPECT_EQ(nextScenes[1]["index"], 5);
}

TEST_F(HeadlessRun, ARunIntoTheSpikesDiesOfThem) {
    // Left once past the wall, and left it stays: into the spikes at z 100. No ad fills.
    const RunResult result =
        RunFor(14, "1 click UI/Lobby/Play\n7 key left\n", sdk::AdSettings{.fill = 0, .latency = 0.25});
    ASSERT_EQ(result.status, kRunDone) << (result.problems.empty() ? "" : result.problems[0]);
    EXPECT_EQ(result.summary.level, 1);
    EXPECT_EQ(result.summary.lastResult, "lose");

    const std::vector<Json> events = Events();
    const std::vector<Json> runner = OfType(events, "runner");
    ASSERT_EQ(runner.size(), 1u);
    EXPECT_EQ(runner[0]["event"], "death");
    EXPECT_EQ(runner[0]["reason"], "spike");
    // The runner from z 0 at 10 units/s from 1 s.
    EXPECT_NEAR(runner[0]["t"].get<double>(), 10.9, 0.2);
    EXPECT_EQ(States(events), (std::vector<std::string>{"LOBBY", "IN_GAME", "END_GAME"}));
    EXPECT_NEAR(OfType(events, "state")[2]["t"].get<double>() - runner[0]["t"].get<double>(), 0.5, 0.02);
    for (const Json& e : OfType(events, "prefs"))
        EXPECT_NE(e["key"], "DataMaxLevelReached") << "a lost level does not advance the record";
    const std::vector<Json> analytics = OfType(events, "analytics");
    ASSERT_EQ(analytics.size(), 2u);
    EXPECT_EQ(analytics[1]["name"], "level_lose_001");
    // The ad stand-in took the settings: every load of the formats the game uses fails, and is tried again.
    std::map<std::string, int> failedLoads, requestedLoads;
    for (const Json& e : OfType(events, "ad")) {
        EXPECT_TRUE(e["op"] == "load" || e["op"] == "failed") << e;
        ++(e["op"] == "load" ? requestedLoads : failedLoads)[e["format"].get<std::string>()];
    }
    EXPECT_GE(requestedLoads["interstitial"], 2);
    EXPECT_GE(failedLoads["interstitial"], 2);
    EXPECT_GE(failedLoads["rewarded"], 2);
    EXPECT_GE(failedLoads["banner"], 1);
}

TEST_F(HeadlessRun, NothingIsSynthesisedWhereNothingIsHeard) {
    // The lobby's music, the level's, its effects and the death: all started, none made.
    const int64_t before = engine::SoundSynth::renderCount();
    const RunResult result = RunFor(14, "1 click UI/Lobby/Play\n3 key up\n7 key left\n");
    ASSERT_EQ(result.status, kRunDone);
    EXPECT_EQ(result.summary.lastResult, "lose");
    EXPECT_EQ(engine::SoundSynth::renderCount(), before);
}

TEST_F(HeadlessRun, OfflineTheGameStandsStillAfterItsInternetCheck) {
    game::testing::FreshGameStatics fresh;
    Options options;
    options.contentDir = RUNNER_SOURCE_DIR "/content";
    options.dataDir = folder.path() + "/data";
    options.seconds = 10;
    options.network = engine::NetworkReachability::NotReachable;
    folder.Write("script.txt", "1 click UiMainLobby.btnHide\n");
    options.scriptFile = folder.path() + "/script.txt";
    const RunResult result = session::Run(options);
    EXPECT_EQ(result.status, kRunDone);
    // The first check, after 5 s, freezes the game short of the wall.
    EXPECT_EQ(result.summary.lastResult, "none");
    EXPECT_LT(Playermove::getz, 45);
    EXPECT_GT(Playermove::getz, 30);
}

TEST_F(HeadlessRun, BadInputStopsBeforeTheFirstFrame) {
    RunResult result = RunFor(5, "1 click UI/Lobby/Play\n2 kick left\n");
    EXPECT_EQ(result.status, kRunBadInput);
    EXPECT_EQ(result.summary.frames, 0);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(
        result.problems[0],
        folder.path() +
            "/script.txt line 2: unknown command 'kick' (key, swipe, click, back, clock, finger or quit)");
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/data")) << "nothing was touched";

    // A folder given as the script is no script at all, not an empty one.
    game::testing::FreshGameStatics freshBeforeFolder;
    Options folderScript;
    folderScript.contentDir = RUNNER_SOURCE_DIR "/content";
    folderScript.dataDir = folder.path() + "/data";
    folderScript.scriptFile = folder.path();
    result = session::Run(folderScript);
    EXPECT_EQ(result.status, kRunBadInput);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0], "the script " + folder.path() + " is a folder, not a file");

    // A click the game cannot take: the run goes to its end and says so.
    result = RunFor(2, "1 click UiWin.btnCollectGold\n");
    EXPECT_EQ(result.status, kRunScriptFailed);
    EXPECT_EQ(result.summary.frames, 120);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0].rfind("script line 1 (frame 60): click UiWin.btnCollectGold: ", 0), 0u)
        << result.problems[0];

    // Errors before the game manager switches the log off land in the data folder's log file.
    game::testing::FreshGameStatics fresh;
    Options options;
    options.contentDir = folder.path() + "/no-content";
    options.dataDir = folder.path() + "/data";
    result = session::Run(options);
    EXPECT_EQ(result.status, kRunCannotStart);
    std::ifstream log(folder.path() + "/data/runner.log");
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);)
        lines.push_back(line);
    EXPECT_NE(std::find(lines.begin(), lines.end(),
                        "[error] " + folder.path() +
                            "/no-content/build.json: cannot be read; the build list is empty"),
              lines.end());
}

// A log that cannot be written (a full disk) stops the run at once instead of losing it silently.
TEST_F(HeadlessRun, AnEventLogThatCannotBeWrittenStopsTheRun) {
    game::testing::FreshGameStatics fresh;
    Options options;
    options.contentDir = RUNNER_SOURCE_DIR "/content";
    options.dataDir = folder.path() + "/data";
    options.seconds = 5;
    options.eventsFile = "/dev/full";
    const RunResult result = session::Run(options);
    EXPECT_EQ(result.status, kRunBadInput);
    EXPECT_EQ(result.summary.frames, 1);
    ASSERT_EQ(result.problems.size(), 1u);
    EXPECT_EQ(result.problems[0], "cannot write the event log /dev/full (from frame 1)");
}

}  // namespace
}  // namespace session
