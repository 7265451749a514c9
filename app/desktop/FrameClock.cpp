#include "app/desktop/FrameClock.h"

#include <SDL.h>

namespace desktop {

namespace {

double Frequency() {
    return static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace

FrameClock::FrameClock(bool fixedStep) : fixedStep_(fixedStep), begin_(Now()), last_(begin_) {}

double FrameClock::NextStep() {
    const std::uint64_t now = Now();
    const double dt = first_ || fixedStep_ ? 1.0 / 60 : static_cast<double>(now - last_) / Frequency();
    first_ = false;
    last_ = now;
    return dt;
}

double FrameClock::Elapsed(int frames) const {
    return fixedStep_ ? frames / 60.0 : RealSeconds();
}

double FrameClock::RealSeconds() const {
    return SecondsSince(begin_);
}

std::uint64_t FrameClock::Now() {
    return SDL_GetPerformanceCounter();
}

double FrameClock::SecondsSince(std::uint64_t start) {
    return static_cast<double>(Now() - start) / Frequency();
}

}  // namespace desktop
