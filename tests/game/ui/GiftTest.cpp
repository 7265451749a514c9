// The lobby's gift box in the game's own main scene: when the ten-minute timer shows it, and what a
// taken gift pays.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engine/core/Clock.h"
#include "engine/net/Reachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "game/data/DataShop.h"
#include "game/flow/GameManager.h"
#include "game/shop/ShopCharacter.h"
#include "game/ui/PopupRewardEndGame.h"
#include "game/ui/UiController.h"
#include "game/ui/UiMainLobby.h"
#include "sdk/ads/AdService.h"
#include "tests/game/ui/UiFixture.h"

namespace game::testing {
namespace {

using engine::Clock;
using engine::DateTime;
using engine::PlayerPrefs;

// Runs the lobby's gift box in a loaded game, with the clock under the test's control. StartGame
// brings the lobby up, and UseCatalogue swaps the item catalogue that a gift draws from. The tests
// then move the clock or the stored time, have the lobby displayed again, and read back the box,
// the coins and the stored time. Most of them hand out the gift by calling OnRewardGift directly;
// the last two click the box itself, so that the video and the network check take part. The
// helpers that use the GameManager need StartGame first.
class GiftTest : public UiTest {
protected:
    // The clock is fixed before a scene is loaded, so the game never sees the real time. The start
    // member already has its value here, because member initializers run before the constructor's
    // body.
    GiftTest() { Clock::SetNow(start); }

    void StartGame() {
        ASSERT_TRUE(world.scenes().LoadBuildList());
        world.scenes().LoadScene(0);
        Frames(1);
        // This has to come after the first frame, or the manager would switch the log off again.
        // The timer test looks for a logged message.
        engine::Log::SetEnabled(true);  // the game manager switches it off
        // The lobby opens some frames after the scene has loaded. The limit of 60 frames turns a
        // lobby that never opens into a failed assertion instead of an endless loop.
        for (int i = 0; i < 60 && !(lobby() && lobby()->IsShow()); ++i)
            Frames(1);
        ASSERT_TRUE(lobby() && lobby()->IsShow());
        Frames(1);  // the lobby's first frame binds its buttons
    }
    // Null until the manager and its UI controller exist, so the wait in StartGame can ask from
    // the first frame on.
    UiMainLobby* lobby() const {
        GameManager* manager = GameManager::Instance();
        return manager && manager->uiController ? manager->uiController->uiMainLobby.get() : nullptr;
    }
    // The lobby hidden and shown again, as between two levels.
    void Redisplay() {
        // The gift is decided when the lobby is displayed, so the tests move the clock first and
        // then call this; moving the clock alone leaves the box as it was.
        lobby()->Show(false, true);
        lobby()->Show(true, true);
    }
    // The character shop that the lobby reads the gift's items from, with this catalogue.
    void UseCatalogue(DataShopSkin catalogue) {
        auto* shop = world.CreateGameObject("TestShop")->AddComponent<ShopCharacter>();
        shop->dataShopSkin = std::make_shared<const DataShopSkin>(std::move(catalogue));
        // Replaces the scene's own shop in the controller, which therefore has to exist already.
        // Gifts taken from now on see only the given catalogue.
        GameManager::Instance()->uiController->shopCharater = shop;
    }
    static DataShop Item(int id, TypeUnlockSkin ways) { return {id, ways, 1, 100}; }
    // An owned skin and wheel-only items: nothing a gift may give.
    DataShopSkin NothingToGive() {
        // This writes to the player's store, not to the catalogue: skin 0 is ruled out by being
        // owned, while skin 1 and hat 0 are ruled out by their SPIN flag. Hat 0 shows that SPIN
        // excludes an item even when COIN is set beside it.
        GameManager::Instance()->playerDataManager->SetUnlockSkin(TypeEquipment::SKIN, 0);
        DataShopSkin c;
        c.listDataShopSkins = {Item(0, TypeUnlockSkin::NONE), Item(1, TypeUnlockSkin::SPIN)};
        c.listDataShopHats = {Item(0, TypeUnlockSkin::SPIN | TypeUnlockSkin::COIN)};
        return c;
    }
    bool GiftShown() const { return lobby()->btnGift->gameObject()->activeSelf(); }
    // An empty string means that no time has been stored yet.
    static std::string Stored() { return PlayerPrefs::GetString("TimeLoginOpenGift", ""); }
    static int Gold() { return PlayerPrefs::GetInt("GOLD", 0); }

