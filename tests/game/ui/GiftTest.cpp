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
#include "game/flow/GameManager.h"
#include "game/ui/UiController.h"
#include "game/ui/UiMainLobby.h"
#include "sdk/ads/AdService.h"
#include "tests/game/ui/UiFixture.h"

namespace game::testing {
namespace {

using engine::Clock;
using engine::DateTime;
using engine::PlayerPrefs;

class GiftTest : public UiTest {
protected:
    GiftTest() { Clock::SetNow(start); }

    void StartGame() {
        ASSERT_TRUE(world.scenes().LoadBuildList());
        world.scenes().LoadScene(0);
        Frames(1);
        engine::Log::SetEnabled(true);  // the game manager switches it off
        for (int i = 0; i < 60 && !(lobby() && lobby()->IsShow()); ++i)
            Frames(1);
        ASSERT_TRUE(lobby() && lobby()->IsShow());
        Frames(1);  // the lobby's first frame binds its buttons
    }
    UiMainLobby* lobby() const {
        GameManager* manager = GameManager::Instance();
        return manager && manager->uiController ? manager->uiController->uiMainLobby.get() : nullptr;
    }
    // The lobby hidden and shown again, as between two levels.
    void Redisplay() {
        lobby()->Show(false, true);
        lobby()->Show(true, true);
    }
    bool GiftShown() const { return lobby()->btnGift->gameObject()->activeSelf(); }
    static std::string Stored() { return PlayerPrefs::GetString("TimeLoginOpenGift", ""); }
    static int Gold() { return PlayerPrefs::GetInt("GOLD", 0); }

    const DateTime start{2026, 12, 23, 12, 0, 0};
};

TEST_F(GiftTest, TheFirstGiftWaitsUntilTakenAndTakingItStartsTheTenMinutes) {
    StartGame();
    EXPECT_TRUE(GiftShown()) << "first launch: the gift is offered at the first lobby";
    EXPECT_TRUE(lobby()->isFistOpen);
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

    Clock::Advance(599);
    Redisplay();
    EXPECT_FALSE(GiftShown());
    Clock::Advance(1);
    Redisplay();
    EXPECT_TRUE(GiftShown()) << "ten minutes after it was taken";
    EXPECT_EQ(Stored(), Clock::Now().ToString()) << "offering it restarts the ten minutes";
    Clock::Advance(300);
    Redisplay();
    EXPECT_FALSE(GiftShown()) << "offered and not taken: gone at a display within the new ten minutes";
}

TEST_F(GiftTest, TheTimerReadsTheStoredTime) {
    StartGame();
    struct Case {
        const char* label;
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
        PlayerPrefs::SetString("TimeLoginOpenGift", stored);
        lobby()->ActiveMainLobby();  // a shown lobby opened again decides the gift again
        EXPECT_EQ(GiftShown(), c.shown);
        EXPECT_EQ(Stored(), c.restarted ? Clock::Now().ToString() : stored);
    }
    EXPECT_TRUE(log.Contains("'yesterday' is not a time stamp"));
}

TEST_F(GiftTest, WithNothingLeftToGiveEveryGiftPays200To999Coins) {
    StartGame();
    std::set<int> amounts;
    for (int i = 0; i < 40; ++i) {
        const int before = Gold();
        lobby()->OnRewardGift(1);
        const int paid = Gold() - before;
        EXPECT_GE(paid, 200);
        EXPECT_LT(paid, 1000);
        amounts.insert(paid);
    }
    EXPECT_GT(amounts.size(), 10u) << "a random amount each time";
    EXPECT_FALSE(GameManager::Instance()->uiController->popupRewardEndGame->IsShow());
}

TEST_F(GiftTest, TheGiftBoxPaysOnlyForAWatchedVideo) {
    StartGame();
    Frames(60);  // the ad manager's first video has loaded
    ASSERT_TRUE(world.Get<engine::UiSystem>().ClickByPath("UI/Lobby/Gift"));
    Frames(1);
    const auto showing = world.Get<sdk::AdService>().Showing();
    ASSERT_TRUE(showing) << "the video is on";
    EXPECT_EQ(showing->placement, "video_reward_gift_box");
    EXPECT_EQ(Gold(), 0) << "nothing before the video is over";
    Frames(20 * 60);
    EXPECT_GE(Gold(), 200);
    EXPECT_FALSE(GiftShown());
}

TEST_F(GiftTest, OfflineTheGiftBoxSaysNoInternetAndPaysNothing) {
    StartGame();
    engine::Reachability::SetForced(engine::NetworkReachability::NotReachable);
    ASSERT_TRUE(world.Get<engine::UiSystem>().ClickByPath("UI/Lobby/Gift"));
    EXPECT_EQ(messages, std::vector<std::string>{"No Internet!"});
    Frames(3 * 60);
    EXPECT_EQ(Gold(), 0);
    EXPECT_TRUE(GiftShown()) << "still there to take";
}

}  // namespace
}  // namespace game::testing
