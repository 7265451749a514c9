#include "app/desktop/FrameClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>

namespace desktop {

FrameClock::FrameClock(Source source) : source_(std::move(source)) {
    if (!source_) {
        const std::uint64_t start = Now();
        source_ = [start] { return SecondsSince(start); };
    }
    begin_ = now_ = source_();
}

FrameClock::Source FrameClock::Display(double hertz) {
    auto frames = std::make_shared<std::int64_t>(0);
    // Counted in frames, not summed, so that 60 Hz runs exactly one step a frame for ever.
    return [frames, hertz] { return static_cast<double>((*frames)++) / hertz; };
}

int FrameClock::StepsDue() {
    const double now = source_();
    const double passed = now - now_;
    now_ = now;
    if (first_) {
        first_ = false;
        return 1;
    }
    owed_ += passed;
    // A hair under a whole step still counts as one: 1/60 summed in floating point falls just short.
    const auto due = static_cast<int>(std::floor(owed_ / kStep + 1e-6));
    if (due > kMaxSteps) {
        owed_ = 0;
        return kMaxSteps;
    }
    owed_ = std::max(0.0, owed_ - due * kStep);
    return due;
}

// The steady clock, which the browser's page has as the desktop does.
std::uint64_t FrameClock::Now() {
    return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

double FrameClock::SecondsSince(std::uint64_t start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::duration(
                                             static_cast<std::chrono::steady_clock::rep>(Now() - start)))
        .count();
}

}  // namespace desktop
