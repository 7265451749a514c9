// How the HTTP client treats every request, from content/config/http.json:
//     {"connectTimeoutSeconds": 5, "totalTimeoutSeconds": 20, "maxBodyBytes": 8388608, "maxRedirects": 5}
// A missing file gives the defaults; a bad or missing value is logged and keeps its default.
#pragma once

#include <cstdint>
#include <string>

namespace sdk {

struct HttpSettings {
    // Seconds to reach the server, and for the whole exchange: past either the request fails.
    double connectTimeoutSeconds = 5;
    double totalTimeoutSeconds = 20;
    // An answer with a longer body fails rather than fill the memory.
    std::int64_t maxBodyBytes = 8 * 1024 * 1024;
    // Redirects followed (http and https only); one more fails the request.
    int maxRedirects = 5;

    // Reads the file; see above.
    static HttpSettings Load(const std::string& path);
};

}  // namespace sdk
