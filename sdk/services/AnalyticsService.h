// The analytics stand-in: every event and user property becomes one JSON line in a file of the data
// folder, with the local time and the session it belongs to. A session ends after the session time-out
// passes with nothing logged; the next line starts a new one.
//     {"time":"03/07/2026 14:05:09","session":1,"event":"tap_to_play","params":{}}
//     {"time":"03/07/2026 14:05:09","session":1,"user_property":"app_version","value":"20001"}
#pragma once

#include <cstdint>
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>

#include "engine/core/Clock.h"

namespace sdk {

class AnalyticsService {
public:
    // Lines go to this file from now on; empty: nowhere.
    void SetFile(std::filesystem::path file) { file_ = std::move(file); }
    const std::filesystem::path& file() const { return file_; }
    // While off, events and properties are dropped (on by default, as the service ships).
    void SetAnalyticsCollectionEnabled(bool enabled) { enabled_ = enabled; }
    // How long the session lasts with nothing logged (30 minutes by default).
    void SetSessionTimeoutDuration(engine::TimeSpan timeout) { sessionTimeout_ = timeout; }
    engine::TimeSpan sessionTimeout() const { return sessionTimeout_; }

    void LogEvent(const std::string& name, const nlohmann::json& params);
    void SetUserProperty(const std::string& name, const std::string& value);

private:
    void Write(nlohmann::json line);

    std::filesystem::path file_;
    bool enabled_ = true;
    engine::TimeSpan sessionTimeout_ = engine::TimeSpan::FromMinutes(30);
    std::int64_t session_ = 0;
    std::optional<engine::DateTime> lastLine_;
};

}  // namespace sdk
