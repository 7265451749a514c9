// Level records as a damaged or tampered store may hold them: a kind of level outside the enumeration,
// and numbers at int's limits. The game still reaches its lobby and a win still advances, without
// overflow (the sanitizer build stops at any).
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "game/track/finish.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using engine::PlayerPrefs;
using game::testing::FlowTest;

class StoredLevelTypeTest : public FlowTest, public ::testing::WithParamInterface<int> {};

TEST_P(StoredLevelTypeTest, AnUnknownKindPlaysAsTheNormalLevelOfItsNumber) {
    const std::string type = std::to_string(GetParam());
    PlayerPrefs::SetString("DataLevel", R"({"level":2,"levelType":)" + type + R"(,"displayLevel":5})");
    PlayerPrefs::SetInt("DataMaxLevelReached", 2);
    StartGame();
    EXPECT_EQ(State(), static_cast<int>(GameState::LOBBY));
    EXPECT_EQ(LoadedLevelIndex(), 5);
    EXPECT_EQ(gm().dataLevel->GetLevelType(), LevelType::NormalLevel);

    gm().StartCurrentLevel();
    finish::finishflag = 1;
    ASSERT_GT(FramesUntil(GameState::END_GAME, 20), 0);
    EXPECT_EQ(gm().dataLevel->GetLevel(), 3);
    EXPECT_EQ(gm().dataLevel->GetDisplayLevel(), 6);
    EXPECT_NE(PlayerPrefs::GetString("DataLevel").find(R"("levelType":2,)"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Stored, StoredLevelTypeTest, ::testing::Values(99, -1));

class StoredLevelLimitsTest : public FlowTest {};

TEST_F(StoredLevelLimitsTest, LevelNumbersAtIntsLimitsStayInRange) {
    PlayerPrefs::SetString("DataLevel", R"({"level":2147483647,"displayLevel":2147483647})");
    PlayerPrefs::SetInt("DataMaxLevelReached", INT_MAX);
    StartGame(12);
    // Far past the build list: a level drawn from index 8 on, as for any level without a scene.
    EXPECT_EQ(State(), static_cast<int>(GameState::LOBBY));
    EXPECT_GE(LoadedLevelIndex(), 8);
    gm().LoadLevel();
    EXPECT_TRUE(log.Contains("No valid scenes found!"));
    Frames(1, kStep);

    gm().IncreaseLevel(gm().dataLevel);
    EXPECT_EQ(gm().dataLevel->GetDisplayLevel(), INT_MAX);
    EXPECT_GE(gm().dataLevel->GetLevel(), 5) << "the next level comes from the replay cycle";
    EXPECT_LE(gm().dataLevel->GetLevel(), 8);
    EXPECT_EQ(gm().playerDataManager->GetMaxLevelReached(), INT_MAX);

    struct Case {
        LevelType type;
        int level;
        int index;
    };
    for (const Case& c :
         {Case{LevelType::NormalLevel, INT_MAX, INT_MAX}, Case{LevelType::NormalLevel, INT_MIN, 1},
          Case{LevelType::Tutorial, INT_MAX, INT_MAX}, Case{LevelType::Bonus, INT_MAX, INT_MAX}}) {
        DataLevel record;
        record.SetLevelType(c.type);
        record.SetLevel(c.level);
        gm().bonusStartIndex = 2;
        EXPECT_EQ(gm().GetCurrentLevelBuildIndex(record), c.index) << ToString(c.type) << " " << c.level;
    }
}

}  // namespace
