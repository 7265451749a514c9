// The local-notification stand-in: a world system with the operations of a phone's local-notification
// service. The game registers channels and schedules reminders on them; a reminder is delivered (it
// reaches the notification tray) once the game's clock (engine::Clock) passes its fire time, checked at
// frame step 8 and when the schedule is opened, so one that fired while the program was closed counts as
// delivered at the next start. A delivered reminder stays, with that status, until it is cancelled.
//
// The program tells the player of each delivered reminder once (the `delivered` event), as a phone's
// tray would show it. With a schedule file (Open) every change is written to it at once; without one
// (tests) the schedule lives as long as the world. When made unavailable (a device without the service) every
// status reads Unavailable and nothing is scheduled, replaced or cancelled.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scene/WorldSystem.h"
#include "sdk/notifications/NotificationTypes.h"
#include "sdk/notifications/ScheduleFile.h"

namespace engine {
class World;
}

namespace sdk {

class NotificationService final : public engine::WorldSystem {
public:
    explicit NotificationService(engine::World& world);

    // The current world's stand-in.
    static NotificationService& Current();

    // Reads the schedule kept in `file` (a damaged one is logged and read as empty), delivers what is due,
    // and keeps every later change there.
    void Open(std::filesystem::path file);
    void SetAvailable(bool available) { available_ = available; }
    bool IsAvailable() const { return available_; }

    // Adds the channel or, for an id already registered, replaces it. An empty id is logged and ignored.
    void RegisterChannel(const NotificationChannel& channel);
    const NotificationChannel* FindChannel(std::string_view id) const;
    // In the order they were first registered.
    const std::vector<NotificationChannel>& channels() const { return channels_; }

    // Schedules a reminder on a registered channel; its identifier (from 1, never given twice), or 0 when
    // the service is unavailable or the channel is not registered (logged).
    int SendNotification(const Notification& notification, std::string_view channel);
    // Puts a new reminder in place of the scheduled one with that identifier (the identifier stays). An
    // identifier that is not scheduled, or an unregistered channel, is logged and nothing changes.
    void ReplaceNotification(int id, const Notification& notification, std::string_view channel);
    // Takes the reminder out of the schedule or, when delivered, out of the tray; the identifier is then
    // unknown. Nothing for an unknown identifier.
    void CancelNotification(int id);
    NotificationStatus CheckStatus(int id) const;

    // The reminders held, in the order they were sent.
    const std::vector<ScheduledNotification>& notifications() const { return schedule_.notifications; }

    // The schedule changed: the operation, the reminder as it is now (as it was, for a cancel).
    engine::Event<NotificationOp, const ScheduledNotification&> changed;
    // A delivered reminder the player has not been told of, once (the schedule file keeps that too): at
    // frame step 8 of the frame it is delivered in, or of the first frame for those delivered as the
    // schedule was opened. The program shows or logs it.
    engine::Event<const ScheduledNotification&> delivered;

    // Frame step 8: delivers the reminders whose time has come and tells of the deliveries.
    void Advance(const engine::TimeState& time) override;

private:
    ScheduledNotification* Find(int id);
    bool DeliverDue();
    void Save();

    bool available_ = true;
    std::optional<std::filesystem::path> file_;
    std::vector<NotificationChannel> channels_;
    Schedule schedule_;
};

}  // namespace sdk
