// The remote-configuration stand-in: key/value texts fetched over HTTP from the services address and
// made visible to reads only when activated. A fetch within the cache expiration of the last successful
// one is answered from that fetch; a server's 429 with Retry-After throttles fetches until then. The last
// fetch, its time and the activated values are kept in the data folder, so that the next start reads the
// values activated before. An answer that is not a JSON object fails the fetch and keeps what was there.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Clock.h"

namespace sdk {

class HttpClient;

enum class LastFetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Unknown, Throttled, Error };
// How the fetch request ended, as a task does.
enum class FetchOutcome { Completed, Faulted, Canceled };

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Failure;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Unknown;
    engine::DateTime fetchTime;         // UTC, of the last successful fetch
    engine::DateTime throttledEndTime;  // UTC
};

class RemoteConfigService {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    // The server is `address` + `path`; an empty address makes every fetch fail.
    void SetAddress(std::string address, std::string path);
    // Reads what an earlier run kept there and keeps what changes from now on; empty: nothing kept.
    void SetDataFolder(const std::filesystem::path& folder);

    // Fetches (or answers from the cache); `done` runs on the main thread in a later frame.
    void FetchAsync(HttpClient& http, engine::TimeSpan cacheExpiration,
                    std::function<void(FetchOutcome)> done);
    // Makes the last fetched values the active ones; false when there was nothing new.
    bool Activate();

    const ConfigInfo& Info() const { return info_; }
    // The active values.
    const Values& values() const { return active_; }

    // Calls due answers (the HTTP-less ones: cache, throttle, no address) at frame step 8.
    void Advance();

private:
    void Answer(LastFetchStatus status, FetchFailureReason reason, FetchOutcome outcome);
    void OnResponse(int status, const std::string& error, const std::string& body,
                    const std::optional<std::string>& retryAfter);
    void Store() const;

    std::string url_;
    std::filesystem::path file_;
    ConfigInfo info_;
    Values active_, fetched_;
    bool hasFetched_ = false;
    bool fetchedIsNew_ = false;
    bool requesting_ = false;
    // Fetches asked for and not answered yet; answered together.
    std::vector<std::function<void(FetchOutcome)>> waiting_;
    std::optional<FetchOutcome> due_;
};

}  // namespace sdk
