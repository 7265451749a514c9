// The lucky wheel in the game's own main scene, opened from the lobby: the free spin and its seven-hour
// clock, the daily video spins, where the wheel stops, what a slice pays and the milestone gifts.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/math/Mathf.h"
#include "engine/net/Reachability.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/ui/LuckyWheel.h"
#include "game/ui/UiController.h"
#include "tests/game/ui/UiFixture.h"

namespace game::testing {
namespace {

using engine::Clock;
using engine::DateTime;
using engine::PlayerPrefs;

// Plays the lucky wheel in a loaded game, from the buttons to the stored counters. OpenWheel comes
// first, since the other helpers reach the wheel and the player's store through the running
// GameManager. Tests that depend on time or on prizes change the clock or the prize table and then
// call Reopen, because the wheel takes up such changes when it opens. A spin starts from the free
// button or from OnRewardVideo, which stands for a watched video, and LetTheWheelStop runs the
// frames until the prize is paid. Stored counters can be preset before OpenWheel.
class LuckyWheelTest : public UiTest {
protected:
    LuckyWheelTest() {
        Clock::SetNow(start);
        // Keeps the slot of each spin reported, so a test can count the spins or see that none
        // began.
        UiEvents::wheelSpun.Add([this](int slot) { spins.push_back(slot); });
    }

    // Starts the game and opens the wheel with the lobby's SPIN tile.
    void OpenWheel() {
        ASSERT_TRUE(world.scenes().LoadBuildList());
        world.scenes().LoadScene(0);
        Frames(1);
        engine::Log::SetEnabled(true);  // the game manager switches it off
        for (int i = 0; i < 60 && !(ui() && ui()->uiMainLobby->IsShow()); ++i)
            Frames(1);
        ASSERT_TRUE(ui() && ui()->uiMainLobby->IsShow());
        Frames(1);  // the lobby binds its buttons
        ASSERT_TRUE(world.Get<engine::UiSystem>().ClickByPath("UI/Lobby/Spin"));
        ASSERT_TRUE(wheel().IsShow());
        Frames(1);  // the wheel binds its buttons
    }
    // Null while the game is still starting, which the wait in OpenWheel relies on. The wheel()
    // and store() helpers make no such check and are for use after it.
    static UiController* ui() {
        GameManager* manager = GameManager::Instance();
        return manager ? manager->uiController.get() : nullptr;
    }
    static LuckyWheel& wheel() { return *ui()->luckeyWheel; }
    static PlayerDataManager& store() { return *GameManager::Instance()->playerDataManager; }
    // The wheel closed and opened again (not from the lobby, whose interstitial would stop the world).
    void Reopen() {
        // The extra frame after opening lets the wheel bring its buttons and texts up to date
        // before a test reads them.
        wheel().OnBackPressed();
        ui()->OpenLuckyWheel();
        Frames(1);
    }
    // Until the wheel has stopped (a spin takes 3 s).
    void LetTheWheelStop() { Frames(static_cast<int>(LuckyWheel::TIME_ROTATE * 60) + 5); }
    bool Click(const engine::Ref<engine::Button>& button) {
        return world.Get<engine::UiSystem>().Click(*button);
    }
    static bool Usable(const engine::Ref<engine::Button>& button) { return button->IsInteractable(); }
    static bool ClockShown() { return wheel().objClockFreeSpin->activeSelf(); }
    // Every slice of the wheel pays the same prize, so that the drawn slot does not matter.
    static void EverySlice(DataRewardLuckyWheel slice, std::vector<RewardEndGame> milestones = {}) {
        // Works on a copy and swaps the pointer, so the loaded table itself is not altered and the
        // daily spin count carries over. The milestones are replaced as well: with none given, no
        // milestone gift can open a popup. The wheel shows the new table after Reopen.
        auto table = std::make_shared<DataLuckyWheel>(*store().dataLuckyWheel);
        table->ListDataRewrds.assign(8, slice);
        table->ListDataReceiveFrees = std::move(milestones);
        store().dataLuckyWheel = table;
    }
    static int Gold() { return PlayerPrefs::GetInt("GOLD", 0); }
    // Read from the game's data, so the tests hold whatever daily number is configured.
    static int DailyTable() { return store().dataLuckyWheel->NumberSpinDaily; }

