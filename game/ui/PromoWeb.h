// The cross-promotion's web requests: one GET, answered on the main thread in a later frame, never
// inside the call.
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
    // The services' base address (scheme, host and port).
    static std::string ServicesAddress();
    // Until the HTTP client is in, requests go to this transport; empty: every request fails.
    static void SetTransport(Transport transport);
};
