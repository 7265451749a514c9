// The solver on small levels made for the purpose, in a copy of the game's content: one that a lane change
// wins, one with a wall across every lane that no jump or slide passes; and its command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/session/RunLoop.h"
#include "support/ContentFolder.h"
#include "support/GameFixture.h"
#include "tools/solver/LevelTable.h"
#include "tools/solver/SolveCommand.h"

namespace {

// A level of three ground pieces, a finish line at z 80, coins down the left lane and `hazards`.
std::string Level(const std::string& hazards) {
    return R"({"objects": [
  {"name": "Level", "components": [{"type": "LevelManager", "fields": {"Player": "Runner", "mapCenter": [0, 0, 40], "mapSize": 80}}]},
  {"template": "Player/Runner", "name": "Runner", "position": [0, 0, 0]},
  {"template": "Track/Ground", "name": "Ground0", "position": [0, 0, -20]},
  {"template": "Track/Ground", "name": "Ground1", "position": [0, 0, 40]},
  {"template": "Track/SpinningCoin", "name": "Coin0", "position": [-2.5, 0, 20]},
  {"template": "Track/SpinningCoin", "name": "Coin1", "position": [-2.5, 0, 25]},
  {"template": "Track/SpinningCoin", "name": "Coin2", "position": [-2.5, 0, 30]},
  {"name": "WallPainting", "position": [4, 0, 10], "components": [
     {"type": "BoxCollider", "fields": {"isTrigger": true, "size": [1, 1, 1]}}]},
  {"template": "Track/FinishLine", "name": "FinishLine", "position": [0, 0, 80]})" +
           hazards + "\n]}\n";
}

// A wall no jump clears and no slide gets under, `width` wide at x `x`, at z `z`.
std::string Barrier(const std::string& name, float x, float width, float z) {
    return ",\n  {\"name\": \"" + name + "\", \"position\": [" + std::to_string(x) + ", 0, " +
           std::to_string(z) +
           R"(], "tag": "Trap", "components": [
     {"type": "Rigidbody", "fields": {"useGravity": false}},
     {"type": "BoxCollider", "fields": {"isTrigger": true, "center": [0, 10, 0], "size": [)" +
           std::to_string(width) + R"(, 20, 0.6]}},
     {"type": "touch", "fields": {"trap": "wall"}}]})";
}

class SolverTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        content_ = new engine::testing::ContentFolder;
        std::filesystem::copy(RUNNER_SOURCE_DIR "/content", content_->Path(),
                              std::filesystem::copy_options::recursive);
        // Only the left lane is open, and only a passive runner in the middle meets the spikes.
        content_->Write(
            "scenes/levels/Open.json",
            Level(Barrier("Gate", 1.25f, 5.5f, 40) +
                  R"(, {"template": "Track/Spikes", "name": "Spikes1", "position": [0, 0, 12]})"));
        // Close to the start: to know that no input gets past, the search tries every one up to there.
        content_->Write("scenes/levels/Blocked.json", Level(Barrier("Barrier", 0, 9, 6)));
        content_->Write("build.json", R"({"scenes": [
            {"name": "Main", "path": "scenes/Main.json"},
            {"name": "Open", "path": "scenes/levels/Open.json"},
            {"name": "Blocked", "path": "scenes/levels/Blocked.json"}]})");
    }
    static void TearDownTestSuite() {
        delete content_;
        content_ = nullptr;
    }

    struct Outcome {
        int status;
        std::string out, err;
    };
    static Outcome Solve(std::vector<std::string_view> args) {
        std::ostringstream out, err;
        const int status = solver::SolveMain(args, content_->path(), out, err);
        return {status, out.str(), err.str()};
    }

    static engine::testing::ContentFolder* content_;
};

engine::testing::ContentFolder* SolverTest::content_ = nullptr;

