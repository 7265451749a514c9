// The cross-promotion's web requests: one GET through the HTTP client, answered on the main thread in a
// later frame, never inside the call. Tests may put a transport of their own in its place.
#pragma once

#include <functional>
#include <string>

struct PromoAnswer {
    int status = 0;     // 0: no answer (error says why)
    std::string error;  // for status 0
    std::string body;

    bool ok() const { return status >= 200 && status < 300; }
    // Why the request failed ("HTTP 500", or the transport's reason).
    std::string Failure() const { return status == 0 ? error : "HTTP " + std::to_string(status); }
};

class PromoWeb {
public:
    using Done = std::function<void(const PromoAnswer&)>;
    using Transport = std::function<void(const std::string& url, Done done)>;

    static void Get(const std::string& url, Done done);
    // The services' base address (scheme, host and port) of the current world's remote services: "address"
    // in content/config/services.json or --services; empty when there is none (the panel plays offline).
    static std::string ServicesAddress();
    // Requests go to this transport from now on; empty: to the HTTP client.
    static void SetTransport(Transport transport);
};
