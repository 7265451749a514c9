// The two reminders in the game's own main scene: the channels and the open-app reminder at the start,
// the lucky-wheel reminder after free spins, and what the service's status of a kept identifier does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/data/EnumNames.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/GameManager.h"
#include "game/services/NotificationManager.h"
#include "game/ui/LuckyWheel.h"
#include "game/ui/UiController.h"
#include "sdk/notifications/NotificationService.h"
#include "tests/game/ui/UiFixture.h"

namespace game::testing {
namespace {

using engine::Clock;
using engine::DateTime;
using sdk::NotificationStatus;

// Runs the reminders inside the real main scene with a clock that stands at a fixed start, and
// records what the notification service reports as changed. A reminder is set 24 hours ahead of
// the call, so the tests can state fire times in full.
class NotificationManagerTest : public UiTest {
protected:
    NotificationManagerTest() {
        // Members are initialised before the constructor's body runs, so start is ready here
        // although it is declared at the end of the class. The clock must be set before StartGame,
        // which schedules the first reminder.
        Clock::SetNow(start);
        // Each change becomes one text of operation, channel and fire time, which lets a test
        // compare the whole sequence at once.
        service().changed.Add([this](sdk::NotificationOp op, const sdk::ScheduledNotification& n) {
            changes.push_back(std::string(engine::EnumName(op).value_or("?")) + " " + n.channel + " " +
                              n.notification.fireTime.ToString());
        });
    }
    // The clock is shared by the whole program, so a fixed time would otherwise leak into later
    // tests.
    ~NotificationManagerTest() override { Clock::UseSystemTime(); }

    void StartGame() {
        ASSERT_TRUE(world.scenes().LoadBuildList());
        world.scenes().LoadScene(0);
        // Waits at most 120 frames for the lobby, so a scene that does not come up fails the test
        // instead of hanging it.
        for (int i = 0; i < 120 && !(ui() && ui()->uiMainLobby->IsShow()); ++i)
            Frames(1);
        ASSERT_TRUE(ui() && ui()->uiMainLobby->IsShow());
        Frames(1);                      // the lobby binds its buttons
        engine::Log::SetEnabled(true);  // the game manager switches it off
    }
    static UiController* ui() {
        // There is no game manager until the scene is loaded, so ui() can be null, and the waiting
        // loop tests it first.
        GameManager* manager = GameManager::Instance();
        return manager ? manager->uiController.get() : nullptr;
    }
    sdk::NotificationService& service() { return world.Get<sdk::NotificationService>(); }
    static NotificationManager& reminders() { return *NotificationManager::Instance(); }
    void FreeSpin() {
        ui()->OpenLuckyWheel();
        Frames(1);  // the wheel binds its buttons
        LuckyWheel& wheel = *ui()->luckeyWheel;
        ASSERT_TRUE(world.Get<engine::UiSystem>().Click(*wheel.btnFreeSpin));
        // Covers the wheel's whole turn at 60 frames a second, with five frames to spare before
        // the wheel is closed.
        Frames(static_cast<int>(LuckyWheel::TIME_ROTATE * 60) + 5);
        wheel.OnBackPressed();
        Frames(1);
    }

