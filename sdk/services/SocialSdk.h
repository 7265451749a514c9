// The social SDK stand-in, a world system: initialisation, the app-activation event and the deferred app
// link (from the services settings). Every answer comes at frame step 8 of a later frame.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/WorldSystem.h"

namespace engine {
class World;
}

namespace sdk {

class SocialSdk final : public engine::WorldSystem {
public:
    explicit SocialSdk(engine::World& world);
    static SocialSdk& Current();

    bool IsInitialized() const { return initialized_; }
    // Starts initialisation; `initialized` runs when it ends (IsInitialized says how), `onHide` whenever
    // the SDK hides the game (false) or shows it again (true).
    void Init(std::function<void()> initialized, std::function<void(bool isGameShown)> onHide);
    // Tells the service the app was activated; counted.
    void ActivateApp() { ++activations_; }
    int activations() const { return activations_; }
    // Answers the deferred app link the settings give (empty for none).
    void FetchDeferredAppLink(std::function<void(const std::string& url)> answer);

    void Advance(const engine::TimeState& time) override;

private:
    engine::World& world_;
    bool initialized_ = false;
    int activations_ = 0;
    std::function<void(bool)> onHide_;
    std::vector<std::function<void()>> due_;
};

}  // namespace sdk
