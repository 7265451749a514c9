/*
 * Serves sample JSON and generated creatives over local HTTP, with faults that can be switched on
 * per path or per request. Start loads the data and builds the creatives before any listening
 * thread exists, so the handlers read them without a lock. Every request first passes through
 * Misbehave, which counts it and may answer it in place of its route. The mutex guards the fault
 * table, the counts and the stop flag, which handler threads share with the caller.
 */
#include "tools/services/Server.h"

#include <httplib.h>

#include <chrono>
#include <cmath>
#include <functional>

#include "tools/services/Creatives.h"

namespace services {
namespace {

constexpr int kImageWidth = 320, kImageHeight = 180;
constexpr int kVideoWidth = 160, kVideoHeight = 90, kVideoFrames = 24, kVideoFps = 12;

// Each creative in colours of its own, the same on every start.
float HueOf(const std::string& name) {
    return static_cast<float>(std::hash<std::string>{}(name) % 360);
}

void ReplaceAll(std::string& text, std::string_view from, const std::string& to) {
    // The search resumes after the inserted text, so a replacement that contains the searched text
    // cannot loop forever.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

std::optional<Fault> FaultNamed(std::string_view kind) {
    const std::pair<std::string_view, Fault> names[] = {
        {"none", Fault::None}, {"500", Fault::ServerError}, {"garbage", Fault::Garbage},
        {"huge", Fault::Huge}, {"slow", Fault::Slow},       {"429", Fault::TooManyRequests},
    };
    for (const auto& [name, fault] : names)
        if (name == kind) return fault;
    return std::nullopt;
}

Server::Server(ServerOptions options) : options_(std::move(options)) {}

Server::~Server() {
    Stop();
}

int Server::Start(int port, std::string& error) {
    data_ = SampleData::Load(options_.dataDir, error);
    if (!data_) return 0;
    // Names with another ending get no bytes, so a request for one is answered with 404.
    for (const std::string& name : data_->creatives) {
        if (name.ends_with(".png")) {
            creatives_[name] = MakePng(kImageWidth, kImageHeight, HueOf(name));
        } else if (name.ends_with(".mp4")) {
            std::string why;
            creatives_[name] = MakeMp4(kVideoWidth, kVideoHeight, kVideoFrames, kVideoFps, HueOf(name), why);
            if (creatives_[name].empty()) {
                error = "the video creative " + name + " cannot be made: " + why;
                return 0;
            }
        }
    }
    http_ = std::make_unique<httplib::Server>();
    Route();
    // A negative port selects the sample data's port, while 0 lets the system choose a free one.
    const int wanted = port < 0 ? data_->port : port;
    port_ = wanted == 0 ? http_->bind_to_any_port("127.0.0.1")
                        : (http_->bind_to_port("127.0.0.1", wanted) ? wanted : -1);
    // Resetting port_ to 0 here doubles as the failure result, so a failed bind leaves no stale
    // port behind for BaseUrl.
    if (port_ <= 0) {
        error = "cannot listen on 127.0.0.1:" + std::to_string(wanted);
        http_.reset();
        return port_ = 0;
    }
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    // Waits until the accept loop runs, so that a Stop called straight after Start finds a running
    // server to stop.
    while (!http_->is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return port_;
}

void Server::Stop() {
    {
        // The flag is set under the mutex so that a slow answer cannot check it, miss the
        // notification and then sleep its full time.
        const std::lock_guard lock(mutex_);
        stopped_ = true;
    }
    stopping_.notify_all();
    if (http_) http_->stop();
    // The thread uses http_, so it must have ended before the server is destroyed. A second call,
    // such as the destructor's after an explicit Stop, finds nothing left to stop or join.
    if (thread_.joinable()) thread_.join();
    http_.reset();
}

std::string Server::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

void Server::SetFault(const std::string& path, Fault fault) {
    const std::lock_guard lock(mutex_);
    faults_[path] = fault;
}

int Server::Requests(const std::string& path) const {
    const std::lock_guard lock(mutex_);
    const auto it = requests_.find(path);
    return it == requests_.end() ? 0 : it->second;
}

bool Server::Misbehave(const std::string& path, const std::string& queryFault, void* out) {
    auto& response = *static_cast<httplib::Response*>(out);
    // A fault in the query overrides the one set for the path, even when its word is unknown:
    // "fault=none" gets one right answer from a path set to fail.
    Fault fault = FaultNamed(queryFault).value_or(Fault::None);
    {
        std::unique_lock lock(mutex_);
        ++requests_[path];
        if (queryFault.empty())
            if (const auto it = faults_.find(path); it != faults_.end()) fault = it->second;
        if (fault == Fault::Slow) {
            // Waiting releases the mutex, so other requests go on meanwhile. The wait ends early
            // on Stop, and returning false lets the route give its normal answer.
            stopping_.wait_for(lock, std::chrono::duration<double>(options_.slowSeconds),
                               [this] { return stopped_; });
            return false;
        }
    }
    switch (fault) {
        case Fault::None:
        case Fault::Slow:
            return false;
        case Fault::ServerError:
            response.status = 500;
            return true;
        case Fault::Garbage:
            response.set_content("{\"App\": [ this is not json", "application/json");
            return true;
        case Fault::Huge:
            response.set_content(std::string(options_.hugeBytes, ' '), "application/json");
            return true;
        case Fault::TooManyRequests:
            response.status = 429;
            response.set_header("Retry-After", std::to_string(options_.retryAfterSeconds));
            return true;
    }
    return false;
}

void Server::Route() {
    httplib::Server& s = *http_;
    // One request a connection: an idle kept-alive connection would hold up a stop for seconds.
    s.set_keep_alive_max_count(1);
    // This runs before routing, so requests to paths without a route are counted too, and Handled
    // keeps the route from running.
    s.set_pre_routing_handler([this](const httplib::Request& q, httplib::Response& r) {
        return Misbehave(q.path, q.get_param_value("fault"), &r)
                   ? httplib::Server::HandlerResponse::Handled
                   : httplib::Server::HandlerResponse::Unhandled;
    });
    s.Get("/api/cross_promotion", [this](const httplib::Request& q, httplib::Response& r) {
        // The filter works on a copy because data_ is shared by all requests.
        nlohmann::json answer = data_->promotion;
        nlohmann::json apps = nlohmann::json::array();
        // An app without a PackageName counts as "", so a request that names no package leaves out
        // just such apps.
        for (const nlohmann::json& app : answer["App"])
            if (app.value("PackageName", "") != q.get_param_value("PackageName")) apps.push_back(app);
        answer["App"] = std::move(apps);
        std::string body = answer.dump();
        // The address is filled in per answer, since a port chosen by the system is known only
        // after binding.
        ReplaceAll(body, "{base}", BaseUrl());
        r.set_content(body, "application/json");
    });
    s.Get("/api/remote_config", [this](const httplib::Request&, httplib::Response& r) {
        r.set_content(data_->remoteConfig.dump(), "application/json");
    });
    s.Get(R"(/creatives/([A-Za-z0-9_.-]+))", [this](const httplib::Request& q, httplib::Response& r) {
        // Names are looked up among the creatives made at start; no file is opened for a request.
        const auto it = creatives_.find(q.matches[1]);
        if (it == creatives_.end()) {
            r.status = 404;
            return;
        }
        r.set_content(it->second, it->first.ends_with(".png") ? "image/png" : "video/mp4");
    });
}

}  // namespace services
