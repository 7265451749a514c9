/*
 * Matches answers to requests by number: Send files the method, url and callback under a fresh id
 * and passes the request to the worker, and Advance looks that id up again when the answer comes
 * back.
 */
#include "sdk/http/HttpClient.h"

#include "engine/scene/World.h"
#include "sdk/http/HttpWorker.h"

namespace sdk {

HttpClient::HttpClient(engine::World& world)
    : settings_(world.contentRoot().empty() ? HttpSettings{}
                                            : HttpSettings::Load(world.contentRoot() + "/config/http.json")) {
}

HttpClient::~HttpClient() = default;

HttpClient& HttpClient::Current() {
    return engine::World::Current().Get<HttpClient>();
}

void HttpClient::Send(HttpRequest request, std::function<void(const HttpResponse&)> done) {
    if (!worker_) worker_ = std::make_unique<HttpWorker>();
    const std::uint64_t id = nextId_++;
    HttpRequest kept;
    // Copied now because the request itself is moved into the worker below.
    kept.method = request.method;
    kept.url = request.url;
    waiting_.emplace(id, Waiting{std::move(kept), std::move(done)});
    worker_->Submit(id, std::move(request), settings_);
}

void HttpClient::Advance(const engine::TimeState&) {
    if (!worker_) return;
    for (auto& [id, response] : worker_->TakeFinished()) {
        const auto it = waiting_.find(id);
        if (it == waiting_.end()) continue;
        // Taken out of the map before the callbacks run, so one that calls Send again works on a
        // map this entry has already left.
        Waiting waiting = std::move(it->second);
        waiting_.erase(it);
        answered.Invoke(waiting.request, response);
        if (waiting.done) waiting.done(response);
    }
}

}  // namespace sdk
