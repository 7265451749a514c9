/*
 * Tests the Profile wallet, which adds coins and keys to counts held by the store and raises the
 * store's actionUITop event for the display. The fixture listens to that event and collects the
 * raised items, so tests can check both the saved number and the notices sent. The wallet also
 * sets up the starting skill when it is created. With no store it must log each call and leave the
 * preferences alone.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "support/GameFixture.h"

namespace {

using engine::PlayerPrefs;

class WalletTest : public game::testing::GameTest {
protected:
    // Member initialisers run before the constructor body, so store and raised already exist here
    // although they are declared below.
    WalletTest() {
        store.actionUITop.Add([this](TypeItem item) { raised.push_back(item); });
    }
    PlayerDataManager& store = *world.CreateGameObject("Data")->AddComponent<PlayerDataManager>();
    std::vector<TypeItem> raised;
};

TEST_F(WalletTest, CreationMakesSureTheSkillZeroIsOwnedAndASkillEquipped) {
    struct Case {
        const char* what;
        int storedOwned;
        int storedEquipped;
        int equipped;
    };
    // The value -100 marks a key that is left unset, which keeps it apart from a stored 0 or -1.
    const Case cases[] = {
        {"fresh install", -100, -100, 0},
        {"owned, none equipped", 1, -1, 0},
        {"owned, another equipped", 1, 2, 2},
        // Unlocking always equips, so the skill that was worn is replaced.
        {"not owned, another equipped", 0, 2, 0},
    };
    for (const Case& c : cases) {
        // The keys left by the previous row have to go, or its unlocked skill would hide what this
        // row tests.
        PlayerPrefs::DeleteAll();
        if (c.storedOwned != -100) PlayerPrefs::SetInt("DataTypeSkinSKILL0", c.storedOwned);
        if (c.storedEquipped != -100) PlayerPrefs::SetInt("DataEquipSkinSKILL", c.storedEquipped);
        // Creating the wallet is the whole action under test, and the results are read from the
        // store.
        const Profile wallet(&store);
        EXPECT_TRUE(store.GetUnlockSkin(TypeEquipment::SKILL, 0)) << c.what;
        EXPECT_EQ(store.GetIdEquipSkin(TypeEquipment::SKILL), c.equipped) << c.what;
        // Only the skill slot is filled in. A hat is not equipped along the way.
        EXPECT_EQ(store.GetIdEquipSkin(TypeEquipment::HAT), -1) << c.what;
    }
}

TEST_F(WalletTest, GoldHasNoBoundsAndEveryChangeRaisesCoin) {
    Profile wallet(&store);
    wallet.AddGold(20, "gift_box");
    wallet.AddGold(-50, "shop_skin");
    EXPECT_EQ(wallet.GetGold(), -30);
    EXPECT_EQ(PlayerPrefs::GetInt("GOLD", 0), -30);
    // Adding 0 leaves the gold at -30 but still raises Coin, which makes the third entry.
    wallet.AddGold(0, "lucky_wheel");
    EXPECT_EQ(raised, (std::vector<TypeItem>{TypeItem::Coin, TypeItem::Coin, TypeItem::Coin}));
}

TEST_F(WalletTest, StoredCountsNearIntsLimitsStopThere) {
    struct Case {
        const char* key;
        int stored;
        int added;
        int expected;
    };
    // Sums stop at the limits of int instead of overflowing, which is undefined for signed numbers
    // in C++. INT_MAX - 1 plus 1 just reaches the limit, and INT_MIN + 2 minus 3 would end one
    // below it, so it stays at INT_MIN.
    const Case cases[] = {
        {"GOLD", INT_MAX, 1, INT_MAX},       {"GOLD", INT_MAX - 1, 1, INT_MAX},
        {"GOLD", INT_MAX, INT_MAX, INT_MAX}, {"GOLD", INT_MIN, -1, INT_MIN},
        {"GOLD", INT_MAX, -1, INT_MAX - 1},  {"KEY", INT_MAX, 1, INT_MAX},
        {"KEY", INT_MIN + 2, -3, INT_MIN},
    };
    Profile wallet(&store);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.stored) + " + " + std::to_string(c.added));
        // The stored count is changed behind the wallet's back, so these rows also need it to read
        // the store at each call.
        PlayerPrefs::SetInt(c.key, c.stored);
        if (std::string_view(c.key) == "GOLD")
            wallet.AddGold(c.added, "test");
        else
            wallet.AddKey(c.added, "test");
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, 0), c.expected);
    }
}

TEST_F(WalletTest, KeysRaiseKeyOnlyWhenOneIsAdded) {
    Profile wallet(&store);
    // The event depends on the amount being exactly 1: adding 3 or -1 changes the count silently.
    // The sum is 3 + 1 - 1 + 1 = 4, with two Key events.
    wallet.AddKey(3, "chest");
    EXPECT_TRUE(raised.empty());
    wallet.AddKey(1, "level");
    wallet.AddKey(-1, "chest");
    wallet.AddKey(1, "level");
    EXPECT_EQ(wallet.GetKey(), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("KEY", 0), 4);
    EXPECT_EQ(raised, (std::vector<TypeItem>{TypeItem::Key, TypeItem::Key}));
}

TEST_F(WalletTest, ThePlayCounterPassesThroughToTheStore) {
    Profile wallet(&store);
    // A negative count is stored as it is, without clamping.
    wallet.SetNumberPlay(-1);
    EXPECT_EQ(PlayerPrefs::GetInt("NumberPlay", 0), -1);
    PlayerPrefs::SetInt("NumberPlay", 6);
    EXPECT_EQ(wallet.GetNumberPlay(), 6);
}

TEST_F(WalletTest, WithoutAStoreEveryCallIsLoggedAndChangesNothing) {
    // Creation without a store skips the skill setup, so the key for skill 0 is not written.
    Profile wallet(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("DataTypeSkinSKILL0"));
    wallet.AddGold(10, "gift_box");
    wallet.AddKey(1, "level");
    wallet.SetNumberPlay(3);
    EXPECT_EQ(wallet.GetGold(), 0);
    EXPECT_EQ(wallet.GetKey(), 0);
    EXPECT_EQ(wallet.GetNumberPlay(), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("GOLD"));
    EXPECT_FALSE(PlayerPrefs::HasKey("KEY"));
    EXPECT_FALSE(PlayerPrefs::HasKey("NumberPlay"));
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(log.Contains("Profile: no PlayerDataManager; coins are not added"));
    EXPECT_TRUE(log.Contains("Profile: no PlayerDataManager; keys are not added"));
    // Three writes and three reads give one line each, so creating the wallet adds no line of its
    // own.
    EXPECT_EQ(log.lines.size(), 6u);
}

}  // namespace
