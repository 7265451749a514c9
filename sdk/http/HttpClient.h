// The game's HTTP client: a world system that sends requests on a worker thread (libcurl) and hands each
// answer back on the main thread at frame step 8, so that no request ever holds up a frame. Only http and
// https are spoken, redirects included and limited in number; time-outs and the cap on an answer's body
// are HttpSettings (content/config/http.json). A transport failure, a time-out, a body past the cap or
// another scheme answer status 0 with the reason in `error`.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "engine/core/Event.h"
#include "engine/scene/WorldSystem.h"
#include "sdk/http/HttpSettings.h"
#include "sdk/http/HttpTypes.h"

namespace engine {
class World;
}

namespace sdk {

class HttpWorker;

class HttpClient final : public engine::WorldSystem {
public:
    // Takes its settings from the world's content folder (config/http.json).
    explicit HttpClient(engine::World& world);
    // Stops the worker; answers not yet delivered are dropped, and their `done` never runs.
    ~HttpClient() override;

    // The current world's client.
    static HttpClient& Current();

    // Applies to requests sent from now on.
    void SetSettings(const HttpSettings& settings) { settings_ = settings; }
    const HttpSettings& settings() const { return settings_; }

    // `done` runs on the main thread between frames (frame step 8), never inside Send.
    void Send(HttpRequest request, std::function<void(const HttpResponse&)> done);
    // Requests sent whose `done` has not run yet.
    size_t InFlight() const { return waiting_.size(); }

    // Every answer as it is delivered, just before its `done` (the event log).
    engine::Event<const HttpRequest&, const HttpResponse&> answered;

    // Frame step 8: the answers finished since the last frame, in the order they finished.
    void Advance(const engine::TimeState& time) override;

private:
    struct Waiting {
        HttpRequest request;  // method and url, for `answered`
        std::function<void(const HttpResponse&)> done;
    };

    HttpSettings settings_;
    std::uint64_t nextId_ = 1;
    std::map<std::uint64_t, Waiting> waiting_;
    // Started on the first request: a world that never asks for the network makes no thread.
    std::unique_ptr<HttpWorker> worker_;
};

}  // namespace sdk
