// The same inputs give the same run: a script played twice writes the same event log byte for byte, and a
// run recorded with --record (from a script, or from a hand-made stream of device input) plays back from
// its recording to the same state hash. --level starts a fresh install on a level scene; a death names
// what killed the runner.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/session/HeadlessFixture.h"
#include "app/session/Recorder.h"
#include "engine/input/InputSystem.h"
#include "engine/scene/World.h"

namespace session {
namespace {

// The first level won with the keys, as the README's example plays it.
constexpr const char* kFirstLevel =
    "1 click UiMainLobby.btnHide\n"
    "5.4 key left    # round the wall\n"
    "10 key right    # round the spikes\n";

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class Replay : public HeadlessRun {
protected:
    // A run of its own: a fresh data folder `name`, its log `name`.jsonl, the game's clock and generator
    // fixed, as two runs to compare need.
    Options Fresh(const std::string& name, double seconds, const std::string& scriptFile) {
        Options options = OptionsFor(seconds, "");
        options.dataDir = folder.path() + "/" + name;
        options.eventsFile = folder.path() + "/" + name + ".jsonl";
        options.scriptFile = scriptFile;
        options.clock = engine::DateTime(2026, 3, 7, 12, 0, 0);
        options.seed = 7;
        return options;
    }
    RunResult Play(const Options& options) {
        game::testing::FreshGameStatics fresh;
        return session::Run(options);
    }
    std::string Path(const std::string& name) const { return folder.path() + "/" + name; }
    using HeadlessRun::Events;
    // The log of the run `name`.
    std::vector<Json> Events(const std::string& name) const {
        std::vector<Json> events;
        std::ifstream in(Path(name + ".jsonl"));
        for (std::string line; std::getline(in, line);)
            events.push_back(Json::parse(line));
        return events;
    }
};

TEST_F(Replay, AScriptPlayedTwiceWritesTheSameLogByteForByte) {
    folder.Write("play.txt", kFirstLevel);
    const RunResult first = Play(Fresh("a", 21, Path("play.txt")));
    const RunResult second = Play(Fresh("b", 21, Path("play.txt")));
    ASSERT_EQ(first.status, kRunDone);
    EXPECT_EQ(first.summary.lastResult, "win");
    const std::string log = Read(Path("a.jsonl"));
    EXPECT_GT(log.size(), 1000u);
    EXPECT_EQ(log, Read(Path("b.jsonl")));
    EXPECT_EQ(first.summary.Line(), second.summary.Line());
    EXPECT_NE(log.find("\"type\":\"hash\""), std::string::npos) << "the level's end has its hash";
}

TEST_F(Replay, ARecordedScriptedRunPlaysBackTheSame) {
    // A clock move and a click that cannot act are inputs too; the script's quit ends both runs.
    folder.Write("play.txt",
                 std::string(kFirstLevel) + "12 clock +2h\n13 click UiWin.btnCollectGold\n15 quit\n");
    Options original = Fresh("a", 30, Path("play.txt"));
    original.recordFile = Path("rec.txt");
    const RunResult recorded = Play(original);
    ASSERT_EQ(recorded.summary.frames, 900);
    EXPECT_EQ(Read(Path("rec.txt")),
              "# recorded by runner --record: play it again with --script\n"
              "1 click UiMainLobby.btnHide\n"
              "5.4 key left\n"
              "10 key right\n"
              "12 clock +2h\n"
              "13 click UiWin.btnCollectGold\n"
              "15 quit\n");

    const RunResult replayed = Play(Fresh("b", 60, Path("rec.txt")));
    EXPECT_EQ(replayed.status, recorded.status);
    EXPECT_EQ(replayed.summary.Line(), recorded.summary.Line());
    EXPECT_EQ(Read(Path("b.jsonl")), Read(Path("a.jsonl")));
}

TEST_F(Replay, AHandMadeInputStreamPlaysBackFromItsRecording) {
    // As the window feeds the game between frames: PLAY tapped by the script, then the wall rounded by a
    // drag of the finger to the left and the spikes by the right arrow.
    folder.Write("play.txt", "1 click UiMainLobby.btnHide\n");
    Options original = Fresh("a", 20, Path("play.txt"));
    original.recordFile = Path("rec.txt");
    const auto hand = [](engine::World& world, const std::function<bool(int)>& frame) {
        engine::InputSystem& input = world.Get<engine::InputSystem>();
        Recorder& recorder = world.Get<Recorder>();
        const auto finger = [&](FingerOp op, engine::Vector2 at) {
            if (op == FingerOp::Down) input.FingerDown(0, at);
            if (op == FingerOp::Move) input.FingerMove(0, at);
            if (op == FingerOp::Up) input.FingerUp(0, at);
            recorder.Finger(op, at);
        };
        for (int number = 1;; ++number) {
            if (number == 324) finger(FingerOp::Down, {300.5f, 400});
            if (number == 325) finger(FingerOp::Move, {296, 402});
            if (number == 326) finger(FingerOp::Move, {270.25f, 405});
            if (number == 328) finger(FingerOp::Up, {240, 405});
            if (number == 600) {
                input.KeyDown(engine::KeyCode::RightArrow);
                recorder.Key(engine::KeyCode::RightArrow);
                input.KeyUp(engine::KeyCode::RightArrow);
            }
            const bool more = frame(number) && number < 20 * 60;
            world.Tick(1.0f / 60);
            if (!more) return 0;
        }
    };
    game::testing::FreshGameStatics fresh;
    const RunResult recorded = session::Run(original, hand);
    ASSERT_EQ(recorded.status, kRunDone);
    EXPECT_EQ(recorded.summary.lastResult, "win") << "the drag took the runner round the wall";
    EXPECT_EQ(Read(Path("rec.txt")),
              "# recorded by runner --record: play it again with --script\n"
              "1 click UiMainLobby.btnHide\n"
              "5.4 finger down 300.5 400\n"
              "5.416666 finger move 296 402\n"
              "5.433333 finger move 270.25 405\n"
              "5.466666 finger up 240 405\n"
              "10 key right\n"
              "20 quit\n");

    const RunResult replayed = Play(Fresh("b", 60, Path("rec.txt")));
    EXPECT_EQ(replayed.summary.Line(), recorded.summary.Line());
    EXPECT_EQ(Read(Path("b.jsonl")), Read(Path("a.jsonl")));
}

TEST_F(Replay, TheRecordingMustBeWritable) {
    Options options = Fresh("a", 1, "");
    options.recordFile = folder.path();  // a folder
    const RunResult result = Play(options);
    EXPECT_EQ(result.status, kRunBadInput);
    ASSERT_FALSE(result.problems.empty());
    EXPECT_EQ(result.problems[0], "cannot write the recording " + folder.path());
}

TEST_F(Replay, RunningStraightIntoTheFirstWallDiesOfWall1) {
    // PLAY at 1 s passes under the wall as it rises and falls; at 2 s the runner meets it.
    const RunResult result = RunFor(10, "2 click UiMainLobby.btnHide\n");
    ASSERT_EQ(result.status, kRunDone);
    const std::vector<Json> events = Events();
    const std::vector<Json> runner = OfType(events, "runner");
    ASSERT_EQ(runner.size(), 1u);
    EXPECT_EQ(runner[0]["event"], "death");
    EXPECT_EQ(runner[0]["reason"], "wall");
    EXPECT_EQ(runner[0]["by"], "Wall1") << "the level's object, not the trigger inside its template";
    // The level's end carries the hash of the state then, right after the end-game state.
    for (size_t i = 0; i + 1 < events.size(); ++i)
        if (events[i]["type"] == "state" && events[i]["state"] == "END_GAME") {
            ASSERT_EQ(events[i + 1]["type"], "hash");
            EXPECT_EQ(events[i + 1]["value"].get<std::string>().size(), 16u);
            return;
        }
    ADD_FAILURE() << "no end-game state";
}

// ---- --level ----

TEST_F(Replay, EachLevelSceneStartsAFreshInstallOnIt) {
    struct Case {
        std::string name;
        int buildIndex;
    };
    // Every normal level of the build list (from index 4), the tutorial and a bonus level.
    std::vector<Case> cases{{"Tutorial", 3}, {"Bonus2", 2}};
    const Json build = Json::parse(Read(RUNNER_SOURCE_DIR "/content/build.json"));
    for (size_t i = 4; i < build["scenes"].size(); ++i)
        cases.push_back({build["scenes"][i]["name"], static_cast<int>(i)});
    ASSERT_GE(cases.size(), 10u);
    for (const Case& c : cases) {
        Options options = Fresh(c.name, 0.5, "");
        options.level = c.name;
        const RunResult result = Play(options);
        ASSERT_EQ(result.status, kRunDone) << c.name;
        std::vector<int> loaded;
        for (const Json& e : OfType(Events(c.name), "scene"))
            if (e["op"] == "loaded") loaded.push_back(e["index"]);
        EXPECT_EQ(loaded, (std::vector<int>{0, c.buildIndex})) << c.name;
    }
    // Played without --data-dir, in a folder of its own that goes with the run.
    Options temporary = Fresh("t", 0.5, "");
    temporary.dataDir.clear();
    temporary.level = "Level2";
    EXPECT_EQ(Play(temporary).status, kRunDone);
}

TEST_F(Replay, ALevelThatIsNoLevelSceneOrAUsedFolderIsRefused) {
    struct Case {
        const char* level;
        const char* why;
    };
    for (const Case& c :
         {Case{"Level99",
               "--level Level99: the build list has no such scene (its levels: Bonus1, Bonus2, "
               "Tutorial, Level1, "},
          Case{"Main", "--level Main: that is the main scene, not a level"}}) {
        Options options = Fresh(c.level, 1, "");
        options.level = c.level;
        const RunResult result = Play(options);
        EXPECT_EQ(result.status, kRunBadInput) << c.level;
        ASSERT_FALSE(result.problems.empty());
        EXPECT_EQ(result.problems[0].rfind(c.why, 0), 0u) << result.problems[0];
    }
    // A folder with the player's progress in it is not wiped for a fresh install.
    ASSERT_EQ(Play(Fresh("used", 0.5, "")).status, kRunDone);
    Options used = Fresh("used", 0.5, "");
    used.level = "Level3";
    const RunResult result = Play(used);
    EXPECT_EQ(result.status, kRunBadInput);
    ASSERT_FALSE(result.problems.empty());
    EXPECT_NE(result.problems[0].find("already holds stored settings"), std::string::npos)
        << result.problems[0];
}

}  // namespace
}  // namespace session
