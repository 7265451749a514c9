/*
 * Queues each answer as a closure in due_ and runs the queue in Advance, so no callback runs
 * inside the call that asked for it. Answers come in the order they were asked for.
 */
#include "sdk/services/SocialSdk.h"

#include "engine/core/Log.h"
#include "engine/scene/World.h"
#include "sdk/services/RemoteServices.h"

namespace sdk {

SocialSdk::SocialSdk(engine::World& world) : world_(world) {}

SocialSdk& SocialSdk::Current() {
    return engine::World::Current().Get<SocialSdk>();
}

void SocialSdk::Init(std::function<void()> initialized, std::function<void(bool)> onHide) {
    onHide_ = std::move(onHide);
    // Read now, so settings replaced before the answer do not change this outcome; the deferred
    // link is read only on delivery.
    const bool succeeds = world_.Get<RemoteServices>().settings().socialInitialises;
    due_.push_back([this, succeeds, initialized = std::move(initialized)] {
        // Set before the callback, which may ask IsInitialized.
        initialized_ = succeeds;
        if (!succeeds) engine::Log::Error("social SDK: initialisation failed (as the services settings say)");
        if (initialized) initialized();
    });
}

void SocialSdk::FetchDeferredAppLink(std::function<void(const std::string&)> answer) {
    due_.push_back([this, answer = std::move(answer)] {
        if (answer) answer(world_.Get<RemoteServices>().settings().deferredAppLink);
    });
}

void SocialSdk::Advance(const engine::TimeState&) {
    // Those asked for by these answers wait for the next frame.
    for (auto& deliver : std::exchange(due_, {}))
        deliver();
}

}  // namespace sdk
