// Every level scene of the build list is won by its committed route (tests/routes/NAME.script): played as
// `runner --headless --level NAME --script FILE` plays it, the runner crosses the finish without dying and
// picks up the coins the route's first line claims.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/session/RunLoop.h"
#include "support/ContentFolder.h"
#include "support/GameFixture.h"
#include "tools/solver/LevelTable.h"

namespace {

const std::string kContent = RUNNER_SOURCE_DIR "/content";
const std::string kRoutes = RUNNER_SOURCE_DIR "/tests/routes";

std::vector<std::string> BuildListLevels() {
    std::string error;
    auto levels = solver::LevelScenes(kContent, error);
    return levels ? *levels : std::vector<std::string>{"(" + error + ")"};
}

class RouteTest : public ::testing::TestWithParam<std::string> {};

TEST_P(RouteTest, WinsTheLevel) {
    const std::string level = GetParam();
    const std::string route = kRoutes + "/" + level + ".script";
    std::ifstream in(route);
    ASSERT_TRUE(in) << level << " has no route: make one with `./run solve " << level << " > tests/routes/"
                    << level << ".script` and commit it";
    std::string header;
    std::getline(in, header);
    // "# Level1: won in 897 frames, 13 coins"
    const std::string claim = "# " + level + ": won in ";
    int frames = 0, coins = 0;
    char rest = 0;
    ASSERT_TRUE(header.starts_with(claim) &&
                std::sscanf(header.c_str() + claim.size(), "%d frames, %d coins%c", &frames, &coins, &rest) ==
                    2)
        << route << " does not start with its '" << claim << "N frames, C coins' line: " << header;

    engine::testing::ContentFolder folder;
    session::Options options;
    options.headless = true;
    options.contentDir = kContent;
    options.level = level;
    options.scriptFile = route;
    options.eventsFile = folder.path() + "/events.jsonl";
    options.services = "";
    options.network = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    options.seconds = 120;  // a route ends with its quit; one made by hand may not
    game::testing::FreshGameStatics fresh;
    const session::RunResult run = session::Run(options);

    ASSERT_EQ(run.status, session::kRunDone) << testing::PrintToString(run.problems);
    int finishes = 0;
    std::ifstream events(options.eventsFile);
    for (std::string line; std::getline(events, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event["type"] != "runner") continue;
        EXPECT_NE(event["event"], "death") << level << ": " << line;
        finishes += event["event"] == "finish";
    }
    EXPECT_GE(finishes, 1) << level << ": the runner never crossed the finish line";
    EXPECT_EQ(run.summary.lastResult, "win");
    EXPECT_EQ(run.summary.coinsPickedUp, coins) << "the coins that " << route << " claims";
}

std::string CaseName(const ::testing::TestParamInfo<std::string>& level) {
    std::string name = level.param;
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name.empty() ? std::string("unnamed") : name;
}

INSTANTIATE_TEST_SUITE_P(BuildList, RouteTest, ::testing::ValuesIn(BuildListLevels()), CaseName);

}  // namespace
