// The HTTP client's worker thread: it runs every transfer with libcurl's multi interface, so that no
// request ever waits on the main thread, and keeps each finished answer until the main thread takes it.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "sdk/http/HttpSettings.h"
#include "sdk/http/HttpTypes.h"

namespace sdk {

class HttpWorker {
public:
    HttpWorker();
    // Stops the thread; transfers not finished are dropped.
    ~HttpWorker();
    HttpWorker(const HttpWorker&) = delete;
    HttpWorker& operator=(const HttpWorker&) = delete;

    // Queues a transfer with these settings; its answer comes out of TakeFinished under this id.
    void Submit(std::uint64_t id, HttpRequest request, const HttpSettings& settings);
    // The answers finished since the last call, in the order they finished.
    std::vector<std::pair<std::uint64_t, HttpResponse>> TakeFinished();

    // One transfer, with what curl fills in (defined with the worker's code).
    struct Job;

private:
    void Run();

    void* multi_;  // CURLM, touched by the worker thread only (wakeup excepted, which curl allows)
    std::mutex mutex_;
    bool stop_ = false;
    std::deque<Job*> incoming_;
    std::vector<std::pair<std::uint64_t, HttpResponse>> finished_;
    std::thread thread_;
};

}  // namespace sdk
