/*
 * Checks which scene is loaded for the stored level record and how that record moves on. In the
 * fixture's build list the main scene is 0 and normal level n is at index n + 3, so level 1 is
 * scene 4. The record comes from the player prefs, and tests that need another level write it
 * before the game starts. Past the highest level the numbers come from a replay cycle, and a
 * record that points outside the build list goes through a chain of fallbacks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "engine/prefs/PlayerPrefs.h"
#include "game/track/finish.h"
#include "tests/game/flow/FlowFixture.h"

namespace {

using engine::PlayerPrefs;
using game::testing::FlowTest;

class LevelSequencingTest : public FlowTest {};

TEST_F(LevelSequencingTest, AFreshInstallPlaysBuildIndexFourAndAWinMovesToFive) {
    StartGame();
    EXPECT_EQ(world.scenes().sceneCount(), 2);
    EXPECT_EQ(LoadedLevelIndex(), 4);
    EXPECT_EQ(State(), static_cast<int>(GameState::LOBBY));
    EXPECT_FALSE(gm().isLevelLoading);
    EXPECT_FALSE(ui().loading->activeSelf());
    EXPECT_TRUE(ui().uiMainLobby->IsShow());
    EXPECT_TRUE(ui().uiMainLobby->btnHide->gameObject()->activeSelf());

    gm().StartCurrentLevel();
    finish::finishflag = 1;
    ASSERT_GT(FramesUntil(GameState::END_GAME, 20), 0);
    // A win moves the record, the displayed number and the highest level reached to 2 together,
    // and saves the record. The highest level is thus the one now open, not the one just won.
    EXPECT_EQ(gm().dataLevel->GetLevel(), 2);
    EXPECT_EQ(gm().dataLevel->GetDisplayLevel(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("DataMaxLevelReached", 0), 2);
    EXPECT_NE(PlayerPrefs::GetString("DataLevel").find(R"("displayLevel":2)"), std::string::npos);

    gm().LoadLevel();
    // LoadLevel only starts the change. Until the next frame the loading cover is up and there is
    // no level manager, so a caller must not use currentLevelManager in between.
    EXPECT_TRUE(gm().isLevelLoading);
    EXPECT_TRUE(ui().loading->activeSelf());
    EXPECT_EQ(gm().currentLevelManager, nullptr);
    Frames(1, kStep);
    EXPECT_EQ(world.scenes().sceneCount(), 2);  // the old level scene went before the new one came
    EXPECT_EQ(LoadedLevelIndex(), 5);
    EXPECT_EQ(State(), static_cast<int>(GameState::LOBBY));
}

TEST_F(LevelSequencingTest, ARetryAfterALossReloadsTheSameLevel) {
    StartGame();
    gm().StartCurrentLevel();
    Playermove::gameflag = 0;
    ASSERT_GT(FramesUntil(GameState::END_GAME, 20), 0);
    gm().LoadLevel();
    Frames(1, kStep);
    EXPECT_EQ(world.scenes().sceneCount(), 2);
    EXPECT_EQ(LoadedLevelIndex(), 4);
    EXPECT_EQ(gm().dataLevel->GetLevel(), 1);
    // The key is still missing, so neither the start, the loss nor the reload saved a record.
    EXPECT_FALSE(PlayerPrefs::HasKey("DataLevel"));
}

TEST_F(LevelSequencingTest, OnceEveryLevelIsReachedLevelsComeFromTheReplayCycle) {
    // 24 scenes: 20 normal levels; the highest has been reached.
    PlayerPrefs::SetInt("DataMaxLevelReached", 20);
    // The JSON names no level type, and the record still counts as a normal level: 20 + 3 = 23.
    PlayerPrefs::SetString("DataLevel", R"({"level":20,"displayLevel":20})");
    StartGame(24);
    EXPECT_EQ(LoadedLevelIndex(), 23);
    for (int cycle = 0; cycle < 3; ++cycle) {
        std::multiset<int> drawn;
        // Levels 5 to 20 are 16 levels, so 16 draws make one full cycle in which each must come
        // exactly once. A multiset keeps a repeated draw visible, where a set would swallow it.
        for (int i = 0; i < 16; ++i) {
            gm().IncreaseLevel(gm().dataLevel);
            drawn.insert(gm().dataLevel->GetLevel());
        }
        std::multiset<int> expected;
        for (int level = 5; level <= 20; ++level)
            expected.insert(level);
        EXPECT_EQ(drawn, expected) << "cycle " << cycle;
    }
    // The displayed number goes up by one per draw, 3 × 16 = 48 in all, while the level itself
    // stays between 5 and 20.
    EXPECT_EQ(gm().dataLevel->GetDisplayLevel(), 20 + 48);
    EXPECT_EQ(gm().playerDataManager->GetMaxLevelReached(), 20);
}

TEST_F(LevelSequencingTest, AReplayMinimumAboveTheLevelCountIsLoweredToIt) {
    StartGame(10);  // 6 normal levels
    PlayerPrefs::SetInt("DataMaxLevelReached", 6);
    // With 6 as both the level count and the highest level reached, the minimum of 9 is lowered to
    // 6. That leaves one level to draw, so the result is certain, and the field itself is
    // overwritten.
    gm().loopLevelMin = 9;
    EXPECT_EQ(gm().GetNextNormalLevel(), 6);
    EXPECT_EQ(gm().loopLevelMin, 6);
}

TEST_F(LevelSequencingTest, BuildIndicesByKindOfLevel) {
    StartGame(24);
    struct Case {
        LevelType type;
        int level;
        int index;
    };
    // A normal level gives level + 3. For -3 that sum would be 0, the main scene, but the expected
    // index is 1.
    for (const Case& c : {Case{LevelType::NormalLevel, 1, 4}, Case{LevelType::NormalLevel, 20, 23},
                          Case{LevelType::NormalLevel, -3, 1}, Case{LevelType::Tutorial, 1, 3},
                          Case{LevelType::Bonus, 1, 1}, Case{LevelType::Bonus, 2, 2}}) {
        // A new record for each case, because the lookup may rewrite the one it is given, as the
        // tutorial case below shows.
        DataLevel record;
        record.SetLevelType(c.type);
        record.SetLevel(c.level);
        EXPECT_EQ(gm().GetCurrentLevelBuildIndex(record), c.index) << ToString(c.type) << " " << c.level;
    }
    DataLevel odd;
    odd.SetLevelType(static_cast<LevelType>(7));
    EXPECT_THROW(gm().GetCurrentLevelBuildIndex(odd), std::out_of_range);

    // A tutorial record that the rules give no scene goes on as the normal level of its number.
    gm().tutorialStartIndex = 0;
    // The lookup changes the caller's record: its type becomes NormalLevel, and its level 2 gives
    // 2 + 3 = 5.
    DataLevel tutorial;
    tutorial.SetLevelType(LevelType::Tutorial);
    tutorial.SetLevel(2);
    EXPECT_EQ(gm().GetCurrentLevelBuildIndex(tutorial), 5);
    EXPECT_EQ(tutorial.GetLevelType(), LevelType::NormalLevel);
    EXPECT_TRUE(log.Contains("đâu là chỗ thứ 2, Tutorial"));
}

TEST_F(LevelSequencingTest, OnlyANormalLevelAdvances) {
    StartGame();
    auto record = std::make_shared<DataLevel>();
    record->SetLevelType(LevelType::Bonus);
    // The throw must come before any change: both numbers stay at 1 and nothing is saved.
    EXPECT_THROW(gm().IncreaseLevel(record), std::out_of_range);
    EXPECT_EQ(record->GetLevel(), 1);
    EXPECT_EQ(record->GetDisplayLevel(), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("DataLevel"));
}

TEST_F(LevelSequencingTest, ALevelOutsideAShortBuildListFallsBackToTheFirstNormalLevel) {
    // Six scenes: two normal levels, and no scenes from index 8 for the random fallback to draw from.
    PlayerPrefs::SetString("DataLevel", R"({"level":5})");
    // Level 5 would be index 8, but the list ends at 5.
    StartGame(6);
    EXPECT_EQ(LoadedLevelIndex(), 4);
    EXPECT_EQ(State(), static_cast<int>(GameState::LOBBY));

    // Loaded a second time for its messages, since the log is off during part of StartGame.
    gm().LoadLevel();
    EXPECT_TRUE(log.Contains("No valid scenes found!"));
    EXPECT_TRUE(log.Contains("loading the first normal level (build index 4)"));
    Frames(1, kStep);
    EXPECT_EQ(LoadedLevelIndex(), 4);
}

TEST_F(LevelSequencingTest, ALevelOutsideALongBuildListIsDrawnFromIndexEightOn) {
    PlayerPrefs::SetString("DataLevel", R"({"level":40})");
    StartGame(12);
    std::set<int> seen;
    // The record stays at level 40, index 43, so each load has to draw again. If the three scenes
    // are equally likely, the chance that 40 draws miss one of them is below one in a million.
    for (int i = 0; i < 40; ++i) {
        gm().LoadLevel();
        Frames(1, kStep);
        seen.insert(LoadedLevelIndex());
    }
    EXPECT_EQ(seen, (std::set<int>{8, 9, 10}));  // 8 up to the last-but-one scene
}

TEST_F(LevelSequencingTest, WithoutLevelScenesNothingIsLoaded) {
    PlayerPrefs::SetString("DataLevel", R"({"level":-3})");
    UseBuildList(1);
    world.scenes().LoadScene(0);
    Frames(1, kStep);
    engine::Log::SetEnabled(true);
    gm().LoadLevel();
    EXPECT_TRUE(log.Contains("There are no level scenes!"));
    EXPECT_TRUE(log.Contains("The build list has no level scene to load"));
    // Two frames in which a wrongly started load would show up as a second scene.
    Frames(2, kStep);
    EXPECT_EQ(world.scenes().sceneCount(), 1);
    // No level arrives to end the loading, so the flag stays set.
    EXPECT_TRUE(gm().isLevelLoading);
}

}  // namespace
