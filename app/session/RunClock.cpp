#include "app/session/RunClock.h"

#include <cmath>
#include <cstdint>

namespace session {

RunClock::RunClock(engine::DateTime start) {
    const engine::TimeSpan utcOffset = engine::Clock::Now() - engine::Clock::UtcNow();
    engine::Clock::SetNow(start, utcOffset);
}

RunClock::~RunClock() {
    engine::Clock::UseSystemTime();
}

void RunClock::BeforeFrame(double deviceTime) {
    // Sums of 1/60 s fall a hair short of the whole second they make.
    const double whole = std::floor(deviceTime + 1e-6);
    if (whole <= counted_) return;
    engine::Clock::Advance(static_cast<std::int64_t>(whole - counted_));
    counted_ = whole;
}

}  // namespace session
