/*
 * Checks the life of a reminder, from being scheduled on a registered channel through replacement
 * and delivery to cancellation, and how the schedule survives in a file between program starts.
 * Time comes from the engine clock, which the tests set by hand; a reminder whose fire time has
 * passed is delivered when a frame runs. The fixture's own service works without a file, while
 * Start builds a separate world whose service opens the shared schedule file, so starting twice
 * stands for restarting the program.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/scene/World.h"
#include "sdk/notifications/NotificationService.h"
#include "support/WorldFixture.h"

namespace sdk {
namespace {

// The expected fire times are counted from here: 24 hours on is 03/08/2026 09:00:00, 30 hours on
// is 15:00:00 that day, and 60 hours on is 03/09/2026 21:00:00.
const engine::DateTime kStart(2026, 3, 7, 9, 0, 0);

NotificationChannel Channel(const char* id, const char* name = "") {
    NotificationChannel channel;
    channel.id = id;
    channel.name = name;
    return channel;
}

Notification Reminder(const char* title, engine::DateTime fire) {
    return {title, "come back", "icon_small", "icon_large", fire};
}

class NotificationServiceTest : public engine::testing::WorldTest {
protected:
    NotificationServiceTest() {
        // The clock is shared by the whole process, so the destructor has to give it back to
        // system time or later tests would run at this fixed hour.
        engine::Clock::SetNow(kStart);
        // Cleared before as well as after, so a schedule left by an interrupted run cannot be read
        // as this test's own.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
    }
    ~NotificationServiceTest() override {
        engine::Clock::UseSystemTime();
        std::filesystem::remove_all(folder);
    }

    // A service on the schedule file, as a fresh start of the program makes it.
    std::unique_ptr<engine::World> Start() {
        // Returned as an owner, so the caller decides when this run of the program ends by letting
        // the pointer go out of scope.
        auto started = std::make_unique<engine::World>();
        NotificationService& opened = started->Get<NotificationService>();
        opened.RegisterChannel(Channel("channel_open_app"));
        opened.Open(file);
        return started;
    }

    // Must stay above file, which is built from it during member initialization.
    const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "notifications-test";
    const std::filesystem::path file = folder / "notifications.json";
    NotificationService& service = world.Get<NotificationService>();
};

TEST_F(NotificationServiceTest, StatusFollowsScheduleReplaceDeliveryAndCancel) {
    std::vector<std::string> changes;
    // Each change is noted as operation, identifier and fire time, so one comparison at the end
    // covers their order, their content and that refused calls caused none.
    service.changed.Add([&](NotificationOp op, const ScheduledNotification& n) {
        changes.push_back(std::string(op == NotificationOp::Schedule  ? "schedule"
                                      : op == NotificationOp::Replace ? "replace"
                                                                      : "cancel") +
                          ":" + std::to_string(n.id) + ":" + n.notification.fireTime.ToString());
    });
    std::vector<std::string> told;
    service.delivered.Add([&](const ScheduledNotification& n) { told.push_back(n.notification.title); });

    // A refused reminder returns 0 and uses up no identifier, which is why the first accepted one
    // below gets 1.
    EXPECT_EQ(service.SendNotification(Reminder("lost", kStart.AddHours(24)), "channel_lucky"), 0)
        << "a channel not registered";
    service.RegisterChannel(Channel("channel_lucky", "Spin Channel"));
    // Registering an identifier again updates the channel in place instead of adding a second one.
    service.RegisterChannel(Channel("channel_lucky", "Spin Channel 2"));
    ASSERT_EQ(service.channels().size(), 1u);
    EXPECT_EQ(service.channels()[0].name, "Spin Channel 2");

    EXPECT_EQ(service.CheckStatus(0), NotificationStatus::Unknown);
    const int id = service.SendNotification(Reminder("spin", kStart.AddHours(24)), "channel_lucky");
    EXPECT_EQ(id, 1);
    EXPECT_EQ(service.CheckStatus(id), NotificationStatus::Scheduled);
    // Replacing keeps the identifier and the single entry, and moves the fire time from 24 to 30
    // hours after the start.
    service.ReplaceNotification(id, Reminder("spin again", kStart.AddHours(30)), "channel_lucky");
    ASSERT_EQ(service.notifications().size(), 1u);
    EXPECT_EQ(service.notifications()[0].notification.title, "spin again");

    // The clock passing the fire time delivers it at step 8, and the player is told once.
    engine::Clock::SetNow(kStart.AddHours(30).AddSeconds(-1));
    Frames(1);
    EXPECT_EQ(service.CheckStatus(id), NotificationStatus::Scheduled);
    // The fire time itself counts as passed: one second earlier the reminder was still scheduled,
    // and at the exact second it is delivered.
    engine::Clock::SetNow(kStart.AddHours(30));
    Frames(1);
    EXPECT_EQ(service.CheckStatus(id), NotificationStatus::Delivered);
    // The reminder stays in the list after delivery, so further frames must not announce it again.
    Frames(3);
    EXPECT_EQ(told, std::vector<std::string>{"spin again"});

    // A delivered reminder cannot be moved, only taken out of the tray.
    service.ReplaceNotification(id, Reminder("late", kStart.AddHours(60)), "channel_lucky");
    EXPECT_EQ(service.notifications()[0].notification.title, "spin again");
    service.CancelNotification(id);
    EXPECT_EQ(service.CheckStatus(id), NotificationStatus::Unknown);
    // Identifier 1 is free after the cancellation but is not handed out again, so an old
    // identifier cannot come to mean a new reminder.
    EXPECT_EQ(service.SendNotification(Reminder("next", kStart.AddHours(60)), "channel_lucky"), 2);

    // Delivery is not a change, and the attempt to replace the delivered reminder left no entry,
    // so four remain.
    EXPECT_EQ(changes,
              (std::vector<std::string>{"schedule:1:03/08/2026 09:00:00", "replace:1:03/08/2026 15:00:00",
                                        "cancel:1:03/08/2026 15:00:00", "schedule:2:03/09/2026 21:00:00"}));
}

TEST_F(NotificationServiceTest, UnavailableServiceReportsItAndHoldsNothing) {
    service.RegisterChannel(Channel("channel_lucky"));
    // Scheduled while the service is still available, so the checks below can tell a reminder that
    // is kept from one that is reported.
    const int id = service.SendNotification(Reminder("spin", kStart.AddHours(24)), "channel_lucky");
    service.SetAvailable(false);
    EXPECT_EQ(service.CheckStatus(id), NotificationStatus::Unavailable);
    EXPECT_EQ(service.CheckStatus(0), NotificationStatus::Unavailable);
    EXPECT_EQ(service.SendNotification(Reminder("more", kStart.AddHours(24)), "channel_lucky"), 0);
    // Has no effect while the service is unavailable, so the reminder from before is still in the
    // list.
    service.CancelNotification(id);
    EXPECT_EQ(service.notifications().size(), 1u);
}

TEST_F(NotificationServiceTest, ScheduleOutlivesTheProgramAndPassedRemindersAreDeliveredAtTheNextStart) {
    {
        const auto first = Start();
        NotificationService& s = first->Get<NotificationService>();
        s.SendNotification(Reminder("tomorrow", kStart.AddHours(24)), "channel_open_app");
        s.SendNotification(Reminder("later", kStart.AddHours(48)), "channel_open_app");
    }
    // No temporary file may be left beside the schedule once the first run has ended.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));

    // One hour past the first reminder and 23 hours before the second, so the next start finds one
    // of each kind.
    engine::Clock::SetNow(kStart.AddHours(25));
    std::vector<std::string> told;
    {
        const auto second = Start();
        NotificationService& s = second->Get<NotificationService>();
        // Already delivered once the file is opened, before any frame. The signal waits for the
        // first frame, which gives the listener added below time to be in place.
        EXPECT_EQ(s.CheckStatus(1), NotificationStatus::Delivered);
        EXPECT_EQ(s.CheckStatus(2), NotificationStatus::Scheduled);
        s.delivered.Add([&](const ScheduledNotification& n) { told.push_back(n.notification.title); });
        second->Tick(1.0 / 60);
        // Numbering goes on from the file: 1 and 2 were given out by the first run.
        EXPECT_EQ(s.SendNotification(Reminder("new", kStart.AddHours(49)), "channel_open_app"), 3);
    }
    EXPECT_EQ(told, std::vector<std::string>{"tomorrow"});

    // Told once: a third start does not tell of it again.
    const auto third = Start();
    NotificationService& s = third->Get<NotificationService>();
    s.delivered.Add([&](const ScheduledNotification& n) { told.push_back(n.notification.title); });
    third->Tick(1.0 / 60);
    EXPECT_EQ(told, std::vector<std::string>{"tomorrow"});
    // The delivered reminder is still among the three, since only cancelling takes it out.
    EXPECT_EQ(s.notifications().size(), 3u);
}

TEST_F(NotificationServiceTest, DamagedScheduleIsLoggedAndReadAsEmpty) {
    // Among these are text cut off in the middle, an array where an object belongs, and a next
    // identifier that is a string or 0. Each one makes the whole schedule count as damaged.
    const char* damaged[] = {
        "{\"nextId\": 3, \"notifications\": [",
        "[1, 2]",
        "{\"nextId\": \"3\", \"notifications\": []}",
        "{\"nextId\": 0, \"notifications\": []}",
        "\xff\xfe garbage",
    };
    for (const char* text : damaged) {
        std::ofstream(file, std::ios::trunc) << text;
        log.lines.clear();
        const auto started = Start();
        NotificationService& s = started->Get<NotificationService>();
        EXPECT_TRUE(s.notifications().empty()) << text;
        EXPECT_TRUE(log.Contains("no reminders are kept")) << text;
        // With nothing kept, numbering starts over at 1, even where the damaged text named a
        // higher next identifier.
        EXPECT_EQ(s.SendNotification(Reminder("fresh", kStart.AddHours(24)), "channel_open_app"), 1) << text;
    }

    // One bad entry is left out; the others and the identifiers stay.
    std::ofstream(file, std::ios::trunc) << R"({"nextId": 2, "notifications": [
        {"id": 5, "channel": "channel_open_app", "title": "t", "text": "x", "smallIcon": "s", "largeIcon": "l",
         "fire": "03/08/2026 09:00:00", "delivered": false, "told": false},
        {"id": 6, "channel": "channel_open_app", "title": "t", "text": "x", "smallIcon": "s", "largeIcon": "l",
         "fire": "13/08/2026 09:00:00", "delivered": false, "told": false}]})";
    log.lines.clear();
    const auto started = Start();
    NotificationService& s = started->Get<NotificationService>();
    // Dates are month first, so 13/08/2026 has no valid month and entry 6 is dropped, while entry
    // 5 is read as 8 March.
    EXPECT_TRUE(log.Contains("a damaged reminder"));
    EXPECT_EQ(s.CheckStatus(5), NotificationStatus::Scheduled);
    EXPECT_EQ(s.CheckStatus(6), NotificationStatus::Unknown);
    // The file says the next identifier is 2, but entry 5 was kept, so the next one is 5 + 1 = 6.
    // The dropped entry 6 does not count.
    EXPECT_EQ(s.SendNotification(Reminder("fresh", kStart.AddHours(24)), "channel_open_app"), 6)
        << "an identifier above every kept one";
}

}  // namespace
}  // namespace sdk
