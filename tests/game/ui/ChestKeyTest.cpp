// The key-chest popup in the game's own main scene, opened by the lobby for a player holding keys: keys
// spent one per chest, coins in every chest until a video has been watched, the grand prize in the first
// chest after it, the done button after the second video and what closing keeps.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/net/Reachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/ItemChest.h"
#include "game/ui/PopupChestKey.h"
#include "game/ui/UiController.h"
#include "sdk/ads/AdService.h"
#include "tests/game/ui/UiFixture.h"

namespace game::testing {
namespace {

using engine::PlayerPrefs;

class ChestKeyTest : public UiTest {
protected:
    // Starts the game with `keys` in the wallet and waits for the lobby.
    void StartGame(int keys) {
        // The wallet is filled before the scene loads, because the lobby decides from the stored
        // keys whether to open the popup.
        PlayerPrefs::SetInt("KEY", keys);
        ASSERT_TRUE(world.scenes().LoadBuildList());
        world.scenes().LoadScene(0);
        Frames(1);
        engine::Log::SetEnabled(true);  // the game manager switches it off
        // ui() is null until the game manager exists, so it is tested before the lobby is asked
        // for. The limit of 60 frames turns a lobby that does not appear into a failed check
        // instead of an endless loop.
        for (int i = 0; i < 60 && !(ui() && ui()->uiMainLobby->IsShow()); ++i)
            Frames(1);
        ASSERT_TRUE(ui() && ui()->uiMainLobby->IsShow());
        Frames(1);  // the popup and its chests bind their buttons
    }
    // Gives null while there is no game manager. The accessors below dereference without a check,
    // so they may be used only after StartGame has succeeded.
    static UiController* ui() {
        GameManager* manager = GameManager::Instance();
        return manager ? manager->uiController.get() : nullptr;
    }
    static PopupChestKey& popup() { return *ui()->popupChestKey; }
    // at() throws on an index past the list instead of reading beyond it.
    static ItemChest& chest(int i) { return *popup().listChest.at(static_cast<std::size_t>(i)); }
    static PlayerDataManager& store() { return *GameManager::Instance()->playerDataManager; }
    // Gold, Keys and RewardIndex read the stored preferences, so the checks see what was saved and
    // not merely what the screen shows.
    static int Gold() { return PlayerPrefs::GetInt("GOLD", 0); }
    static int Keys() { return PlayerPrefs::GetInt("KEY", 0); }
    static int RewardIndex() { return PlayerPrefs::GetInt("CurrentRewardEndGame", 0); }
    // Takes a Ref to a component and looks at its object; the overload below takes a Ref to the
    // object itself. Both count a part as hidden when the reference is empty or a parent is
    // inactive.
    template <class T>
    static bool Shown(const engine::Ref<T>& part) {
        return part && part->gameObject()->activeInHierarchy();
    }
    static bool Shown(const engine::Ref<engine::GameObject>& part) {
        return part && part->activeInHierarchy();
    }
    static int KeyPictures() {
        int n = 0;
        for (const auto& key : popup().listObjKeys)
            n += Shown(key);
        return n;
    }
    // Goes through the UI system and not straight to the handler, so the binding of the button is
    // tested as well.
    bool Click(const engine::Ref<engine::Button>& button) {
        return world.Get<engine::UiSystem>().Click(*button);
    }
    // Opens the chest with a click; the coins it paid.
    int Open(int i) {
        // The pay is the difference in stored gold, so 0 stands for a chest that held the prize as
        // well as for one that stayed closed.
        const int before = Gold();
        EXPECT_TRUE(Click(chest(i).btnChest)) << "chest " << i;
        return Gold() - before;
    }
    // What an opened chest shows: its coin pile, its coin text (and that text), its prize picture.
    struct Inside {
        // The amount is copied even when the text is hidden, so it means something only while the
        // text flag is set.
        bool coins, text, prize;
        std::string amount;
    };
    static Inside Contents(int i) {
        const ItemChest& c = chest(i);
        return {Shown(c.objRewardCoin), Shown(c.txtAmountCoin), Shown(c.imgIconReward),
                c.txtAmountCoin->text};
    }
    // Clicks the video button and lets the video play to its end.
    void WatchVideo() {
        Frames(60);  // the ad manager's first video has loaded
        ASSERT_TRUE(Click(popup().btnVideo));
        ASSERT_TRUE(world.Get<sdk::AdService>().Showing()) << "the video is on";
        EXPECT_EQ(world.Get<sdk::AdService>().Showing()->placement, "video_reward_chest_key");
        // The cap of 20 * 60 = 1200 frames keeps a video that does not end from hanging the test.
        for (int i = 0; i < 20 * 60 && world.Get<sdk::AdService>().Showing(); ++i)
            Frames(1);
    }
    // A chest that paid coins: 100 to 249 of them, shown as the pile and "+{0}".
    static void ExpectCoins(int i, int paid) {
        // Adds the chest number to a failure in this helper, which would otherwise look the same
        // for each chest.
        SCOPED_TRACE("chest " + std::to_string(i));
        EXPECT_GE(paid, ItemChest::kMinCoins);
        EXPECT_LE(paid, ItemChest::kMaxCoins);
        const Inside inside = Contents(i);
        EXPECT_TRUE(inside.coins && inside.text && !inside.prize);
        EXPECT_EQ(inside.amount, "+" + std::to_string(paid));
        EXPECT_FALSE(Shown(chest(i).btnChest)) << "opened";
    }
};

TEST_F(ChestKeyTest, ThreeKeysOpenThreeChestsAndThenTheVideoIsOffered) {
    StartGame(3);
    ASSERT_TRUE(popup().IsShow()) << "the lobby opens it from three keys";
    EXPECT_NE(std::find(shownEvents.begin(), shownEvents.end(),
                        std::pair<std::string, bool>{"PopupChestKey", true}),
              shownEvents.end());
    EXPECT_EQ(popup().reward.Type, store().RewardEndGames()[0].Type);
    EXPECT_EQ(popup().reward.Id, store().RewardEndGames()[0].Id);
    EXPECT_EQ(popup().imgIconReward->sprite, "IconHat1") << "the prize is the reward being earned";

    // Pictures and wallet shrink together. For the second chest, i = 1, there are 2 pictures
    // before the click, then 1 picture and 1 key after it.
    const int expectedPictures[] = {2, 1, 0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(KeyPictures(), 3 - i);
        EXPECT_FALSE(Shown(popup().btnVideo));
        ExpectCoins(i, Open(i));
        EXPECT_EQ(KeyPictures(), expectedPictures[i]);
        EXPECT_EQ(Keys(), 2 - i);
    }
    EXPECT_TRUE(Shown(popup().btnVideo)) << "the keys have run out";
    EXPECT_FALSE(Shown(popup().btnDone));
    EXPECT_FALSE(store().GetUnlockSkin(TypeEquipment::HAT, 1));

    const int gold = Gold();
    EXPECT_EQ(Open(3), 0);
    // The whole list is compared, so this also shows that the three paid openings raised no
    // message.
    EXPECT_EQ(messages, std::vector<std::string>{"Not Enough Key"});
    EXPECT_TRUE(Shown(chest(3).btnChest)) << "a chest without a key stays closed";
    EXPECT_EQ(Keys(), 0);

    // Offline, the click is still accepted but must change nothing except the message: no keys, no
    // coins, and the button stays for another try.
    engine::Reachability::SetForced(engine::NetworkReachability::NotReachable);
    ASSERT_TRUE(Click(popup().btnVideo));
    EXPECT_EQ(messages.back(), "No Internet!");
    EXPECT_EQ(Keys(), 0);
    EXPECT_EQ(Gold(), gold);
    EXPECT_TRUE(Shown(popup().btnVideo));
}

TEST_F(ChestKeyTest, WithoutAVideoNoChestHoldsThePrize) {
    // Nine keys for nine chests: the wallet reaches 0 on the last one, so no step here needs a
    // video.
    StartGame(9);
    EXPECT_EQ(KeyPictures(), 3) << "more keys than pictures show every picture";
    // A set keeps different amounts once. Nine equal draws out of the 150 values from 100 to 249
    // are so unlikely that a size of 1 points to a fixed amount.
    std::set<int> amounts;
    for (int i = 0; i < 9; ++i) {
        const int paid = Open(i);
        ExpectCoins(i, paid);
        amounts.insert(paid);
    }
    EXPECT_GT(amounts.size(), 1u) << "a random amount each time";
    EXPECT_FALSE(store().GetUnlockSkin(TypeEquipment::HAT, 1));
    EXPECT_EQ(RewardIndex(), 0);
    EXPECT_EQ(Keys(), 0);
}

// The course of one opening that starts with three keys, videos watched to their end.
TEST_F(ChestKeyTest, TheFirstChestAfterAVideoHoldsThePrizeAndTheSecondVideoBringsTheDoneButton) {
    // The counter starts at 1 so that the later check can tell an untouched value from one that
    // was reset to 0 when the prize was won.
    PlayerPrefs::SetInt("ProcessReceiveEndGame", 1);
    StartGame(3);
    // Spends the three starting keys, which brings up the video button that WatchVideo clicks.
    for (int i = 0; i < 3; ++i)
        Open(i);
    WatchVideo();
    EXPECT_EQ(Keys(), 3);
    EXPECT_EQ(KeyPictures(), 3);
    EXPECT_FALSE(Shown(popup().btnVideo));
    EXPECT_FALSE(Shown(popup().btnDone));

    EXPECT_EQ(Open(3), 0) << "the prize, not coins";
    const Inside prize = Contents(3);
    EXPECT_TRUE(prize.prize && !prize.coins && !prize.text);
    EXPECT_EQ(chest(3).imgIconReward->sprite, "IconHat1");
    EXPECT_TRUE(store().GetUnlockSkin(TypeEquipment::HAT, 1));
    EXPECT_EQ(store().GetIdEquipSkin(TypeEquipment::HAT), 1) << "won and worn";
    EXPECT_EQ(RewardIndex(), 1) << "the next reward is earned from now on";
    EXPECT_EQ(PlayerPrefs::GetInt("ProcessReceiveEndGame", 0), 1) << "the win counter stays";

    // The prize is used up by chest 3, so the other two keys from the same video pay ordinary
    // coins and the reward index stays at 1.
    ExpectCoins(4, Open(4));
    ExpectCoins(5, Open(5));
    EXPECT_EQ(RewardIndex(), 1) << "one prize an opening";
    EXPECT_TRUE(Shown(popup().btnVideo));

    // Calls the reward callback directly, which gives the three keys of a second video without
    // waiting for one to play.
    popup().OnRewardedVideo(1);
    EXPECT_EQ(Keys(), 3);
    EXPECT_FALSE(Shown(popup().btnVideo));
    EXPECT_FALSE(Shown(popup().btnDone)) << "the done button waits for the next chest";
    ExpectCoins(6, Open(6));
    EXPECT_TRUE(Shown(popup().btnDone));
    EXPECT_FALSE(Shown(popup().btnVideo));
    ExpectCoins(7, Open(7));
    EXPECT_FALSE(Shown(popup().btnVideo)) << "never a third video";
    EXPECT_EQ(RewardIndex(), 1);

    ASSERT_TRUE(Click(popup().btnDone));
    EXPECT_FALSE(popup().IsShow());
    EXPECT_TRUE(ui()->uiMainLobby->IsShow());
    // The second video brought 3 keys and chests 6 and 7 took two of them, which leaves 1. The
    // close button, in contrast, sets the wallet to 0.
    EXPECT_EQ(Keys(), 1) << "the done button keeps the keys left";
}

TEST_F(ChestKeyTest, AnOwnedPrizePaysItsReplacementCoins) {
    // Marks hat 1 as owned before the game starts. It is the first reward of the table, so the
    // popup has to offer its replacement coins instead.
    PlayerPrefs::SetInt("DataTypeSkinHAT1", 1);
    StartGame(1);
    EXPECT_FALSE(popup().IsShow()) << "one key opens nothing";
    // The lobby does not open the popup for a single key, so the test opens it with the reward it
    // wants.
    ui()->OpenPopupChestKey(store().RewardEndGames()[0]);
    Frames(1);
    EXPECT_EQ(popup().imgIconReward->sprite, "IconCoin");
    // Uses up the only key before the video reward arrives, so that chest 1 is the first one
    // opened after it and therefore holds the prize.
    Open(0);
    popup().OnRewardedVideo(1);
    const int replace = store().RewardEndGames()[0].NumberCoinReplace;
    EXPECT_EQ(Open(1), replace);
    const Inside inside = Contents(1);
    EXPECT_TRUE(inside.prize && inside.text && !inside.coins);
    EXPECT_EQ(inside.amount, "+" + std::to_string(replace));
    EXPECT_EQ(chest(1).imgIconReward->sprite, "IconCoin");
    // The index moves on although coins were paid instead of the hat, so the same owned reward is
    // not offered again.
    EXPECT_EQ(RewardIndex(), 1);
}

TEST_F(ChestKeyTest, ClosingGivesUpTheKeysLeft) {
    StartGame(3);
    // One of three keys is spent, so closing has two left to give up and the 0 checked below can't
    // come from opening chests.
    Open(0);
    ASSERT_TRUE(Click(popup().btnClose));
    EXPECT_EQ(Keys(), 0);
    EXPECT_FALSE(popup().IsShow());
    EXPECT_TRUE(ui()->uiMainLobby->IsShow());
    EXPECT_EQ(shownEvents.back(), (std::pair<std::string, bool>{"PopupChestKey", false}));
}

TEST_F(ChestKeyTest, AStoredRewardIndexPastTheTableOffersTheLastReward) {
    // Stored before the start, the index is far past the end of the table. The popup must fall
    // back to the last entry instead of reading beyond it or staying shut.
    PlayerPrefs::SetInt("CurrentRewardEndGame", 99);
    StartGame(3);
    ASSERT_TRUE(popup().IsShow());
    const RewardEndGame& last = store().RewardEndGames().back();
    EXPECT_EQ(popup().reward.Type, last.Type);
    EXPECT_EQ(popup().reward.Id, last.Id);
    // A new opening closes every chest again.
    Open(0);
    // Hides the popup without its buttons. The same chest objects are used for the next opening,
    // so chest 0 would still show its coins if opening did not reset it.
    popup().Show(false, true);
    ui()->OpenPopupChestKey(last);
    EXPECT_TRUE(Shown(chest(0).btnChest));
    EXPECT_FALSE(Contents(0).coins);
}

}  // namespace
}  // namespace game::testing
