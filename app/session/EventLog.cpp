/*
 * Writes what happens in a run as JSON, one object a line. The named methods only shape the fields
 * of their kind and pass them to Write, which adds the frame, time and type, sends the line out
 * and notes the first failure to do so. A new kind of event therefore needs no more than a call of
 * Write.
 */
#include "app/session/EventLog.h"

#include <cmath>

namespace session {

void EventLog::Scene(bool loaded, int buildIndex) {
    Write("scene", {{"op", loaded ? "loaded" : "unloaded"}, {"index", buildIndex}});
}

void EventLog::State(std::string_view state) {
    Write("state", {{"state", state}});
}

void EventLog::Runner(std::string_view event) {
    Write("runner", {{"event", event}});
}

void EventLog::RunnerDeath(std::string_view reason, std::string_view by) {
    Write("runner", {{"event", "death"}, {"reason", reason}, {"by", by}});
}

void EventLog::Prefs(std::string_view key, const engine::PrefsValue& value) {
    nlohmann::ordered_json fields = {{"key", key}};
    // The visit hands JSON the value in its stored type, so a number is written as a number and
    // not as quoted text.
    std::visit([&](const auto& v) { fields["value"] = v; }, value);
    Write("prefs", fields);
}

void EventLog::Screen(std::string_view name, bool shown) {
    Write("screen", {{"name", name}, {"shown", shown}});
}

void EventLog::Toast(std::string_view text) {
    Write("toast", {{"text", text}});
}

void EventLog::Analytics(std::string_view name, const nlohmann::json& params) {
    nlohmann::ordered_json fields = {{"name", name}};
    // Through its text, which keeps the parameters' own order and replaces bytes that are not UTF-8.
    fields["params"] =
        nlohmann::ordered_json::parse(params.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    Write("analytics", fields);
}

void EventLog::Ad(std::string_view format, std::string_view op, std::string_view placement) {
    Write("ad", {{"format", format}, {"op", op}, {"placement", placement}});
}

// The stamp goes in first and ordered_json keeps that order. A field called "frame", "t" or "type"
// would replace the stamp's value, so kinds must not use those names.
void EventLog::Write(std::string_view type, const nlohmann::ordered_json& fields) {
    nlohmann::ordered_json line;
    line["frame"] = clock_.frameCount;
    // Game time is a sum of float frame times; to the microsecond it reads as the frames it is.
    line["t"] = std::round(clock_.time * 1e6) / 1e6;
    line["type"] = type;
    for (auto it = fields.begin(); it != fields.end(); ++it)
        line[it.key()] = it.value();
    out_ << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    // Flushing each line brings a write error out in the frame that caused it, not when a buffer
    // fills later. Only the first such frame is kept.
    out_.flush();
    if (!out_ && failedFrame_ < 0) failedFrame_ = clock_.frameCount;
}

}  // namespace session