TEST_F(SolverTest, FindsARouteThatWinsWhenReplayed) {
    const Outcome solved = Solve({"Open"});
    ASSERT_EQ(solved.status, 0) << solved.err;
    EXPECT_TRUE(solved.out.starts_with("# Open: won in ")) << solved.out;
    EXPECT_NE(solved.out.find("\n0.5 click UiMainLobby.btnHide\n"), std::string::npos) << solved.out;
    EXPECT_NE(solved.out.find(" key left\n"), std::string::npos) << solved.out;
    // The coins down the open lane are on the way.
    EXPECT_NE(solved.out.find(", 3 coins\n"), std::string::npos) << solved.out;

    // Played as the program plays a script, on its own.
    engine::testing::ContentFolder folder;
    folder.Write("route.script", solved.out);
    session::Options options;
    options.headless = true;
    options.contentDir = content_->path();
    options.level = "Open";
    options.scriptFile = folder.path() + "/route.script";
    options.services = "";
    options.network = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    game::testing::FreshGameStatics fresh;
    const session::RunResult run = session::Run(options);
    EXPECT_EQ(run.status, session::kRunDone);
    EXPECT_EQ(run.summary.lastResult, "win");
    EXPECT_EQ(run.summary.coinsPickedUp, 3);
}

TEST_F(SolverTest, NamesTheWallThatNoInputGetsPast) {
    const Outcome blocked = Solve({"Blocked"});
    EXPECT_EQ(blocked.status, 1);
    EXPECT_TRUE(blocked.out.empty()) << blocked.out;
    EXPECT_NE(blocked.err.find("Blocked: no route: every branch dies by t="), std::string::npos)
        << blocked.err;
    EXPECT_NE(blocked.err.find("killed by Barrier (wall)"), std::string::npos) << blocked.err;
}

TEST_F(SolverTest, SaysWhenTheTimeLimitRunsOut) {
    const Outcome late = Solve({"Blocked", "--time-limit", "0.001"});
    EXPECT_EQ(late.status, 1);
    EXPECT_NE(late.err.find("Blocked: no route found within the time limit of 0.001 s"), std::string::npos)
        << late.err;
}

TEST_F(SolverTest, TablesLengthHazardsAndThePassiveRunnersDeath) {
    const Outcome table = Solve({"--table"});
    ASSERT_EQ(table.status, 0) << table.err;
    // The trigger named like a wall is no hazard; the gate and the spikes are.
    EXPECT_NE(table.out.find("| Open | 80 | 2 | "), std::string::npos) << table.out;
    EXPECT_NE(table.out.find(" s, Spikes1 |\n"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("| Blocked | 80 | 1 | "), std::string::npos) << table.out;
    EXPECT_NE(table.out.find(" s, Barrier |\n"), std::string::npos) << table.out;
}

TEST_F(SolverTest, RefusesBadArguments) {
    const struct {
        std::vector<std::string_view> args;
        std::string says;
    } cases[] = {
        {{}, "no level name"},
        {{"Open", "Blocked"}, "one level at a time"},
        {{"Open", "--fast"}, "unknown option --fast"},
        {{"Open", "--time-limit"}, "--time-limit needs a value"},
        {{"Open", "--time-limit", "0"}, "--time-limit takes seconds"},
        {{"Open", "--time-limit", "soon"}, "--time-limit takes seconds"},
        {{"--table", "Open"}, "--table takes no level name"},
        {{"Level1"}, "no level scene 'Level1' (its levels: Open, Blocked)"},
        {{"Main"}, "no level scene 'Main'"},
        {{"Open", "--content", "/nonexistent/content"}, "cannot read the build list"},
    };
    for (const auto& c : cases) {
        const Outcome refused = Solve(c.args);
        EXPECT_EQ(refused.status, 2) << c.says;
        EXPECT_NE(refused.err.find(c.says), std::string::npos) << refused.err;
        EXPECT_TRUE(refused.out.empty()) << refused.out;
    }
}

}  // namespace
