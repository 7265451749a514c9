// A level scene that cannot be loaded: the player is told in the message box and gets the lobby of
// another level (the last that loaded, else the first), with the level record as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/UiEvents.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using game::testing::FlowTest;

class LevelLoadFailureTest : public FlowTest {
protected:
    LevelLoadFailureTest() {
        std::ifstream in(RUNNER_SOURCE_DIR "/content/resources/Popup/PopupDialogCanvas.json");
        std::stringstream text;
        text << in.rdbuf();
        content.Write("resources/Popup/PopupDialogCanvas.json", text.str());
        content.Write("scenes/Broken.json",
                      R"({"objects": [{"name": "Level", "components": [{"type": "Nope"}]}]})");
        UiEvents::messageShown.Add([this](const std::string& message) { messages.push_back(message); });
    }
    // The content folder is shared by every flow test.
    ~LevelLoadFailureTest() override {
        std::filesystem::remove(content.Path() / "resources/Popup/PopupDialogCanvas.json");
        std::filesystem::remove(content.Path() / "scenes/Broken.json");
    }

    // Main, three empty scenes, then eight normal levels; the build indices in `broken` name a bad file,
    // those in `missing` no file at all. The game starts on the stored normal level.
    void Start(int level, const std::set<int>& broken, const std::set<int>& missing = {}) {
        engine::PlayerPrefs::SetString("DataLevel", R"({"level":)" + std::to_string(level) +
                                                        R"(,"levelType":2,"displayLevel":)" +
                                                        std::to_string(level) + "}");
        std::vector<engine::BuildEntry> entries{{"Main", "scenes/Main.json"}};
        for (int i = 1; i < 12; ++i) {
            const std::string path = broken.contains(i)    ? "scenes/Broken.json"
                                     : missing.contains(i) ? "scenes/Missing.json"
                                     : i < 4               ? "scenes/Empty.json"
                                                           : "scenes/Level.json";
            entries.push_back({"Scene" + std::to_string(i), path});
        }
        world.scenes().SetBuildList(std::move(entries));
        world.scenes().LoadScene(0);
        Frames(1, kStep);
        engine::Log::SetEnabled(true);
    }
    bool InLobby() {
        return gm().gameStateController->currentState() && State() == static_cast<int>(GameState::LOBBY);
    }

    std::vector<std::string> messages;
};

TEST_F(LevelLoadFailureTest, ABrokenLevelIsToldAndTheFirstLevelBringsTheLobbyBack) {
    Start(3, {6});
    for (int i = 0; i < 4 && !InLobby(); ++i)
        Frames(1, kStep);
    ASSERT_TRUE(InLobby());
    EXPECT_EQ(LoadedLevelIndex(), 4) << "the first normal level";
    EXPECT_FALSE(ui().loading->activeSelf()) << "the loading cover is gone";
    EXPECT_EQ(messages, std::vector<std::string>{GameManager::kLevelLoadFailedText});
    EXPECT_TRUE(log.Contains("scenes/Broken.json"));
    EXPECT_EQ(gm().CurrentLevel(), 3) << "the record stays on the level the player reached";
    EXPECT_NE(engine::PlayerPrefs::GetString("DataLevel", "").find(R"("level":3)"), std::string::npos);
}

TEST_F(LevelLoadFailureTest, TheLastLevelThatLoadedComesBackBeforeTheFirst) {
    Start(2, {}, {6});
    for (int i = 0; i < 4 && !InLobby(); ++i)
        Frames(1, kStep);
    ASSERT_EQ(LoadedLevelIndex(), 5);
    gm().dataLevel->SetLevel(3);  // as a win moves it on
    gm().LoadLevel();
    Frames(2, kStep);
    EXPECT_TRUE(InLobby());
    EXPECT_EQ(LoadedLevelIndex(), 5);
    EXPECT_EQ(messages.size(), 1u);
}

TEST_F(LevelLoadFailureTest, WhenNoLevelLoadsThePlayerIsToldAndTheGameGoesOn) {
    Start(1, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11});
    Frames(20, kStep);
    EXPECT_EQ(world.scenes().sceneCount(), 1);
    EXPECT_FALSE(messages.empty());
    EXPECT_TRUE(log.Contains("No level scene of the build list can be loaded"));
    EXPECT_TRUE(PopupDialogCanvas::Instance()->IsShow());
}

}  // namespace
