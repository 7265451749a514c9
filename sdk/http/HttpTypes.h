// A web request and its answer, as the HTTP client takes and gives them.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace sdk {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

struct HttpResponse {
    int status = 0;  // 0: transport failure (error says why)
    std::string error;
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;
};

}  // namespace sdk
