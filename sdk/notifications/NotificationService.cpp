/*
 * Keeps a schedule of notifications and marks them as their time comes. An entry goes from
 * scheduled to delivered to told: DeliverDue sets the first flag, and Advance sets the second and
 * then invokes delivered. Sending, replacing and cancelling edit the same schedule_, invoke
 * changed and then save. A channel must be registered before a notification can name it, and Save
 * writes nothing while file_ is unset.
 */
#include "sdk/notifications/NotificationService.h"

#include <algorithm>
#include <limits>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace sdk {

NotificationService::NotificationService(engine::World&) {}

NotificationService& NotificationService::Current() {
    return engine::World::Current().Get<NotificationService>();
}

void NotificationService::Open(std::filesystem::path file) {
    // Replaces whatever schedule_ held, so Open belongs before the first SendNotification.
    schedule_ = ReadSchedule(file);
    file_ = std::move(file);
    // Marks what fell due while the game was not running. These entries are not told here; the
    // next Advance that finds the service available does that.
    if (DeliverDue()) Save();
}

void NotificationService::RegisterChannel(const NotificationChannel& channel) {
    if (channel.id.empty()) {
        engine::Log::Error("NotificationService: a channel without an id is not registered");
        return;
    }
    // An id registered twice is overwritten in place, so channels_ holds one entry per id.
    const auto it = std::ranges::find(channels_, channel.id, &NotificationChannel::id);
    if (it == channels_.end())
        channels_.push_back(channel);
    else
        *it = channel;
}

const NotificationChannel* NotificationService::FindChannel(std::string_view id) const {
    const auto it = std::ranges::find(channels_, id, &NotificationChannel::id);
    return it == channels_.end() ? nullptr : &*it;
}

ScheduledNotification* NotificationService::Find(int id) {
    const auto it = std::ranges::find(schedule_.notifications, id, &ScheduledNotification::id);
    return it == schedule_.notifications.end() ? nullptr : &*it;
}

int NotificationService::SendNotification(const Notification& notification, std::string_view channel) {
    if (!available_) {
        engine::Log::Error("NotificationService: unavailable; \"" + notification.title +
                           "\" is not scheduled");
        return 0;
    }
    if (!FindChannel(channel)) {
        engine::Log::Error("NotificationService: no channel \"" + std::string(channel) + "\"; \"" +
                           notification.title + "\" is not scheduled");
        return 0;
    }
    // Stops before nextId++ could overflow: with a 32-bit int the last id given is 2147483646. The
    // 0 returned marks a failure.
    if (schedule_.nextId == std::numeric_limits<int>::max()) {
        engine::Log::Error("NotificationService: no identifiers are left; \"" + notification.title +
                           "\" is not scheduled");
        return 0;
    }
    const int id = schedule_.nextId++;
    schedule_.notifications.push_back({id, std::string(channel), notification, false, false});
    changed.Invoke(NotificationOp::Schedule, schedule_.notifications.back());
    Save();
    return id;
}

void NotificationService::ReplaceNotification(int id, const Notification& notification,
                                              std::string_view channel) {
    ScheduledNotification* held = available_ ? Find(id) : nullptr;
    // The order keeps a null held from being read. The message below repeats the tests in the same
    // order, so it names the first one that failed.
    if (!held || held->delivered || !FindChannel(channel)) {
        engine::Log::Error("NotificationService: reminder " + std::to_string(id) + " on \"" +
                           std::string(channel) + "\" cannot be replaced: " +
                           (!available_       ? "the service is unavailable"
                            : !held           ? "it is not scheduled"
                            : held->delivered ? "it is delivered"
                                              : "the channel is not registered"));
        return;
    }
    *held = {id, std::string(channel), notification, false, false};
    changed.Invoke(NotificationOp::Replace, *held);
    Save();
}

void NotificationService::CancelNotification(int id) {
    if (!available_) return;
    const auto it = std::ranges::find(schedule_.notifications, id, &ScheduledNotification::id);
    if (it == schedule_.notifications.end()) return;
    // A copy, because listeners are told after the entry is erased. Delivered entries can be
    // cancelled too; an unknown id changes nothing and invokes nothing.
    const ScheduledNotification cancelled = *it;
    schedule_.notifications.erase(it);
    changed.Invoke(NotificationOp::Cancel, cancelled);
    Save();
}

NotificationStatus NotificationService::CheckStatus(int id) const {
    if (!available_) return NotificationStatus::Unavailable;
    const auto it = std::ranges::find(schedule_.notifications, id, &ScheduledNotification::id);
    if (it == schedule_.notifications.end()) return NotificationStatus::Unknown;
    // Delivery does not remove an entry, so this keeps answering Delivered until the entry is
    // cancelled.
    return it->delivered ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

bool NotificationService::DeliverDue() {
    // Read once, so the whole pass judges by the same moment.
    const engine::DateTime now = engine::Clock::Now();
    bool any = false;
    for (ScheduledNotification& n : schedule_.notifications) {
        // A fire time equal to now counts as due: 10:00:00 is delivered at 10:00:00.
        if (n.delivered || n.notification.fireTime > now) continue;
        n.delivered = true;
        any = true;
    }
    return any;
}

void NotificationService::Advance(const engine::TimeState&) {
    if (!available_) return;
    bool dirty = DeliverDue();
    // Copies: a listener may cancel what it is told of.
    std::vector<ScheduledNotification> untold;
    // Looks at the flags rather than at what DeliverDue just did, so entries marked during Open
    // are picked up as well.
    for (ScheduledNotification& n : schedule_.notifications)
        if (n.delivered && !n.told) {
            n.told = true;
            untold.push_back(n);
        }
    // DeliverDue may have found nothing new while told flags were still set above, and those need
    // saving too.
    dirty = dirty || !untold.empty();
    // Saved before the listeners run, with told already set, so the save does not depend on what
    // they do.
    if (dirty) Save();
    for (const ScheduledNotification& n : untold)
        delivered.Invoke(n);
}

void NotificationService::Save() {
    if (file_) WriteSchedule(*file_, schedule_);
}

}  // namespace sdk
