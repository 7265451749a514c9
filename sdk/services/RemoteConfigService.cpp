/*
 * Fetches named values over HTTP and holds them in two sets: a successful fetch fills the fetched
 * set, and Activate copies it to the active one. Answers FetchAsync knows at once are left for a
 * later Advance, while a network response runs Advance itself. Callers that ask while an answer is
 * outstanding share it. Both sets and the throttle time are kept on disk when a data folder is
 * set.
 */
#include "sdk/services/RemoteConfigService.h"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/http/HttpClient.h"

namespace sdk {
namespace {

constexpr const char* kStoreFile = "remote_config.json";
// What a 429 without a readable Retry-After holds fetches back for.
constexpr std::int64_t kDefaultRetryAfterSeconds = 60;

// A string keeps its text and any other value becomes its JSON text: {"a": "x", "b": 3, "c": true}
// gives x, 3 and true. An empty object is a valid, empty set; a document that is not an object, or
// that failed to parse, gives nothing.
std::optional<RemoteConfigService::Values> ValuesOf(const nlohmann::json& doc) {
    if (!doc.is_object()) return std::nullopt;
    RemoteConfigService::Values values;
    for (const auto& [key, value] : doc.items())
        values[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return values;
}

std::int64_t RetryAfterSeconds(const std::optional<std::string>& header) {
    std::int64_t seconds = 0;
    if (!header) return kDefaultRetryAfterSeconds;
    // The whole header must be a number of seconds: "120" gives 120, while "120s", "-5" or an HTTP
    // date gives the default of 60.
    const auto [end, ec] = std::from_chars(header->data(), header->data() + header->size(), seconds);
    return ec == std::errc{} && end == header->data() + header->size() && seconds >= 0
               ? seconds
               : kDefaultRetryAfterSeconds;
}

}  // namespace

void RemoteConfigService::SetAddress(std::string address, std::string path) {
    url_ = address.empty() ? std::string{} : address + path;
}

void RemoteConfigService::SetDataFolder(const std::filesystem::path& folder) {
    file_ = folder.empty() ? std::filesystem::path{} : folder / kStoreFile;
    if (file_.empty() || !std::filesystem::exists(file_)) return;
    std::ifstream in(file_);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    // The active set decides whether the file is used at all; without it the fetched set and the
    // throttle time are not read either.
    const auto active = doc.is_object() ? ValuesOf(doc.value("active", nlohmann::json())) : std::nullopt;
    if (!active) {
        engine::Log::Error(file_.string() + ": not the remote configuration kept earlier; it is ignored");
        return;
    }
    active_ = *active;
    // A fetched set is taken only with a readable time, because FetchAsync measures its age from
    // that time.
    if (const auto fetched = ValuesOf(doc.value("fetched", nlohmann::json()))) {
        const auto time = engine::DateTime::TryParse(doc.value("fetchTime", ""));
        if (time) {
            fetched_ = *fetched;
            hasFetched_ = true;
            info_.fetchTime = *time;
        }
    }
    if (const auto until = engine::DateTime::TryParse(doc.value("throttledUntil", "")))
        info_.throttledEndTime = *until;
}

void RemoteConfigService::FetchAsync(HttpClient& http, engine::TimeSpan cacheExpiration,
                                     std::function<void(FetchOutcome)> done) {
    // Queued before any test, so that each way out below leads to an answer for this caller.
    waiting_.push_back(std::move(done));
    // A call made while a request or an answer is outstanding joins it, and its own
    // cacheExpiration plays no part.
    if (requesting_ || due_) return;
    const engine::DateTime now = engine::Clock::UtcNow();
    // Tested before the throttle, so values that are fresh enough succeed even while fetches are
    // held back. With an expiration of one hour, values fetched 20 minutes ago complete without a
    // request.
    if (hasFetched_ && now - info_.fetchTime < cacheExpiration)
        return Answer(LastFetchStatus::Success, FetchFailureReason::Unknown, FetchOutcome::Completed);
    if (now < info_.throttledEndTime)
        return Answer(LastFetchStatus::Failure, FetchFailureReason::Throttled, FetchOutcome::Faulted);
    if (url_.empty()) {
        // No address is how a run leaves the server out (--services off): nothing went wrong.
        engine::Log::Warning("remote config: no services address; the fetch fails");
        return Answer(LastFetchStatus::Failure, FetchFailureReason::Error, FetchOutcome::Faulted);
    }
    requesting_ = true;
    info_.lastFetchStatus = LastFetchStatus::Pending;
    // The callback holds this, so the service must still exist when the response arrives.
    http.Send(HttpRequest{"GET", url_, {}, {}}, [this](const HttpResponse& r) {
        const auto retry = r.headers.find("retry-after");
        OnResponse(r.status, r.error, r.body,
                   retry == r.headers.end() ? std::nullopt : std::optional<std::string>(retry->second));
    });
}

void RemoteConfigService::OnResponse(int status, const std::string& error, const std::string& body,
                                     const std::optional<std::string>& retryAfter) {
    // Cleared before the callbacks run at the end, so that one of them can start a new request
    // instead of only joining the queue.
    requesting_ = false;
    const engine::DateTime now = engine::Clock::UtcNow();
    if (status == 429) {
        // Retry-After 120 received at 12:00:00 holds fetches back until 12:02:00. It is stored at
        // once so that a restart keeps the hold.
        info_.throttledEndTime = now.AddSeconds(RetryAfterSeconds(retryAfter));
        Store();
        engine::Log::Warning("remote config: " + url_ + " throttles fetches until " +
                             info_.throttledEndTime.ToString() + " (UTC)");
        Answer(LastFetchStatus::Failure, FetchFailureReason::Throttled, FetchOutcome::Faulted);
    } else if (status != 200) {
        engine::Log::Error("remote config: the fetch from " + url_ +
                           " failed: " + (status == 0 ? error : "status " + std::to_string(status)) +
                           "; the values kept are unchanged");
        Answer(LastFetchStatus::Failure, FetchFailureReason::Error, FetchOutcome::Faulted);
    } else if (const auto values = ValuesOf(nlohmann::json::parse(body, nullptr, false))) {
        // Only the fetched set changes; the active values stay as they are until Activate.
        fetched_ = *values;
        hasFetched_ = true;
        fetchedIsNew_ = true;
        info_.fetchTime = now;
        Store();
        Answer(LastFetchStatus::Success, FetchFailureReason::Unknown, FetchOutcome::Completed);
    } else {
        engine::Log::Error("remote config: the answer of " + url_ +
                           " is not a JSON object; the values kept are unchanged");
        Answer(LastFetchStatus::Failure, FetchFailureReason::Error, FetchOutcome::Faulted);
    }
    // Answers from the network come at frame step 8 already.
    Advance();
}

void RemoteConfigService::Answer(LastFetchStatus status, FetchFailureReason reason, FetchOutcome outcome) {
    info_.lastFetchStatus = status;
    info_.lastFetchFailureReason = reason;
    // Only records the outcome. The callbacks wait for Advance, so a caller is not called back
    // from inside its own FetchAsync.
    due_ = outcome;
}

void RemoteConfigService::Advance() {
    if (!due_) return;
    const FetchOutcome outcome = *due_;
    // The outcome is cleared and the queue emptied before any callback runs. A callback that
    // fetches again then starts a new round and does not disturb the list being walked.
    due_.reset();
    for (auto& done : std::exchange(waiting_, {}))
        if (done) done(outcome);
}

bool RemoteConfigService::Activate() {
    // A newly fetched set counts as a change even when its values equal the active ones. The
    // comparison covers a fetched set read from disk, which is not marked new but may never have
    // been activated.
    if (!hasFetched_ || (!fetchedIsNew_ && active_ == fetched_)) return false;
    active_ = fetched_;
    fetchedIsNew_ = false;
    Store();
    return true;
}

void RemoteConfigService::Store() const {
    // Without a data folder the values live only in memory.
    if (file_.empty()) return;
    const nlohmann::json doc = {{"active", active_},
                                {"fetched", fetched_},
                                {"fetchTime", hasFetched_ ? info_.fetchTime.ToString() : ""},
                                {"throttledUntil", info_.throttledEndTime.ToString()}};
    std::ofstream out(file_, std::ios::trunc);
    out << doc.dump(2) << '\n';
    if (!out) engine::Log::Error("remote config: cannot keep the values in " + file_.string());
}

}  // namespace sdk
