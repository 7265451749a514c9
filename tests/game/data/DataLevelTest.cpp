/*
 * Pins down how the level record is turned into text, stored under the DataLevel preference and
 * read back. The store hands out a shared record, the test changes it, and SetDataLevel writes it
 * and raises the separate highest level when needed. Later tests put text straight into the
 * preferences to see how the store reads partial, out-of-range and malformed records. Since a good
 * record is cached after its first read, those looped tests make a new store for each text.
 */
#include <gtest/gtest.h>

#include "engine/json/JsonRecord.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/data/DataLevel.h"
#include "game/data/PlayerDataManager.h"
#include "support/GameFixture.h"

namespace {

using engine::PlayerPrefs;

// The exact JSON of a default record, member order included. It serves both as the expected
// written form and as the expected result when a stored record cannot be read.
constexpr const char* kFreshJson =
    R"({"level":1,"levelType":2,"levelCountToBonus":-1,"bonusStepInterstitialIndex":-1,"bonusLevelIndex":0,)"
    R"("displayLevel":1,"isKeyCollected":false})";

class DataLevelTest : public game::testing::GameTest {
protected:
    PlayerDataManager& store = *world.CreateGameObject("Data")->AddComponent<PlayerDataManager>();
};

TEST_F(DataLevelTest, JsonAndTextFormsAreExact) {
    DataLevel record;
    EXPECT_EQ(engine::ToJson(record), kFreshJson);
    EXPECT_EQ(record.ToString(),
              "level: 1, levelType: NormalLevel, levelCountToBonus: -1, bonusStepInterstitialIndex: -1, "
              "bonusLevelIndex: 0, displayLevel: 1, isKeyCollected: False");
    record.SetLevelType(LevelType::Tutorial);
    record.SetKeyCollected(true);
    record.SetDisplayLevel(12);
    EXPECT_EQ(record.ToString(),
              "level: 1, levelType: Tutorial, levelCountToBonus: -1, bonusStepInterstitialIndex: -1, "
              "bonusLevelIndex: 0, displayLevel: 12, isKeyCollected: True");
    // JSON holds the kind as its number where ToString gives its name. The comma in the searched
    // text keeps a longer number such as 12 from matching.
    EXPECT_NE(engine::ToJson(record).find(R"("levelType":1,)"), std::string::npos);
}

TEST_F(DataLevelTest, AFreshInstallReadsDefaultsAndWritesNothing) {
    const auto record = store.GetDataLevel();
    EXPECT_EQ(record->GetLevel(), 1);
    EXPECT_EQ(record->GetLevelType(), LevelType::NormalLevel);
    EXPECT_EQ(record->GetDisplayLevel(), 1);
    EXPECT_EQ(store.GetMaxLevelReached(), 1);
    // Reading must not create the keys, so the defaults above come from the code and not from a
    // stored value.
    EXPECT_FALSE(PlayerPrefs::HasKey("DataLevel"));
    EXPECT_FALSE(PlayerPrefs::HasKey("DataMaxLevelReached"));
}

TEST_F(DataLevelTest, TheRecordIsCachedAndWritesRaiseTheHighestLevelOnly) {
    const auto record = store.GetDataLevel();
    // This compares pointers: the second call must return the same record object, not an equal
    // one.
    EXPECT_EQ(store.GetDataLevel(), record);
    record->SetLevel(7);
    record->SetDisplayLevel(7);
    store.SetDataLevel(record);
    EXPECT_EQ(store.GetDataLevel()->GetLevel(), 7);
    // Level 7 is above the default highest level of 1, so SetDataLevel alone has to raise this
    // key.
    EXPECT_EQ(PlayerPrefs::GetInt("DataMaxLevelReached", 0), 7);
    EXPECT_NE(PlayerPrefs::GetString("DataLevel").find(R"({"level":7,)"), std::string::npos);

    // A replayed level below the highest one leaves the highest in place.
    record->SetLevel(5);
    store.SetDataLevel(record);
    // A direct write of a lower level is ignored too: 3 after 7 leaves 7.
    store.SetMaxLevelReached(3);
    EXPECT_EQ(store.GetMaxLevelReached(), 7);
    // A new store (the next launch) reads the stored text.
    EXPECT_EQ(world.CreateGameObject("Next")->AddComponent<PlayerDataManager>()->GetDataLevel()->GetLevel(),
              5);
}

TEST_F(DataLevelTest, AStoredRecordOfAnotherKindIsReadBackWithIt) {
    // This text must be stored before the first GetDataLevel call, because after that the store
    // answers from its cache.
    PlayerPrefs::SetString("DataLevel", R"({"level":2,"levelType":0,"displayLevel":9})");
    const auto record = store.GetDataLevel();
    EXPECT_EQ(record->GetLevelType(), LevelType::Bonus);
    EXPECT_EQ(record->GetLevel(), 2);
    EXPECT_EQ(record->GetDisplayLevel(), 9);
    EXPECT_EQ(record->GetLevelCountToBonus(), -1);  // absent members keep their defaults
}

TEST_F(DataLevelTest, AStoredKindOutsideTheEnumerationIsLoggedAndReadAsANormalLevel) {
    // The kinds used in these tests are 0, 1 and 2, so 3 and -1 lie just outside them and 99 lies
    // far off.
    for (const int type : {99, -1, 3}) {
        SCOPED_TRACE(type);
        // A new store for each value is needed: one that had already cached a record would not
        // read the next text.
        PlayerDataManager& reader = *world.CreateGameObject("Reader")->AddComponent<PlayerDataManager>();
        PlayerPrefs::SetString("DataLevel", R"({"level":6,"levelType":)" + std::to_string(type) +
                                                R"(,"displayLevel":9,"isKeyCollected":true})");
        log.lines.clear();
        const auto record = reader.GetDataLevel();
        EXPECT_EQ(record->GetLevelType(), LevelType::NormalLevel);
        // Only the bad kind is replaced. The level, display level and key flag from the same text
        // are kept.
        EXPECT_EQ(record->GetLevel(), 6);
        EXPECT_EQ(record->GetDisplayLevel(), 9);
        EXPECT_TRUE(record->IsKeyCollected());
        EXPECT_TRUE(log.Contains("Stored \"DataLevel\" has levelType " + std::to_string(type) +
                                 ", which is not a level type; played as a normal level"));
        EXPECT_EQ(reader.GetDataLevel(), record) << "the repaired record is the cached one";
    }
}

TEST_F(DataLevelTest, AMalformedStoredRecordIsLoggedAndReadFreshWithoutCaching) {
    // The four texts fail in different ways: cut off, an array in place of an object, a member of
    // the wrong type, and valid JSON that holds no record.
    for (const char* bad : {"{\"level\":", "[1,2]", R"({"level":"two"})", "null"}) {
        SCOPED_TRACE(bad);
        PlayerDataManager& reader = *world.CreateGameObject("Reader")->AddComponent<PlayerDataManager>();
        PlayerPrefs::SetString("DataLevel", bad);
        log.lines.clear();
        const auto record = reader.GetDataLevel();
        EXPECT_EQ(engine::ToJson(*record), kFreshJson);
        EXPECT_TRUE(log.Contains("Stored \"DataLevel\" is not a level record"));
        EXPECT_EQ(PlayerPrefs::GetString("DataLevel"), bad);  // the text stays until the next win
        // The first record is still held here, so a new one cannot reuse its address and the
        // comparison is reliable.
        EXPECT_NE(reader.GetDataLevel(), record);             // not cached: read again
    }
}

}  // namespace
