/*
 * Turns a reminder schedule into JSON text and back, keeping no state between calls. Reading
 * judges the outer object first and then each entry alone, so a bad entry costs only itself while
 * a bad outer object costs the whole schedule. Writing builds the complete document in memory
 * before it touches the disk. The two directions share their field names and the time format, so a
 * change to one needs the same change in the other.
 */
#include "sdk/notifications/ScheduleFile.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"

namespace sdk {
namespace {

// Far above any schedule of two reminders; a bigger file is not ours.
constexpr std::size_t kMaxFileBytes = 1u << 20;

void Damaged(const std::filesystem::path& file, const std::string& why) {
    engine::Log::Error("NotificationService: " + file.string() + " " + why +
                       "; no reminders are kept from it");
}

// All nine fields must be present with the right JSON type. No field has a default, so one added
// here as required would make the entries of existing files unreadable.
std::optional<ScheduledNotification> ReadEntry(const nlohmann::json& entry) {
    if (!entry.is_object()) return std::nullopt;
    const auto text = [&](const char* key) -> std::optional<std::string> {
        const auto it = entry.find(key);
        if (it == entry.end() || !it->is_string()) return std::nullopt;
        return it->get<std::string>();
    };
    const auto flag = [&](const char* key) -> std::optional<bool> {
        const auto it = entry.find(key);
        if (it == entry.end() || !it->is_boolean()) return std::nullopt;
        return it->get<bool>();
    };
    const auto id = entry.find("id");
    const auto channel = text("channel"), title = text("title"), body = text("text");
    const auto smallIcon = text("smallIcon"), largeIcon = text("largeIcon"), fire = text("fire");
    const auto delivered = flag("delivered"), told = flag("told");
    // The type is tested before the value is read, and the range is compared in 64 bits before
    // narrowing: 2147483648 is refused here instead of wrapping to a negative int. 0 is refused
    // too, since identifiers start at 1.
    if (id == entry.end() || !id->is_number_integer() || id->get<int64_t>() < 1 ||
        id->get<int64_t>() > std::numeric_limits<int>::max() || !channel || !title || !body || !smallIcon ||
        !largeIcon || !fire || !delivered || !told)
        return std::nullopt;
    const std::optional<engine::DateTime> fireTime = engine::DateTime::TryParse(*fire);
    if (!fireTime) return std::nullopt;
    return ScheduledNotification{
        id->get<int>(), *channel, {*title, *body, *smallIcon, *largeIcon, *fireTime}, *delivered, *told};
}

}  // namespace

Schedule ReadSchedule(const std::filesystem::path& file) {
    // With an error code, exists answers false for a path it cannot examine instead of throwing,
    // and that reads as no schedule.
    std::error_code error;
    if (!std::filesystem::exists(file, error)) return {};
    std::string text, why;
    if (!engine::ReadTextFile(file.string(), text, why, kMaxFileBytes)) {
        Damaged(file, why);
        return {};
    }
    // The last argument turns parse exceptions off. Malformed text gives a discarded value, which
    // is not an object, so it takes the same way out as valid JSON of the wrong shape.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    const auto nextId = doc.is_object() ? doc.find("nextId") : doc.end();
    const auto entries = doc.is_object() ? doc.find("notifications") : doc.end();
    if (!doc.is_object() || nextId == doc.end() || !nextId->is_number_integer() ||
        nextId->get<int64_t>() < 1 || nextId->get<int64_t>() > std::numeric_limits<int>::max() ||
        entries == doc.end() || !entries->is_array()) {
        Damaged(file, "is not a schedule (an object with \"nextId\" and \"notifications\")");
        return {};
    }
    Schedule schedule;
    schedule.nextId = nextId->get<int>();
    // The counter only rises here: with nextId 3, a reminder 2 leaves it at 3 and a reminder 7
    // makes it 8. An entry left out does not move it, and an identifier at the largest int leaves
    // it alone because adding one would overflow.
    for (const nlohmann::json& entry : *entries) {
        std::optional<ScheduledNotification> read = ReadEntry(entry);
        // The first entry with an identifier wins; a later one with the same identifier is left
        // out even when it is well formed.
        const bool duplicate = read && std::ranges::any_of(schedule.notifications,
                                                           [&](const auto& n) { return n.id == read->id; });
        if (!read || duplicate) {
            engine::Log::Error("NotificationService: " + file.string() + ": a damaged reminder " +
                               entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                               " is left out");
            continue;
        }
        // Identifiers are never given twice, even when the counter was damaged.
        if (read->id >= schedule.nextId && read->id < std::numeric_limits<int>::max())
            schedule.nextId = read->id + 1;
        schedule.notifications.push_back(std::move(*read));
    }
    return schedule;
}

bool WriteSchedule(const std::filesystem::path& file, const Schedule& schedule) {
    // The ordered type keeps the keys as listed below; the plain json type would sort them by
    // name.
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const ScheduledNotification& n : schedule.notifications)
        entries.push_back({{"id", n.id},
                           {"channel", n.channel},
                           {"title", n.notification.title},
                           {"text", n.notification.text},
                           {"smallIcon", n.notification.smallIcon},
                           {"largeIcon", n.notification.largeIcon},
                           {"fire", n.notification.fireTime.ToString()},
                           {"delivered", n.delivered},
                           {"told", n.told}});
    // The counter is stored because the list cannot show which identifiers were used: after
    // reminders 1 and 2 are cancelled, the list is empty but nextId is still 3.
    const nlohmann::ordered_json doc = {{"nextId", schedule.nextId}, {"notifications", entries}};
    // A sibling of the real file, so that the rename stays within one file system.
    const std::filesystem::path temporary = file.string() + ".tmp";
    {
        // The inner block closes the stream before the rename; Windows may refuse to rename a file
        // that is still open.
        std::ofstream out(temporary, std::ios::out | std::ios::trunc);
        out << doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
        // Output is buffered, so a full disk may show only at the flush. It has to come before the
        // test of the stream.
        out.flush();
        if (!out) {
            engine::Log::Error("NotificationService: cannot write " + temporary.string() +
                               "; the schedule on disk stays as it was");
            std::error_code ignored;
            std::filesystem::remove(temporary, ignored);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, file, error);
    if (error) {
        engine::Log::Error("NotificationService: cannot replace " + file.string() + ": " + error.message());
        return false;
    }
    return true;
}

}  // namespace sdk
