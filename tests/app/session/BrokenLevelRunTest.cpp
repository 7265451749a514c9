// The headless runner on a copy of the game's content whose first level's file is damaged: the game tells
// the player and opens the lobby of the next level, and the program names the file on standard error and
// exits 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "app/session/HeadlessFixture.h"
#include "game/flow/GameManager.h"

namespace session {
namespace {

class BrokenLevelRun : public HeadlessRun {
protected:
    BrokenLevelRun() {
        std::filesystem::copy(RUNNER_SOURCE_DIR "/content", contentCopy.Path(),
                              std::filesystem::copy_options::recursive);
        contentCopy.Write("scenes/levels/Level1.json", R"({"objects": [{"name": "Level", )");
    }
    engine::testing::ContentFolder contentCopy;
};

TEST_F(BrokenLevelRun, TellsThePlayerOpensAnotherLobbyAndExitsWithOne) {
    game::testing::FreshGameStatics fresh;
    Options options;
    options.headless = true;
    options.contentDir = contentCopy.path();
    options.dataDir = folder.path() + "/data";
    options.seconds = 2;
    options.eventsFile = folder.path() + "/events.jsonl";
    options.network = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    std::ostringstream out, err;
    EXPECT_EQ(RunAndReport(options, out, err), 1);
    EXPECT_NE(err.str().find("runner: "), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("scenes/levels/Level1.json"), std::string::npos) << err.str();
    EXPECT_EQ(out.str(), "");

    const std::vector<Json> events = Events();
    EXPECT_EQ(States(events), std::vector<std::string>{"LOBBY"});
    std::vector<int> loaded;
    for (const Json& e : OfType(events, "scene"))
        if (e["op"] == "loaded") loaded.push_back(e["index"].get<int>());
    EXPECT_EQ(loaded, (std::vector<int>{0, 5})) << "the second normal level in place of the first";
    const std::vector<Json> toasts = OfType(events, "toast");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]["text"], GameManager::kLevelLoadFailedText);
}

}  // namespace
}  // namespace session
