// The time of the desktop program's frames. A person plays in real time: each frame steps the game by
// the real time since the last one. A scripted run (tests, screenshots, bug reports) steps it by exactly
// 1/60 s a frame, whatever the real frame time, so it plays the same way every time.
#pragma once

#include <cstdint>

namespace desktop {

class FrameClock {
public:
    // Starts the clock.
    explicit FrameClock(bool fixedStep);

    // The next frame's step, in seconds; the first frame, with no previous one to measure from, 1/60.
    double NextStep();
    // The game's seconds after `frames` frames: 1/60 s each for fixed steps, else the real time.
    double Elapsed(int frames) const;
    // Real seconds since the clock started.
    double RealSeconds() const;

    // The real time now, as a count for SecondsSince; and the real seconds since such a count.
    static std::uint64_t Now();
    static double SecondsSince(std::uint64_t start);

private:
    bool fixedStep_;
    bool first_ = true;
    std::uint64_t begin_, last_;
};

}  // namespace desktop