    const DateTime start{2026, 12, 23, 12, 0, 0};
};

TEST_F(GiftTest, TheFirstGiftWaitsUntilTakenAndTakingItStartsTheTenMinutes) {
    StartGame();
    UseCatalogue(NothingToGive());
    EXPECT_TRUE(GiftShown()) << "first launch: the gift is offered at the first lobby";
    EXPECT_TRUE(lobby()->isFistOpen);
    // An hour is six times the waiting time. The box staying up shows that the ten minutes do not
    // run before a first gift is taken.
    Clock::Advance(3600);
    Redisplay();
    EXPECT_TRUE(GiftShown()) << "still offered while never taken";
    EXPECT_EQ(Stored(), "") << "offering the first gift stores no time";

    lobby()->OnRewardGift(1);
    EXPECT_FALSE(GiftShown()) << "taken: the box goes at once";
    EXPECT_FALSE(lobby()->isFistOpen);
    EXPECT_EQ(Stored(), Clock::Now().ToString());
    EXPECT_GE(Gold(), 200) << "no item to give: coins";
    EXPECT_LT(Gold(), 1000);
    EXPECT_TRUE(EffectPlaying()) << "the reward sound";

    // One second short of the 600. This display must also leave the stored time alone: if it
    // restarted the wait, the single second added next would not bring the box back.
    Clock::Advance(599);
    Redisplay();
    EXPECT_FALSE(GiftShown());
    Clock::Advance(1);
    Redisplay();
    EXPECT_TRUE(GiftShown()) << "ten minutes after it was taken";
    EXPECT_EQ(Stored(), Clock::Now().ToString()) << "offering it restarts the ten minutes";
    // Only 300 of the 600 seconds have passed since the box was offered again, so this display
    // hides it although nobody took it.
    Clock::Advance(300);
    Redisplay();
    EXPECT_FALSE(GiftShown()) << "offered and not taken: gone at a display within the new ten minutes";
}

TEST_F(GiftTest, TheTimerReadsTheStoredTime) {
    StartGame();
    struct Case {
        const char* label;
        // A negative number puts the stored time ahead of the clock: -60 is stored as one minute
        // from now.
        std::optional<int> storedSecondsAgo;  // none: this text is stored instead
        const char* text;
        bool shown, restarted;
    };
    const Case cases[] = {
        {"a minute ago", 60, "", false, false},
        {"599 s ago", 599, "", false, false},
        {"exactly ten minutes ago", 600, "", true, true},
        {"a day ago", 86400, "", true, true},
        {"in the future (the clock went back)", -60, "", false, false},
        {"not a time stamp", std::nullopt, "yesterday", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string stored =
            c.storedSecondsAgo ? Clock::Now().AddSeconds(-*c.storedSecondsAgo).ToString() : c.text;
        // Overwrites whatever the case before left behind, so the cases do not depend on their
        // order.
        PlayerPrefs::SetString("TimeLoginOpenGift", stored);
        lobby()->ActiveMainLobby();  // a shown lobby opened again decides the gift again
        EXPECT_EQ(GiftShown(), c.shown);
        // Showing the gift stores the current time, even in place of unreadable text. When it
        // stays hidden, the stored text must be unchanged, or repeated displays would keep pushing
        // the gift away.
        EXPECT_EQ(Stored(), c.restarted ? Clock::Now().ToString() : stored);
    }
    EXPECT_TRUE(log.Contains("'yesterday' is not a time stamp"));
}

TEST_F(GiftTest, WithNothingLeftToGiveEveryGiftPays200To999Coins) {
    StartGame();
    UseCatalogue(NothingToGive());
    std::set<int> amounts;
    for (int i = 0; i < 40; ++i) {
        // Coins add up over the 40 gifts, so each payment is measured as a difference.
        const int before = Gold();
        lobby()->OnRewardGift(1);
        const int paid = Gold() - before;
        EXPECT_GE(paid, 200);
        EXPECT_LT(paid, 1000);
        amounts.insert(paid);
    }
    // There are 800 possible amounts from 200 to 999, so 40 evenly spread draws would practically
    // never give ten or fewer different ones. A fixed amount would leave just one in the set.
    EXPECT_GT(amounts.size(), 10u) << "a random amount each time";
    EXPECT_FALSE(GameManager::Instance()->uiController->popupRewardEndGame->IsShow());
}

TEST_F(GiftTest, ItemGiftsAreLockedSkinsFirstThenHatsNeverWheelOnes) {
    StartGame();
    // The items that cannot be given stay in the catalogue beside the two that can, so a wrong
    // pick would show up.
    DataShopSkin catalogue = NothingToGive();
    catalogue.listDataShopSkins.push_back(Item(4, TypeUnlockSkin::COIN | TypeUnlockSkin::VIDEO));
    catalogue.listDataShopHats.push_back(Item(3, TypeUnlockSkin::VIDEO));
    UseCatalogue(std::move(catalogue));
    PlayerDataManager& store = *GameManager::Instance()->playerDataManager;
    PopupRewardEndGame& popup = *GameManager::Instance()->uiController->popupRewardEndGame;

    struct Step {
        const char* label;
        TypeEquipment kind;
        int id;  // -1: coins
    };
    const Step steps[] = {
        {"the one locked skin that the wheel does not hold", TypeEquipment::SKIN, 4},
        {"no skin left: the hat", TypeEquipment::HAT, 3},
        {"nothing left: coins", TypeEquipment::SKIN, -1},
    };
    // The steps build on each other and cannot be reordered: skin 4 is owned after the first and
    // hat 3 after the second, which is what leaves only coins for the third.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        // The popup of the step before would otherwise still be open and pass for this step's
        // result, or fail the coins step.
        if (popup.IsShow()) popup.Show(false, true);
        lobby()->isFistOpen = true;  // a first gift is always an item when one is left
        const int gold = Gold();
        lobby()->OnRewardGift(1);
        if (step.id == -1) {
            EXPECT_FALSE(popup.IsShow());
            EXPECT_GE(Gold() - gold, 200);
            continue;
        }
        // An item gift pays no coins on top.
        EXPECT_EQ(Gold(), gold);
        EXPECT_TRUE(store.GetUnlockSkin(step.kind, step.id));
        ASSERT_TRUE(popup.IsShow()) << "the reward popup shows the item";
        EXPECT_EQ(popup._reward.Type, step.kind);
        EXPECT_EQ(popup._reward.Id, step.id);
    }
    EXPECT_FALSE(store.GetUnlockSkin(TypeEquipment::SKIN, 1)) << "wheel-only";
    EXPECT_FALSE(store.GetUnlockSkin(TypeEquipment::HAT, 0)) << "wheel-only among other ways";
}

// On the game's own catalogue the first gift is one of its locked skins that the wheel does not hold.
TEST_F(GiftTest, TheGiftBoxPaysOnlyForAWatchedVideo) {
    StartGame();
    Frames(60);  // the ad manager's first video has loaded
    ASSERT_TRUE(world.Get<engine::UiSystem>().ClickByPath("UI/Lobby/Gift"));
    Frames(1);
    const auto showing = world.Get<sdk::AdService>().Showing();
    ASSERT_TRUE(showing) << "the video is on";
    EXPECT_EQ(showing->placement, "video_reward_gift_box");
    PopupRewardEndGame& popup = *GameManager::Instance()->uiController->popupRewardEndGame;
    EXPECT_FALSE(popup.IsShow()) << "nothing before the video is over";
    // Twenty seconds of frames, enough for the video to end and the reward to arrive.
    Frames(20 * 60);
    EXPECT_FALSE(GiftShown());
    ASSERT_TRUE(popup.IsShow());
    EXPECT_EQ(popup._reward.Type, TypeEquipment::SKIN);
    EXPECT_TRUE(
        GameManager::Instance()->playerDataManager->GetUnlockSkin(TypeEquipment::SKIN, popup._reward.Id));
    // The controller holds the shop through a more general type; the cast is needed to reach its
    // catalogue.
    const auto* shop =
        dynamic_cast<ShopCharacter*>(GameManager::Instance()->uiController->shopCharater.get());
    ASSERT_TRUE(shop);
    // Uses the id as a position in the list, which relies on the game's catalogue listing its
    // skins in id order from 0. The at() call throws if the id is outside the list.
    const DataShop& item = shop->Catalogue().listDataShopSkins.at(static_cast<size_t>(popup._reward.Id));
    EXPECT_FALSE(OffersUnlock(item.typeUnlock, TypeUnlockSkin::SPIN));
    EXPECT_EQ(Gold(), 0);
}

TEST_F(GiftTest, OfflineTheGiftBoxSaysNoInternetAndPaysNothing) {
    StartGame();
    // Set only after the lobby is up, so the game starts normally and just the click meets the
    // missing network.
    engine::Reachability::SetForced(engine::NetworkReachability::NotReachable);
    ASSERT_TRUE(world.Get<engine::UiSystem>().ClickByPath("UI/Lobby/Gift"));
    EXPECT_EQ(messages, std::vector<std::string>{"No Internet!"});
    // Three more seconds, so that a payment arriving late would be noticed too.
    Frames(3 * 60);
    EXPECT_EQ(Gold(), 0);
    EXPECT_TRUE(GiftShown()) << "still there to take";
}

}  // namespace
}  // namespace game::testing
