// The in-app review stand-in: a world system that answers review requests as a phone's review flow does,
// later and never inside the call. Each request is answered once, at frame step 8 of a frame after the
// one that asked, when the settings' delay has passed on the device's clock (which runs behind a paused
// game too); the answer is true (the review flow ran) unless the settings say the service fails.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/scene/WorldSystem.h"
#include "sdk/review/ReviewSettings.h"

namespace engine {
class World;
}

namespace sdk {

class ReviewService final : public engine::WorldSystem {
public:
    // Reads <content>/config/review.json when the world has a content folder.
    explicit ReviewService(engine::World& world);

    // The current world's stand-in.
    static ReviewService& Current();

    // Applies to requests made from now on.
    void SetSettings(const ReviewSettings& settings) { settings_ = settings; }
    const ReviewSettings& settings() const { return settings_; }

    // Asks for the review flow; `done` gets whether it ran, in a later frame.
    void RequestReview(std::function<void(bool)> done);

    // Frame step 8: answers the requests that are due.
    void Advance(const engine::TimeState& time) override;

private:
    struct Request {
        double due;          // device time
        int64_t askedFrame;  // answered only in a later frame
        bool succeeds;
        std::function<void(bool)> done;
    };

    const engine::TimeState& time_;
    ReviewSettings settings_;
    std::vector<Request> pending_;
};

}  // namespace sdk