    const DateTime start{2026, 3, 7, 12, 0, 0};
    std::vector<std::string> changes;
};

TEST_F(NotificationManagerTest, FirstStartRegistersBothChannelsAndOneOpenAppReminderADayAhead) {
    StartGame();
    const std::vector<sdk::NotificationChannel>& channels = service().channels();
    ASSERT_EQ(channels.size(), 2u);
    EXPECT_EQ(channels[0].id, "channel_lucky");
    EXPECT_EQ(channels[0].name, "Spin Channel");
    EXPECT_EQ(channels[0].description, "Spin notifications");
    EXPECT_EQ(channels[1].id, "channel_open_app");
    EXPECT_EQ(channels[1].name, "Open App Channel");
    EXPECT_EQ(channels[1].description, "Open App notifications");
    for (const sdk::NotificationChannel& c : channels) {
        EXPECT_EQ(c.importance, sdk::NotificationImportance::Default);
        EXPECT_FALSE(c.canBypassDnd || c.canShowBadge || c.enableLights || c.enableVibration);
        EXPECT_TRUE(c.vibrationPattern.empty());
        EXPECT_EQ(c.lockScreenVisibility, sdk::LockScreenVisibility::Private);
    }

    // Only the open-app reminder is scheduled by the start itself; noon on 7 March plus 24 hours
    // is noon on 8 March.
    EXPECT_EQ(changes, std::vector<std::string>{"schedule channel_open_app 03/08/2026 12:00:00"});
    ASSERT_EQ(service().notifications().size(), 1u);
    const sdk::ScheduledNotification& open = service().notifications()[0];
    EXPECT_EQ(reminders().identifierOpenApp, open.id);
    // Zero stands for no reminder scheduled so far; the wheel gets its identifier with the first
    // free spin.
    EXPECT_EQ(reminders().identifierSpin, 0);
    const DataNoti& texts = reminders().data->DictDataNoti.at(TypeNoti::Open_App);
    // Which title and text are used is not fixed, so the test asks only that they come from the
    // lists for this type.
    EXPECT_NE(std::ranges::find(texts.ListTitles, open.notification.title), texts.ListTitles.end());
    EXPECT_NE(std::ranges::find(texts.ListContents, open.notification.text), texts.ListContents.end());
    EXPECT_EQ(open.notification.smallIcon, "icon_small");
    EXPECT_EQ(open.notification.largeIcon, "icon_large");
}

TEST_F(NotificationManagerTest, ASecondFreeSpinMovesThePendingWheelReminder) {
    StartGame();
    // Removes the entry of the open-app reminder made at the start, leaving only what the spins
    // cause.
    changes.clear();
    FreeSpin();
    // The first reminder still has 16 hours to run, so the second spin finds it pending and
    // replaces it. The new fire time counts from the second spin: 20:00 on 7 March plus 24 hours.
    Clock::Advance(engine::TimeSpan::FromHours(8));
    FreeSpin();
    EXPECT_EQ(changes, (std::vector<std::string>{"schedule channel_lucky 03/08/2026 12:00:00",
                                                 "replace channel_lucky 03/08/2026 20:00:00"}));
    EXPECT_EQ(service().CheckStatus(reminders().identifierSpin), NotificationStatus::Scheduled);
    EXPECT_EQ(service().notifications().size(), 2u) << "the open-app reminder and one wheel reminder";
}

TEST_F(NotificationManagerTest, ADeliveredReminderIsOnlyCancelledThenTheNextCallSchedulesAgain) {
    StartGame();
    reminders().SendNotiLuckyWheel();
    const int id = reminders().identifierSpin;
    // Brings the clock exactly to the fire time; the frame after it lets the service deliver the
    // reminder.
    Clock::Advance(engine::TimeSpan::FromHours(24));
    Frames(1);
    ASSERT_EQ(service().CheckStatus(id), NotificationStatus::Delivered);

    changes.clear();
    reminders().SendNotiLuckyWheel();
    EXPECT_EQ(changes, std::vector<std::string>{"cancel channel_lucky 03/08/2026 12:00:00"});
    EXPECT_EQ(service().CheckStatus(id), NotificationStatus::Unknown);
    EXPECT_EQ(reminders().identifierSpin, id) << "kept: the next call finds it unknown";

    // The kept identifier is now unknown to the service, so this call schedules under a new one,
    // 24 hours after the moved clock: noon on 9 March.
    reminders().SendNotiLuckyWheel();
    EXPECT_EQ(changes.back(), "schedule channel_lucky 03/09/2026 12:00:00");
    EXPECT_NE(reminders().identifierSpin, id);
}

TEST_F(NotificationManagerTest, NothingIsScheduledWhenTheServiceIsUnavailableOrTheTextsAreMissing) {
    // Must come before StartGame, because the open-app reminder is scheduled during the start.
    service().SetAvailable(false);
    StartGame();
    reminders().SendNotiLuckyWheel();
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(reminders().identifierOpenApp, 0);

    service().SetAvailable(true);
    // Works on a copy, so the loaded texts that others may share stay unchanged. One type loses
    // only its contents and the other its whole entry, and both must be logged and skipped.
    auto texts = std::make_shared<DataNotification>(*reminders().data);
    texts->DictDataNoti[TypeNoti::Spin].ListContents.clear();
    texts->DictDataNoti.erase(TypeNoti::Open_App);
    reminders().data = texts;
    // Empties the log, so the two messages below can only come from the calls that follow.
    log.lines.clear();
    reminders().SendNotiLuckyWheel();
    reminders().SendNotiOpenApp();
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(log.Contains("no titles or texts for Spin"));
    EXPECT_TRUE(log.Contains("no titles or texts for Open_App"));
}

}  // namespace
}  // namespace game::testing
