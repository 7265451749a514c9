#include "sdk/review/ReviewService.h"

#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace sdk {
namespace {

// Clocks are sums of float frame times: this close to its time counts as due.
constexpr double kTolerance = 1e-6;

}  // namespace

ReviewService::ReviewService(engine::World& world) : time_(world.time()) {
    if (!world.contentRoot().empty())
        settings_ = ReviewSettings::Load(world.contentRoot() + "/config/review.json");
}

ReviewService& ReviewService::Current() {
    return engine::World::Current().Get<ReviewService>();
}

void ReviewService::RequestReview(std::function<void(bool)> done) {
    pending_.push_back(
        Request{time_.deviceTime + settings_.delay, time_.frameCount, !settings_.fail, std::move(done)});
}

void ReviewService::Advance(const engine::TimeState& time) {
    // Answered in the order asked; an answer may ask again, which waits for a later frame.
    std::vector<Request> due, waiting;
    for (Request& r : pending_) {
        const bool isDue = r.askedFrame < time.frameCount && r.due <= time.deviceTime + kTolerance;
        (isDue ? due : waiting).push_back(std::move(r));
    }
    pending_ = std::move(waiting);
    for (Request& r : due)
        if (r.done) r.done(r.succeeds);
}

}  // namespace sdk
