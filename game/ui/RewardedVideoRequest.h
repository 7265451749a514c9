// The two ways a rewarded-video button asks the ad manager for a video. Buttons that act at once (revive,
// x3 coins, the end-of-level reward, the key chest) use the direct request; buttons that may wait a
// moment for a video to load (the gift box, the lucky wheel's video spin, the shop's video cells) use the
// waited request. Either way the handler runs later, with 1, if and when a reward is reported.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Component.h"
#include "game/services/IAdsManager.h"

class RewardedVideoRequest {
public:
    // Seconds the waited request keeps trying before it gives up, and between its tries.
    static constexpr float kGiveUpSeconds = 2;
    static constexpr float kRetrySeconds = 0.5f;
    // The waiting overlay's own time-out, in case the request's object goes while it waits.
    static constexpr float kOverlayTimeoutSeconds = 15;

    // Asks once (logging the outcome's events): "No Video!" when nothing can be shown, "No Internet!"
    // offline; plays the button sound in every case. Answers the ad manager's answer.
    static RewardAdStatus Direct(const std::string& placement, std::function<void(int)> handler);
    // Shows the waiting overlay and asks at once, then about every 0.5 s of game time: the overlay hides
    // as soon as an ad is shown (or "No Internet!" shows offline); after 2 s without one, "No Video!".
    // The tries belong to `owner`: they stop when its object is destroyed or deactivated.
    static void Waited(engine::Component& owner, const std::string& placement,
                       std::function<void(int)> handler);
};
