/*
 * Runs transfers on one thread around a curl multi handle. Submit builds a Job on the calling
 * thread, puts it in incoming_ and wakes the loop in Run; that loop adopts the jobs, lets curl
 * drive them and moves the responses to finished_, where TakeFinished collects them. While the
 * thread runs, incoming_, finished_ and stop_ are shared under mutex_, and the list of running
 * jobs belongs to the thread alone. Curl holds a Job's address, so it must stay put and alive
 * until its handle has left the multi.
 */
#include "sdk/http/HttpWorker.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

namespace sdk {

struct HttpWorker::Job {
    std::uint64_t id = 0;
    HttpRequest request;
    HttpResponse response;
    // Copied at Submit, so later changes to the settings do not reach a transfer under way.
    std::int64_t maxBodyBytes = 0;
    bool tooLarge = false;
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    char errorText[CURL_ERROR_SIZE] = {};

    // Run takes the handle out of the multi before this runs. The header list is freed after the
    // handle that refers to it, and may be null.
    ~Job() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
};

namespace {

// How long the worker sleeps in curl when nothing happens; a new request or the stop wakes it earlier.
constexpr int kPollMilliseconds = 1000;

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& job = *static_cast<HttpWorker::Job*>(user);
    const size_t n = size * count;
    // Checked before appending, so the body never grows past the cap: with a cap of 8 and 6 bytes
    // held, 2 more are kept, but 3 more would make 9 and end the transfer.
    if (static_cast<std::int64_t>(job.response.body.size() + n) > job.maxBodyBytes) {
        job.tooLarge = true;
        return 0;  // curl ends the transfer with a write error
    }
    job.response.body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& job = *static_cast<HttpWorker::Job*>(user);
    const size_t n = size * count;
    // Curl's header data is not null-terminated, so the length has to come from n.
    const std::string_view line(data, n);
    // Each response of a redirect chain starts with its status line: only the last one's headers count.
    if (line.starts_with("HTTP/")) {
        job.response.headers.clear();
        return n;
    }
    const size_t colon = line.find(':');
    // The blank line that ends the headers lands here. It still returns n, since any other count
    // makes curl fail the transfer.
    if (colon == std::string_view::npos) return n;
    std::string name(Trim(line.substr(0, colon)));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    const std::string_view value = Trim(line.substr(colon + 1));
    // A repeated name is joined into one entry: "Vary: Accept" and then "vary: Origin" give "vary"
    // the value "Accept, Origin".
    auto [it, added] = job.response.headers.try_emplace(name, value);
    if (!added) it->second.append(", ").append(value);
    return n;
}

void SetUp(HttpWorker::Job& job, const HttpSettings& settings) {
    CURL* easy = job.easy;
    const HttpRequest& r = job.request;
    curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
    // Lets Run get from a finished handle back to its Job.
    curl_easy_setopt(easy, CURLOPT_PRIVATE, &job);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, job.errorText);
    // Signals cannot serve time-outs on a worker thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, static_cast<long>(settings.maxRedirects));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(settings.connectTimeoutSeconds * 1000));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(settings.totalTimeoutSeconds * 1000));
    // Refused early when the server announces the length; the write callback catches the rest.
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(settings.maxBodyBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &job);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &job);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (r.method == "HEAD") {
        curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
    } else if (r.method != "GET") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
    }
    if (!r.body.empty() || r.method == "POST" || r.method == "PUT") {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        // Curl does not copy these bytes; they stay valid because the request lives in the Job.
        // The size set above lets a body hold zero bytes.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
    }
    for (const auto& [name, value] : r.headers)
        job.headers = curl_slist_append(job.headers, (name + ": " + value).c_str());
    if (job.headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, job.headers);
}

void Conclude(HttpWorker::Job& job, CURLcode result) {
    HttpResponse& response = job.response;
    // Only the transfer has to succeed: a 404 also arrives here and keeps its status, headers and
    // body, with an empty error.
    if (result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(job.easy, CURLINFO_RESPONSE_CODE, &status);
        response.status = static_cast<int>(status);
        return;
    }
    response.status = 0;
    response.headers.clear();
    response.body.clear();
    // A refusal in OnBody reaches curl as a plain write error, so the flag tells it apart; both
    // ways of passing the cap then give the same message.
    if (job.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
        response.error = "the answer's body is larger than " + std::to_string(job.maxBodyBytes) + " bytes";
        return;
    }
    response.error = curl_easy_strerror(result);
    if (job.errorText[0]) response.error += std::string(": ") + job.errorText;
}

}  // namespace

HttpWorker::HttpWorker() {
    InitCurlOnce();
    multi_ = curl_multi_init();
    // Started last, because Run reads multi_ at once.
    thread_ = std::thread([this] { Run(); });
}

HttpWorker::~HttpWorker() {
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    // Ends a poll in progress, or makes the next one return at once, so the join need not sit out
    // the poll's full wait.
    curl_multi_wakeup(multi_);
    thread_.join();
    // Jobs the thread never adopted are still owned by these raw pointers. No lock is needed once
    // the thread is joined.
    for (Job* job : incoming_)
        delete job;
    curl_multi_cleanup(multi_);
}

void HttpWorker::Submit(std::uint64_t id, HttpRequest request, const HttpSettings& settings) {
    auto job = std::make_unique<Job>();
    job->id = id;
    job->request = std::move(request);
    job->maxBodyBytes = settings.maxBodyBytes;
    job->easy = curl_easy_init();
    // Must follow the move of the request into the job, as curl is given pointers into it.
    SetUp(*job, settings);
    {
        const std::lock_guard lock(mutex_);
        // Ownership passes to incoming_ here, and on to running when the thread adopts the job.
        incoming_.push_back(job.release());
    }
    curl_multi_wakeup(multi_);
}

std::vector<std::pair<std::uint64_t, HttpResponse>> HttpWorker::TakeFinished() {
    const std::lock_guard lock(mutex_);
    return std::exchange(finished_, {});
}

void HttpWorker::Run() {
    CURLM* multi = multi_;
    std::vector<std::unique_ptr<Job>> running;
    for (;;) {
        {
            const std::lock_guard lock(mutex_);
            if (stop_) break;
            for (Job* job : incoming_) {
                running.emplace_back(job);
                curl_multi_add_handle(multi, job->easy);
            }
            incoming_.clear();
        }
        int active = 0;
        curl_multi_perform(multi, &active);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            Job* job = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &job);
            // Read before the handle is removed, because removing it invalidates the message.
            const CURLcode result = message->data.result;
            curl_multi_remove_handle(multi, job->easy);
            Conclude(*job, result);
            {
                const std::lock_guard lock(mutex_);
                finished_.emplace_back(job->id, std::move(job->response));
            }
            // Destroys the Job and its easy handle, so job must not be used after this.
            std::erase_if(running, [job](const std::unique_ptr<Job>& j) { return j.get() == job; });
        }
        curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
    // Reached on stop with transfers unfinished: their handles leave the multi before running
    // destroys them, and no answer is filed for them.
    for (const std::unique_ptr<Job>& job : running)
        curl_multi_remove_handle(multi, job->easy);
}

}  // namespace sdk