    const DateTime start{2026, 3, 7, 12, 0, 0};
    std::vector<int> spins;
};

TEST_F(LuckyWheelTest, TheFreeSpinWaitsSevenHoursBehindItsClock) {
    OpenWheel();
    EXPECT_TRUE(Usable(wheel().btnFreeSpin)) << "first launch";
    EXPECT_FALSE(ClockShown());
    EXPECT_EQ(wheel().txtNumberDaily->text, std::to_string(DailyTable()));
    EXPECT_TRUE(Usable(wheel().btnVideoSpin));

    ASSERT_TRUE(Click(wheel().btnFreeSpin));
    // The spin is reported at the click, before the wheel has stopped.
    EXPECT_EQ(spins.size(), 1u);
    EXPECT_FALSE(Usable(wheel().btnFreeSpin));
    EXPECT_FALSE(Usable(wheel().btnVideoSpin)) << "no second spin while the wheel turns";
    EXPECT_EQ(PlayerPrefs::GetInt("NumberWatchVideoSpin", 0), 1) << "counted as the spin starts";
    EXPECT_EQ(PlayerPrefs::GetInt("NumberWatchDailyVideo", -1), DailyTable()) << "a free spin uses no video";

    // Takes the wait just below seven hours, to 6 hours 59 minutes and some seconds; the label
    // drops the seconds and reads 06H 59M.
    Clock::Advance(3);
    LetTheWheelStop();
    EXPECT_TRUE(ClockShown());
    EXPECT_EQ(wheel().txtClockFreeSpin->text, "06H 59M");
    EXPECT_FALSE(Usable(wheel().btnFreeSpin));
    EXPECT_TRUE(Usable(wheel().btnVideoSpin));
    Frames(5 * 60);
    EXPECT_FALSE(Usable(wheel().btnFreeSpin)) << "the tick counts the wait down, it does not end it";

    // Six of the seven hours are gone, so 59 minutes and some seconds are left.
    Clock::Advance(engine::TimeSpan::FromHours(6));
    Reopen();
    EXPECT_FALSE(Usable(wheel().btnFreeSpin));
    EXPECT_EQ(wheel().txtClockFreeSpin->text, "00H 59M");

    // Now more than eight hours after the spin. The opening of the wheel is what ends the wait and
    // gives the button back.
    Clock::Advance(engine::TimeSpan::FromHours(2));
    Reopen();
    EXPECT_FALSE(ClockShown());
    EXPECT_TRUE(Usable(wheel().btnFreeSpin));
}

TEST_F(LuckyWheelTest, TheLastVideoSpinOfTheDayIsRefilledOnTheNextCalendarDay) {
    // Late in the evening: the refill comes with the date, not 24 hours later.
    Clock::SetNow({2026, 3, 7, 23, 0, 0});
    // Stored before the game starts: one video spin left, and a last time stamp from the morning
    // of the same day, so that opening the wheel does not refill the count.
    PlayerPrefs::SetInt("NumberWatchDailyVideo", 1);
    PlayerPrefs::SetString("TimeLoginSpinVideo", DateTime(2026, 3, 7, 8, 0, 0).ToString());
    OpenWheel();
    EXPECT_EQ(wheel().txtNumberDaily->text, "1");
    ASSERT_TRUE(Usable(wheel().btnVideoSpin));

    // Calls the reward handler directly, as after a watched video, so no ad has to play.
    wheel().OnRewardVideo(1);
    LetTheWheelStop();
    EXPECT_EQ(PlayerPrefs::GetInt("NumberWatchDailyVideo", -1), 0);
    EXPECT_EQ(wheel().txtNumberDaily->text, "0");
    EXPECT_FALSE(Usable(wheel().btnVideoSpin));
    // The count towards the milestone gifts goes up while the daily count goes down; they are
    // stored apart.
    EXPECT_EQ(PlayerPrefs::GetInt("NumberWatchVideoSpin", 0), 1);

    Clock::Advance(engine::TimeSpan::FromMinutes(30));
    Reopen();
    EXPECT_FALSE(Usable(wheel().btnVideoSpin)) << "still the same day";

    // Only 61 minutes after the spin and about 16 hours after the morning's time stamp, so a
    // refill that waited for 24 hours would fail here.
    Clock::Advance(engine::TimeSpan::FromMinutes(31));  // 00:01 the next day
    Reopen();
    EXPECT_EQ(wheel().txtNumberDaily->text, std::to_string(DailyTable()));
    EXPECT_TRUE(Usable(wheel().btnVideoSpin));
}

TEST_F(LuckyWheelTest, OfflineTheVideoSpinSaysNoInternetAndSpinsNothing) {
    OpenWheel();
    engine::Reachability::SetForced(engine::NetworkReachability::NotReachable);
    // The click itself succeeds: the button stays usable offline, and the refusal comes as a
    // message.
    ASSERT_TRUE(Click(wheel().btnVideoSpin));
    // As long as a whole spin, so a spin starting late would be noticed.
    Frames(3 * 60);
    EXPECT_EQ(messages, std::vector<std::string>{"No Internet!"});
    EXPECT_TRUE(spins.empty());
    EXPECT_EQ(PlayerPrefs::GetInt("NumberWatchVideoSpin", 0), 0);
    EXPECT_EQ(wheel().txtNumberDaily->text, std::to_string(DailyTable()));
}

TEST_F(LuckyWheelTest, TheWheelStopsWithTheDrawnSliceUnderThePointer) {
    EXPECT_FLOAT_EQ(LuckyWheel::TargetAngle(2), -2070);  // 90 degrees and five whole turns
    // Both values fit 45 * slot - 2160: slot 0 comes back to where it began after six whole turns,
    // and slot 2 ends 90 degrees away from it.
    EXPECT_FLOAT_EQ(LuckyWheel::TargetAngle(0), -2160);
    OpenWheel();
    const engine::GameObject& pointer = *wheel().transform()->Find("Panel/Pointer")->gameObject();
    const float pointerX = engine::RectTransform::PlacementOf(pointer).origin.x;
    std::vector<bool> seen(8, false);
    // The slot is random, so it spins until slots 0 and 2 have both come up, 40 times at most.
    // Slot 0 alone could not reveal a wheel turned the wrong way, since 0 degrees is the same in
    // both directions; for slot 2, 90 and -90 are half a turn apart.
    for (int spin = 0; spin < 40 && !(seen[0] && seen[2]); ++spin) {
        wheel().OnRewardVideo(1);
        LetTheWheelStop();
        const int slot = wheel().slotWheel;
        seen[static_cast<std::size_t>(slot)] = true;
        const float angle = wheel().wheel->localEulerAngles().z;
        // The remainder removes whole turns and gives the shortest difference. An angle of 359.999
        // for slot 0 becomes -0.001 and passes, where a plain subtraction would miss by almost
        // 360.
        EXPECT_NEAR(std::remainder(angle - 45.0f * static_cast<float>(slot), 360.0f), 0, 0.01f) << slot;
        // Of all the slices, the drawn one is the one nearest the pointer, straight below it.
        const auto centre = [](const RewardLuckyWheel& s) {
            return engine::RectTransform::PlacementOf(*s.gameObject()).origin;
        };
        const engine::Vector2 drawn = centre(*wheel().listItemRewards[static_cast<std::size_t>(slot)]);
        EXPECT_NEAR(drawn.x, pointerX, 0.5f) << slot;
        for (const auto& other : wheel().listItemRewards)
            EXPECT_LE(centre(*other).y, drawn.y + 0.01f) << slot;
        // Its picture stands upright whatever the wheel's angle.
        EXPECT_NEAR(
            engine::RectTransform::PlacementOf(*wheel().listItemRewards[0]->iconReward->gameObject()).angle,
            0, 0.01f);
    }
    EXPECT_TRUE(seen[0] && seen[2]);
    // One report for each counted spin. The stored count started at 0 in this test, so the two
    // numbers can be compared directly.
    EXPECT_EQ(spins.size(), static_cast<std::size_t>(PlayerPrefs::GetInt("NumberWatchVideoSpin", 0)));
}

TEST_F(LuckyWheelTest, EachKindOfSlicePaysWhenTheWheelStops) {
    struct Case {
        const char* name;
        DataRewardLuckyWheel slice;
        bool owned;
        int coins;            // paid when the wheel stops
        std::string picture;  // on the slice before the spin
        bool popup;
    };
    const Case cases[] = {
        {"gold", {TypeGift::GOLD, 0, 250, 0}, false, 250, "IconCoinLuckyWheel", false},
        {"an owned skin", {TypeGift::SKIN, 8, 0, 300}, true, 300, "IconCoin", false},
        {"an owned hat", {TypeGift::HAT, 6, 0, 200}, true, 200, "IconCoinLuckyWheel", false},
        {"a new pet", {TypeGift::PET, 4, 0, 400}, false, 0, "IconPet4", true},
        {"remove ads", {TypeGift::REMOVE_ADS, 0, 0, 0}, false, 0, "", false},
    };
    OpenWheel();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto kind = ItemKind(c.slice.Type);
        // Ownership has to be set before the wheel is opened again, because it decides the
        // picture: an owned item is shown and paid as coins.
        if (kind && c.owned) store().SetUnlockSkin(*kind, c.slice.IdType);
        EverySlice(c.slice);
        Reopen();
        // Any slice would do, as the eight hold the same prize.
        RewardLuckyWheel& display = *wheel().listItemRewards[3];
        const std::string before = display.iconReward->sprite;
        if (!c.picture.empty()) {
            EXPECT_EQ(before, c.picture);
            // The coin number is hidden only for an item not yet owned, here the pet. Gold and the
            // owned skin and hat show their amount.
            EXPECT_EQ(display.txtNumberCoin->gameObject()->activeSelf(), !(kind && !c.owned));
        }
        const int gold = Gold();
        wheel().OnRewardVideo(1);
        // One second into a spin of three, so the wheel is still turning.
        Frames(60);
        EXPECT_EQ(Gold(), gold) << "nothing is paid while the wheel turns";
        LetTheWheelStop();
        EXPECT_EQ(Gold(), gold + c.coins);
        PopupRewardEndGame& popup = *ui()->popupRewardEndGame;
        EXPECT_EQ(popup.IsShow(), c.popup);
        if (c.popup) {
            EXPECT_EQ(popup.imgIcon->sprite, c.picture) << "the popup shows the item won, not coins";
            EXPECT_TRUE(store().GetUnlockSkin(*kind, c.slice.IdType));
            // A won item is put on at once, not just unlocked.
            EXPECT_EQ(store().GetIdEquipSkin(*kind), c.slice.IdType);
            // Closed before the next case, which would otherwise find this popup still open.
            popup.OnBackPressed();
        }
        if (!c.picture.empty()) continue;
        EXPECT_EQ(display.iconReward->sprite, before) << "a slice that grants nothing keeps its picture";
    }
}

TEST_F(LuckyWheelTest, TheFifthSpinGrantsTheFiveSpinGiftOnceTheWheelStops) {
    // Four spins are already counted, so the next one is the fifth whichever button starts it.
    PlayerPrefs::SetInt("NumberWatchVideoSpin", 4);
    OpenWheel();
    // Gold slices open no popup of their own, so a popup seen below can only come from a
    // milestone. The third number of each milestone is its spin count, 5 for the hat and 10 for
    // the skin.
    EverySlice({TypeGift::GOLD, 0, 100, 0},
               {{TypeEquipment::HAT, 3, 5, 150}, {TypeEquipment::SKIN, 5, 10, 300}});
    Reopen();
    ItemFreeReward& five = *wheel().listItemFreeSpin[0];
    ItemFreeReward& ten = *wheel().listItemFreeSpin[1];
    EXPECT_EQ(five.txtNumberSpin->text, "5");
    EXPECT_EQ(five.imgBg->sprite, five.listSprBg[1]) << "not yet received";
    EXPECT_EQ(five.icon->sprite, "IconHat3");

    // A free spin counts towards the milestones just as a video spin does.
    ASSERT_TRUE(Click(wheel().btnFreeSpin));
    Frames(60);
    EXPECT_FALSE(ui()->popupRewardEndGame->IsShow()) << "the gift waits for the wheel to stop";
    LetTheWheelStop();
    PopupRewardEndGame& popup = *ui()->popupRewardEndGame;
    ASSERT_TRUE(popup.IsShow());
    EXPECT_EQ(popup.imgIcon->sprite, "IconHat3");
    EXPECT_TRUE(store().GetUnlockSkin(TypeEquipment::HAT, 3));
    EXPECT_EQ(five.imgBg->sprite, five.listSprBg[0]) << "received";
    // Only the reached milestone changes its background; the one for ten spins still waits.
    EXPECT_EQ(ten.imgBg->sprite, ten.listSprBg[1]);
    EXPECT_EQ(wheel().txtNumberWatchVideo->text, "5");
    EXPECT_FLOAT_EQ(wheel().imgBarProcessWatchVideo->fillAmount(), 0.25f);

    popup.OnBackPressed();
    // The count is still 5 at this opening, so reaching the number is not enough to grant the gift
    // a second time.
    Reopen();
    EXPECT_FALSE(ui()->popupRewardEndGame->IsShow()) << "granted once";
}

}  // namespace
}  // namespace game::testing
