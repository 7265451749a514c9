// The browser's HTTP: each transfer is a fetch of the browser's own, which runs beside the page and
// answers on the main thread between frames; the answers wait in finished_ as the desktop worker's do.
// No thread of ours is needed, so thread_ and multi_ stay unused.
#include <emscripten/fetch.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/http/HttpWorker.h"

namespace sdk {

struct HttpWorker::Job {
    std::uint64_t id = 0;
    HttpWorker* owner = nullptr;  // null once the worker is gone: the answer is then dropped
    HttpRequest request;
    std::int64_t maxBodyBytes = 0;
    std::vector<const char*> headers;  // name, value, ..., null: into request.headers
};

namespace {

void ReadHeaders(emscripten_fetch_t* fetch, HttpResponse& response) {
    std::string text(emscripten_fetch_get_response_headers_length(fetch) + 1, '\0');
    emscripten_fetch_get_response_headers(fetch, text.data(), text.size());
    char** pairs = emscripten_fetch_unpack_response_headers(text.c_str());
    for (char** p = pairs; p && p[0] && p[1]; p += 2) {
        std::string name = p[0];
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        std::string_view value = p[1];
        while (!value.empty() && std::isspace(static_cast<unsigned char>(value.back())))
            value.remove_suffix(1);
        auto [it, added] = response.headers.try_emplace(name, value);
        if (!added) it->second.append(", ").append(value);
    }
    emscripten_fetch_free_unpacked_response_headers(pairs);
}

HttpResponse Conclude(emscripten_fetch_t* fetch, const HttpWorker::Job& job) {
    HttpResponse response;
    // The browser reports a transfer that never got an answer (refused, timed out, blocked) as status 0.
    if (fetch->status == 0) {
        response.error = std::string("the browser's fetch failed: ") +
                         (fetch->statusText[0] ? fetch->statusText : "no answer");
        return response;
    }
    if (static_cast<std::int64_t>(fetch->numBytes) > job.maxBodyBytes) {
        response.error = "the answer's body is larger than " + std::to_string(job.maxBodyBytes) + " bytes";
        return response;
    }
    response.status = fetch->status;
    ReadHeaders(fetch, response);
    response.body.assign(fetch->data, static_cast<size_t>(fetch->numBytes));
    return response;
}

}  // namespace

HttpWorker::HttpWorker() : multi_(nullptr) {}

HttpWorker::~HttpWorker() {
    // Transfers still running end in the browser; their jobs are freed when they answer.
    for (Job* job : incoming_)
        job->owner = nullptr;
}

void HttpWorker::Submit(std::uint64_t id, HttpRequest request, const HttpSettings& settings) {
    auto job = std::make_unique<Job>();
    job->id = id;
    job->owner = this;
    job->request = std::move(request);
    job->maxBodyBytes = settings.maxBodyBytes;
    for (const auto& [name, value] : job->request.headers) {
        job->headers.push_back(name.c_str());
        job->headers.push_back(value.c_str());
    }
    job->headers.push_back(nullptr);

    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strncpy(attr.requestMethod, job->request.method.c_str(), sizeof attr.requestMethod - 1);
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    attr.timeoutMSecs = static_cast<unsigned long>(settings.totalTimeoutSeconds * 1000);
    attr.requestHeaders = job->headers.data();
    if (!job->request.body.empty()) {
        attr.requestData = job->request.body.data();
        attr.requestDataSize = job->request.body.size();
    }
    attr.userData = job.get();
    const auto done = [](emscripten_fetch_t* fetch) {
        std::unique_ptr<Job> finished(static_cast<Job*>(fetch->userData));
        if (HttpWorker* worker = finished->owner) {
            std::erase(worker->incoming_, finished.get());
            worker->finished_.emplace_back(finished->id, Conclude(fetch, *finished));
        }
        emscripten_fetch_close(fetch);
    };
    attr.onsuccess = done;
    attr.onerror = done;
    incoming_.push_back(job.get());
    emscripten_fetch(&attr, job.release()->request.url.c_str());
}

std::vector<std::pair<std::uint64_t, HttpResponse>> HttpWorker::TakeFinished() {
    return std::exchange(finished_, {});
}

}  // namespace sdk
