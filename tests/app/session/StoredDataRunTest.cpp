// The headless runner on stored data that a crash, a disk or a curious player left behind: a damaged
// settings file, numbers at int's limits, a kind of level that does not exist, and the log of the run
// before.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/session/ErrorLog.h"
#include "app/session/HeadlessFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/PlayerDataManager.h"

namespace session {
namespace {

// Round the wall and back before the spikes: the first level to its finish.
constexpr const char* kFirstLevel =
    "1 click UiMainLobby.btnHide\n"
    "5.4 key left\n"
    "10 key right\n";

std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class StoredDataRun : public HeadlessRun {
protected:
    std::filesystem::path Data() const { return folder.path() + "/data"; }
    std::vector<std::string> Toasts() const {
        std::vector<std::string> texts;
        for (const Json& e : OfType(Events(), "toast"))
            texts.push_back(e["text"].get<std::string>());
        return texts;
    }
};

TEST_F(StoredDataRun, ADamagedSettingsFileIsKeptAsideTheGameSavesAgainAndThePlayerIsToldOnce) {
    folder.Write("data/settings.db", "this was a settings file");
    const RunResult result = RunFor(20, kFirstLevel);
    ASSERT_EQ(result.status, kRunDone) << (result.problems.empty() ? "" : result.problems[0]);
    EXPECT_EQ(result.summary.lastResult, "win");
    EXPECT_EQ(Toasts(), std::vector<std::string>{PlayerDataManager::kDamagedSaveMessage});

    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(Data()))
        if (entry.path().filename().string().starts_with("settings-damaged-")) kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].extension(), ".db");
    EXPECT_EQ(ReadText(kept[0]), "this was a settings file");
    const std::string log = ReadText(Data() / "runner.log");
    EXPECT_NE(log.find("is damaged"), std::string::npos) << log;
    EXPECT_NE(log.find(kept[0].string()), std::string::npos) << log;

    // The won level was saved in the fresh file: the next start plays the second level, and says nothing.
    const RunResult next = RunFor(1, "");
    EXPECT_EQ(next.status, kRunDone);
    EXPECT_EQ(next.summary.level, 2);
    EXPECT_TRUE(Toasts().empty());
}

// Coins, reward counters and the highest level at int's limit and a level kind outside the enumeration:
// the level is played as the normal one of its number, every coin picked up leaves the balance at the
// limit, and the sanitizer build stops at any overflow.
TEST_F(StoredDataRun, StoredNumbersAtTheLimitsPlayTheFirstLevelCleanly) {
    engine::PlayerPrefs::Open(Data());
    engine::PlayerPrefs::SetInt("GOLD", INT_MAX);
    engine::PlayerPrefs::SetInt("KEY", INT_MAX);
    engine::PlayerPrefs::SetInt("ProcessReceiveEndGame", INT_MAX);
    engine::PlayerPrefs::SetInt("CurrentRewardEndGame", INT_MAX);
    engine::PlayerPrefs::SetString("DataLevel", R"({"level":1,"levelType":99,"displayLevel":2147483647})");
    engine::PlayerPrefs::Close();

    const RunResult result = RunFor(20, kFirstLevel);
    ASSERT_EQ(result.status, kRunDone) << (result.problems.empty() ? "" : result.problems[0]);
    EXPECT_EQ(result.summary.lastResult, "win");
    EXPECT_EQ(result.summary.coinsPickedUp, 13);
    EXPECT_EQ(result.summary.coins, INT_MAX);
    EXPECT_EQ(result.summary.level, 2);
    const std::vector<Json> scenes = OfType(Events(), "scene");
    ASSERT_GE(scenes.size(), 2u);
    EXPECT_EQ(scenes[1]["index"], 4) << "level 1 as a normal level";

    engine::PlayerPrefs::Open(Data());
    EXPECT_EQ(engine::PlayerPrefs::GetInt("CurrentRewardEndGame", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ProcessReceiveEndGame", -1), 0);
    EXPECT_NE(engine::PlayerPrefs::GetString("DataLevel").find(R"("displayLevel":2147483647)"),
              std::string::npos);
    engine::PlayerPrefs::Close();
}

TEST_F(StoredDataRun, TheLastLogWithErrorsIsKeptBesideTheNewOne) {
    const auto runWithout = [&](const std::string& content) {
        game::testing::FreshGameStatics fresh;
        Options options;
        options.contentDir = folder.path() + "/" + content;
        options.dataDir = Data().string();
        return session::Run(options).status;
    };
    const std::filesystem::path current = Data() / "runner.log";
    const std::filesystem::path previous = PreviousLogFile(current);
    EXPECT_EQ(previous, Data() / "runner.log.1");

    EXPECT_EQ(runWithout("first-missing"), kRunCannotStart);
    EXPECT_FALSE(std::filesystem::exists(previous));
    EXPECT_EQ(runWithout("second-missing"), kRunCannotStart);
    EXPECT_NE(ReadText(previous).find("first-missing/build.json"), std::string::npos) << ReadText(previous);
    EXPECT_EQ(ReadText(previous).find("second-missing"), std::string::npos);
    EXPECT_NE(ReadText(current).find("second-missing/build.json"), std::string::npos);

    // A run without errors leaves an empty log, which does not push the last errors out.
    { const ErrorLog clean(current); }
    EXPECT_EQ(ReadText(current), "");
    EXPECT_NE(ReadText(previous).find("second-missing"), std::string::npos);
    { const ErrorLog again(current); }
    EXPECT_NE(ReadText(previous).find("second-missing"), std::string::npos);
}

}  // namespace
}  // namespace session
