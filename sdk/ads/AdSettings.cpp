/*
 * Turns a comma-separated list of key=value items into settings, starting from the defaults and
 * overwriting one field per item. Parse splits the items and checks keys and ranges, while the
 * helpers turn a value into a number or a mode, or nullopt. The first bad item ends the parse with
 * a message in `error`, and no partly filled settings are returned.
 */
#include "sdk/ads/AdSettings.h"

#include <charconv>
#include <cmath>

#include "engine/core/CommaList.h"

namespace sdk {
namespace {

std::optional<double> ParseNumber(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up, so "0.5s" is refused. from_chars also accepts "inf" and
    // "nan", which isfinite turns away.
    if (text.empty() || ec != std::errc{} || stop != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<WatchMode> ParseWatch(std::string_view text) {
    if (text == "full") return WatchMode::Full;
    if (text == "skip") return WatchMode::Skip;
    if (text == "fail") return WatchMode::Fail;
    return std::nullopt;
}

}  // namespace

std::optional<AdSettings> AdSettings::Parse(std::string_view text, std::string& error) {
    AdSettings settings;
    bool seenFill = false, seenLatency = false, seenWatch = false;
    // Returns nullopt itself, so that a check can report and leave Parse in one statement.
    const auto fail = [&](std::string_view item, const std::string& why) {
        error = "ad settings item \"" + std::string(item) + "\": " + why;
        return std::nullopt;
    };
    if (text.empty()) return settings;
    for (const std::string_view item : engine::CommaItems(text)) {
        const size_t equals = item.find('=');
        if (equals == std::string_view::npos)
            return fail(item, "expected key=value (fill=F, latency=S or watch=full|skip|fail)");
        const std::string_view key = item.substr(0, equals);
        const std::string_view value = item.substr(equals + 1);
        // One pointer answers two questions: null means an unknown key, and a flag already true
        // means a repeat, as in "fill=0.5,fill=1".
        bool* seen = key == "fill"      ? &seenFill
                     : key == "latency" ? &seenLatency
                     : key == "watch"   ? &seenWatch
                                        : nullptr;
        if (!seen) return fail(item, "unknown key \"" + std::string(key) + "\" (fill, latency or watch)");
        if (*seen) return fail(item, "\"" + std::string(key) + "\" is given twice");
        *seen = true;
        if (key == "watch") {
            const std::optional<WatchMode> mode = ParseWatch(value);
            if (!mode) return fail(item, "watch is full, skip or fail");
            settings.watch = *mode;
            continue;
        }
        const std::optional<double> number = ParseNumber(value);
        if (key == "fill") {
            if (!number || *number < 0 || *number > 1) return fail(item, "fill is a number from 0 to 1");
            settings.fill = *number;
        } else {
            // There is no upper limit, and 0 is allowed: the result then comes in the next frame.
            if (!number || *number < 0) return fail(item, "latency is a number of seconds, 0 or more");
            settings.latency = *number;
        }
    }
    return settings;
}

}  // namespace sdk
