// The local services server: what the game's online services answer, on 127.0.0.1.
//   GET /api/cross_promotion?PackageName=ID&Platform=0  the promoted apps (the asking app left out)
//   GET /api/remote_config                               the remote-configuration values, as texts
//   GET /creatives/NAME.png | NAME.mp4                   the creatives, made at start
// Any path can be made to misbehave, for tests and by hand: by SetFault, by `--fault PATH=KIND` on the
// program's command line, or for one request by the query `fault=KIND`.
#pragma once

#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "tools/services/SampleData.h"

namespace httplib {
class Server;
}

namespace services {

enum class Fault {
    None,
    ServerError,      // "500": status 500, no body
    Garbage,          // "garbage": status 200 with a body that is not JSON
    Huge,             // "huge": status 200 with a body of hugeBytes
    Slow,             // "slow": the right answer, slowSeconds late
    TooManyRequests,  // "429": status 429 with Retry-After: retryAfterSeconds
};
// The fault of a KIND word above; nullopt for another word.
std::optional<Fault> FaultNamed(std::string_view kind);

struct ServerOptions {
    std::string dataDir = RUNNER_SERVICES_DATA_DIR;
    double slowSeconds = 3;
    int retryAfterSeconds = 60;
    size_t hugeBytes = 16 * 1024 * 1024;
};

class Server {
public:
    explicit Server(ServerOptions options = {});
    ~Server();
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Reads the sample data, makes the creatives and listens on 127.0.0.1:port (0: a free port; -1: the
    // sample data's port) on threads of its own. The port listened on, or 0 with `error` set.
    int Start(int port, std::string& error);
    // Stops listening; slow answers under way end at once.
    void Stop();
    // "http://127.0.0.1:PORT".
    std::string BaseUrl() const;

    // How requests to the path answer from now on (Fault::None: rightly).
    void SetFault(const std::string& path, Fault fault);
    // Requests that reached the path so far.
    int Requests(const std::string& path) const;

private:
    void Route();
    // Counts the request and answers it as its fault says; false when it is to be answered rightly.
    bool Misbehave(const std::string& path, const std::string& queryFault, void* response);

    ServerOptions options_;
    std::optional<SampleData> data_;
    std::map<std::string, std::string> creatives_;  // name -> bytes
    std::unique_ptr<httplib::Server> http_;
    std::thread thread_;
    int port_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable stopping_;
    bool stopped_ = false;
    std::map<std::string, Fault> faults_;
    std::map<std::string, int> requests_;
};

}  // namespace services
