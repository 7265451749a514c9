// The local-notification stand-in's schedule on disk, so that reminders outlive the program: a small JSON
// file in the data folder, written whole to a temporary file and renamed over the old one, so that a
// crash leaves the old schedule or the new, never half of one.
//     {"nextId": 3, "notifications": [{"id": 1, "channel": "channel_open_app", "title": "...",
//      "text": "...", "smallIcon": "icon_small", "largeIcon": "icon_large",
//      "fire": "03/08/2026 09:00:00", "delivered": false, "told": false}]}
#pragma once

#include <filesystem>
#include <vector>

#include "sdk/notifications/NotificationTypes.h"

namespace sdk {

struct Schedule {
    int nextId = 1;
    std::vector<ScheduledNotification> notifications;
};

// The schedule in the file; empty when there is none. A damaged file (not JSON, wrong fields, a bad
// time) is logged and read as empty; a damaged entry alone is logged and left out.
Schedule ReadSchedule(const std::filesystem::path& file);
// False (logged) when it could not be written; the old file then stands.
bool WriteSchedule(const std::filesystem::path& file, const Schedule& schedule);

}  // namespace sdk
