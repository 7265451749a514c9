/*
 * Events and user properties both become a small JSON object, which Write stamps with time and
 * session and appends to the file.
 */
#include "sdk/services/AnalyticsService.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace sdk {

void AnalyticsService::LogEvent(const std::string& name, const nlohmann::json& params) {
    Write({{"event", name}, {"params", params.is_object() ? params : nlohmann::json::object()}});
}

void AnalyticsService::SetUserProperty(const std::string& name, const std::string& value) {
    Write({{"user_property", name}, {"value", value}});
}

void AnalyticsService::Write(nlohmann::json line) {
    if (!enabled_ || file_.empty()) return;
    const engine::DateTime now = engine::Clock::Now();
    // The first line written makes session 1. With a 30 minute time-out, a gap of exactly 30
    // minutes stays in the session and a longer one raises the number. Dropped lines have already
    // returned, so they do not prolong a session.
    if (!lastLine_ || now - *lastLine_ > sessionTimeout_) ++session_;
    lastLine_ = now;
    nlohmann::ordered_json out = {{"time", now.ToString()}, {"session", session_}};
    for (auto& [key, value] : line.items())
        out[key] = std::move(value);
    // Opened for each line: a line written is on disk, whatever becomes of the process.
    std::ofstream file(file_, std::ios::app);
    file << out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    if (!file) engine::Log::Error("analytics: cannot write " + file_.string());
}

}  // namespace sdk
