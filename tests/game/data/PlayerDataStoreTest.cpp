/*
 * Checks the store's plain saved values against the preference keys behind them: defaults,
 * counters, time stamps, switches, items, the highest level and the last roles. Most tests go
 * around the store on one side, writing through it and reading PlayerPrefs directly, or the other
 * way round. A setter and getter that agreed on a wrong key would therefore still fail. The key
 * names are part of the save format, so changing one would lose what players have already stored.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/prefs/PlayerPrefs.h"
#include "game/data/PlayerDataManager.h"
#include "support/GameFixture.h"

namespace {

using engine::PlayerPrefs;
using Type = TypeEquipment;

class PlayerDataStoreTest : public game::testing::GameTest {
protected:
    PlayerDataManager& store = *world.CreateGameObject("Data")->AddComponent<PlayerDataManager>();
};

TEST_F(PlayerDataStoreTest, AFreshInstallReadsEveryDefault) {
    // An equipped id of -1 means nothing is worn, which keeps it apart from item 0, a real id.
    for (const Type type : {Type::HAT, Type::SKIN, Type::PET, Type::SKILL}) {
        EXPECT_EQ(store.GetIdEquipSkin(type), -1);
        EXPECT_FALSE(store.GetUnlockSkin(type, 0));
        EXPECT_EQ(store.GetNumberWatchVideoSkin(type, 0), 0);
    }
    EXPECT_EQ(store.GetMaxLevelReached(), 1);
    EXPECT_EQ(store.GetGold(), 0);
    EXPECT_EQ(store.GetKey(), 0);
    EXPECT_EQ(store.GetCurrentIndexRewardEndGame(), 0);
    EXPECT_EQ(store.GetProcessReceiveRewardEndGame(), 0);
    // Zero is the answer only because this store has no wheel table. With one assigned, the
    // default comes from the table.
    EXPECT_EQ(store.GetNumberWatchDailyVideo(), 0);
    EXPECT_TRUE(store.GetFreeSpin());
    EXPECT_EQ(store.GetNumberWatchVideoSpin(), 0);
    EXPECT_EQ(store.GetTimeLoginSpinFreeWheel(), "");
    EXPECT_EQ(store.GetTimeLoginSpinVideo(), "");
    EXPECT_EQ(store.GetTimeLoginOpenGift(), "");
    EXPECT_TRUE(store.GetSoundSetting());
    EXPECT_TRUE(store.GetMusicSetting());
    EXPECT_EQ(store.GetNumberPlay(), 0);
    // No stored roles is reported as an empty optional, not as an empty list.
    EXPECT_EQ(store.GetLastLevelRoles(), std::nullopt);
}

TEST_F(PlayerDataStoreTest, DailyVideoSpinsDefaultToTheWheelTablesCountReadAtEachCall) {
    auto wheel = std::make_shared<DataLuckyWheel>();
    wheel->NumberSpinDaily = 3;
    store.dataLuckyWheel = wheel;
    EXPECT_EQ(store.GetNumberWatchDailyVideo(), 3);
    // The table is changed after the first read. Getting 5 now shows that the store did not keep
    // the earlier 3.
    wheel->NumberSpinDaily = 5;
    EXPECT_EQ(store.GetNumberWatchDailyVideo(), 5);
    // A stored 0 wins over the table's 5, so a used-up count is not mistaken for one that was
    // never saved.
    store.SetNumberWatchDailyVideo(0);
    EXPECT_EQ(store.GetNumberWatchDailyVideo(), 0);
}

TEST_F(PlayerDataStoreTest, EveryCounterReadsAndWritesItsOwnKey) {
    // Each row ties a key to its getter and setter. std::function lets member pointers and lambdas
    // share a column, with the store passed as the first argument.
    struct Case {
        const char* key;
        std::function<int(PlayerDataManager&)> get;
        std::function<void(PlayerDataManager&, int)> set;
    };
    const Case cases[] = {
        {"GOLD", &PlayerDataManager::GetGold, &PlayerDataManager::SetGold},
        {"KEY", &PlayerDataManager::GetKey, &PlayerDataManager::SetKey},
        {"CurrentRewardEndGame", &PlayerDataManager::GetCurrentIndexRewardEndGame,
         &PlayerDataManager::SetCurrentIndexRewardEndGame},
        {"ProcessReceiveEndGame", &PlayerDataManager::GetProcessReceiveRewardEndGame,
         &PlayerDataManager::SetProcessReceiveRewardEndGame},
        {"NumberWatchDailyVideo", &PlayerDataManager::GetNumberWatchDailyVideo,
         &PlayerDataManager::SetNumberWatchDailyVideo},
        {"NumberWatchVideoSpin", &PlayerDataManager::GetNumberWatchVideoSpin,
         &PlayerDataManager::SetNumberWatchVideoSpin},
        {"NumberPlay", &PlayerDataManager::GetNumberPlay, &PlayerDataManager::SetNumberPlay},
        {"DataNumberWatchVideoSKIN12",
         [](PlayerDataManager& s) { return s.GetNumberWatchVideoSkin(Type::SKIN, 12); },
         [](PlayerDataManager& s, int n) { s.SetNumberWatchVideoSkin(Type::SKIN, 12, n); }},
        {"DataEquipSkinHAT", [](PlayerDataManager& s) { return s.GetIdEquipSkin(Type::HAT); },
         [](PlayerDataManager& s, int id) { s.SetIdEquipSkin(Type::HAT, id); }},
    };
    for (const Case& c : cases) {
        // The setter is checked by a direct read and the getter by a direct write, each with its
        // own number. The fallback 99 would show up if the setter had used another key, and -7
        // shows that negative counts are not clamped.
        c.set(store, -7);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, 99), -7) << c.key;
        PlayerPrefs::SetInt(c.key, 41);
        EXPECT_EQ(c.get(store), 41) << c.key;
        // A value of the wrong kind reads as the default.
        PlayerPrefs::SetString(c.key, "41");
        // The equipped hat is the one row whose default is -1. The string_view makes this a
        // comparison of text, since == on two const char pointers compares addresses.
        const int defaultValue = std::string_view(c.key) == "DataEquipSkinHAT" ? -1 : 0;
        EXPECT_EQ(c.get(store), defaultValue) << c.key;
    }
}

TEST_F(PlayerDataStoreTest, TimeStampsAreTextsUnderTheirKeys) {
    struct Case {
        const char* key;
        std::function<std::string(PlayerDataManager&)> get;
        std::function<void(PlayerDataManager&, const std::string&)> set;
    };
    const Case cases[] = {
        {"TimeSpinFreeWheel", &PlayerDataManager::GetTimeLoginSpinFreeWheel,
         &PlayerDataManager::SetTimeLoginSpinFreeWheel},
        {"TimeLoginSpinVideo", &PlayerDataManager::GetTimeLoginSpinVideo,
         &PlayerDataManager::SetTimeLoginSpinVideo},
        {"TimeLoginOpenGift", &PlayerDataManager::GetTimeLoginOpenGift,
         &PlayerDataManager::SetTimeLoginOpenGift},
    };
    for (const Case& c : cases) {
        // The stamp must come back character for character, as the store does not reformat it.
        c.set(store, "12/23/2026 04:50:00");
        EXPECT_EQ(PlayerPrefs::GetString(c.key), "12/23/2026 04:50:00") << c.key;
        EXPECT_EQ(c.get(store), "12/23/2026 04:50:00") << c.key;
        // A number under the key is of the wrong kind, so the getter falls back to its default
        // text.
        PlayerPrefs::SetInt(c.key, 5);
        EXPECT_EQ(c.get(store), "") << c.key;
    }
}

TEST_F(PlayerDataStoreTest, SwitchesAreOnOnlyWhenOneAndTheFreeSpinWhileAboveZero) {
    struct Case {
        int stored;
        bool switchOn;
        bool freeSpin;
    };
    // The stored 2 separates the two rules: a switch needs exactly 1, while the free spin needs
    // any value above 0. So 2 reads as off for sound and music but on for the spin.
    for (const Case c :
         {Case{1, true, true}, Case{2, false, true}, Case{0, false, false}, Case{-1, false, false}}) {
        PlayerPrefs::SetInt("SoundSetting", c.stored);
        PlayerPrefs::SetInt("MusicSetting", c.stored);
        PlayerPrefs::SetInt("FreeSpin", c.stored);
        EXPECT_EQ(store.GetSoundSetting(), c.switchOn) << c.stored;
        EXPECT_EQ(store.GetMusicSetting(), c.switchOn) << c.stored;
        EXPECT_EQ(store.GetFreeSpin(), c.freeSpin) << c.stored;
    }
    store.SetSoundSetting(true);
    store.SetMusicSetting(false);
    store.SetFreeSpin(true);
    // The fallback -5 is a value no setter writes here, so a missing key cannot pass for a stored
    // 0 or 1.
    EXPECT_EQ(PlayerPrefs::GetInt("SoundSetting", -5), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("MusicSetting", -5), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("FreeSpin", -5), 1);
    store.SetSoundSetting(false);
    store.SetFreeSpin(false);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundSetting", -5), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("FreeSpin", -5), 0);
}

TEST_F(PlayerDataStoreTest, ItemKeysAreBuiltFromTheKindsNameAndUnlockingEquips) {
    // One call writes two keys: DataTypeSkinPET3 becomes 1 for owned, and DataEquipSkinPET becomes
    // 3 for worn.
    store.SetUnlockSkin(Type::PET, 3);
    EXPECT_EQ(PlayerPrefs::GetInt("DataTypeSkinPET3", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("DataEquipSkinPET", -1), 3);
    EXPECT_TRUE(store.GetUnlockSkin(Type::PET, 3));
    // Kind and id are joined without a separator, so pet 3 and pet 30 share a beginning. Owning
    // one must not count as owning the other.
    EXPECT_FALSE(store.GetUnlockSkin(Type::PET, 30));
    EXPECT_FALSE(store.GetUnlockSkin(Type::HAT, 3));

    // Any non-zero value reads as owned.
    PlayerPrefs::SetInt("DataTypeSkinSKILL12", 7);
    PlayerPrefs::SetInt("DataTypeSkinHAT0", -1);
    EXPECT_TRUE(store.GetUnlockSkin(Type::SKILL, 12));
    EXPECT_TRUE(store.GetUnlockSkin(Type::HAT, 0));

    // A value outside the enumeration has no name to build a key from, so the store throws instead
    // of using a made-up key.
    const auto undefined = static_cast<TypeEquipment>(9);
    EXPECT_THROW(store.GetIdEquipSkin(undefined), std::invalid_argument);
    EXPECT_THROW(store.SetUnlockSkin(undefined, 1), std::invalid_argument);
}

TEST_F(PlayerDataStoreTest, TheHighestLevelReachedNeverGoesDown) {
    store.SetMaxLevelReached(7);
    store.SetMaxLevelReached(3);
    EXPECT_EQ(store.GetMaxLevelReached(), 7);
    EXPECT_EQ(PlayerPrefs::GetInt("DataMaxLevelReached", 0), 7);
    // A higher level is still accepted after the lower one was refused, so the value ends at 9.
    store.SetMaxLevelReached(9);
    EXPECT_EQ(store.GetMaxLevelReached(), 9);
}

TEST_F(PlayerDataStoreTest, LastLevelRolesAreTheirValuesJoinedByCommas) {
    store.SetLastLevelRoles({Role::Sword, Role::Hunter});
    // The roles are stored as their numbers in the given order: Sword is 1 and Hunter is 4.
    EXPECT_EQ(PlayerPrefs::GetString("LastLevelRoles"), "1,4");
    EXPECT_EQ(store.GetLastLevelRoles(), (std::vector<Role>{Role::Sword, Role::Hunter}));

    store.SetLastLevelRoles({Role::CatMan, Role::Gunner, Role::Captain});
    EXPECT_EQ(PlayerPrefs::GetString("LastLevelRoles"), "0,3,5");
    store.SetLastLevelRoles({Role::Trapper});
    // A single role is stored without a comma and must still parse as a list of one.
    EXPECT_EQ(store.GetLastLevelRoles(), (std::vector<Role>{Role::Trapper}));

    store.SetLastLevelRoles({});
    // An empty list is written as well: the fallback x would come back if the key were missing.
    EXPECT_EQ(PlayerPrefs::GetString("LastLevelRoles", "x"), "");
    EXPECT_EQ(store.GetLastLevelRoles(), std::nullopt);
    // Reading back an empty list is a normal case and logs nothing, unlike the malformed texts
    // below.
    EXPECT_TRUE(log.lines.empty());

    // Parsing is strict, and one bad part rejects the whole text. The cases cover empty parts at
    // the end, start and middle, a space, a word, numbers that are no role, and one too large for
    // a 32-bit int.
    for (const char* bad : {"1,4,", ",1", "1,,4", "1, 4", "x", "7", "-1", "99999999999"}) {
        log.lines.clear();
        PlayerPrefs::SetString("LastLevelRoles", bad);
        EXPECT_EQ(store.GetLastLevelRoles(), std::nullopt) << bad;
        EXPECT_TRUE(log.Contains("Stored \"LastLevelRoles\" is not a list of roles")) << bad;
    }
}

}  // namespace
