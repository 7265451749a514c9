// What the local-notification stand-in deals in: channels, reminders and their status.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Clock.h"

namespace sdk {

enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };

constexpr auto EnumNames(NotificationImportance) {
    return std::array{std::pair{NotificationImportance::None, "None"},
                      std::pair{NotificationImportance::Low, "Low"},
                      std::pair{NotificationImportance::Default, "Default"},
                      std::pair{NotificationImportance::High, "High"}};
}

// Who sees a reminder's text on the lock screen.
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

// A channel the player can switch off on their own, with how its reminders come.
struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool canBypassDnd = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<int64_t> vibrationPattern;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
};

// One reminder: what it says, its icons and when it fires (local time of the game's clock).
struct Notification {
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    engine::DateTime fireTime;
};

// What the service knows of an identifier. Unknown (0) is an identifier it has no record of.
enum class NotificationStatus { Unavailable = -1, Unknown = 0, Scheduled = 1, Delivered = 2 };

constexpr auto EnumNames(NotificationStatus) {
    return std::array{std::pair{NotificationStatus::Unavailable, "Unavailable"},
                      std::pair{NotificationStatus::Unknown, "Unknown"},
                      std::pair{NotificationStatus::Scheduled, "Scheduled"},
                      std::pair{NotificationStatus::Delivered, "Delivered"}};
}

// A change to the schedule, as told to listeners (the event log).
enum class NotificationOp { Schedule, Replace, Cancel };

constexpr auto EnumNames(NotificationOp) {
    return std::array{std::pair{NotificationOp::Schedule, "schedule"},
                      std::pair{NotificationOp::Replace, "replace"},
                      std::pair{NotificationOp::Cancel, "cancel"}};
}

// A reminder the service holds.
struct ScheduledNotification {
    int id = 0;
    std::string channel;
    Notification notification;
    bool delivered = false;
    // The player has been told of its delivery (once, by the program).
    bool told = false;
};

}  // namespace sdk
