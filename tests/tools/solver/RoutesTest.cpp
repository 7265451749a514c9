// Every level scene of the build list is won by its committed route (tests/routes/NAME.script): played as
// `runner --headless --level NAME --script FILE` plays it, the runner crosses the finish without dying and
// picks up the coins the route's first line claims.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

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
    std::smatch claim;
    ASSERT_TRUE(
        std::regex_match(header, claim, std::regex("# " + level + ": won in \\d+ frames, (\\d+) coins")))
        << route << " does not start with its '# " << level << ": won in N frames, C coins' line: " << header;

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
    EXPECT_EQ(run.summary.coinsPickedUp, std::stoi(claim[1])) << "the coins that " << route << " claims";
}

INSTANTIATE_TEST_SUITE_P(BuildList, RouteTest, ::testing::ValuesIn(BuildListLevels()), [](const auto& info) {
    std::string name = info.param;
    std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
    return name.empty() ? std::string("unnamed") : name;
});

}  // namespace
