// The pace of the desktop program's frames. The game advances in steps of exactly 1/60 s, in the window as
// headless; each drawn frame runs the steps that the real time since the last one holds (an accumulator),
// so the display may draw at 30, 60 or 144 Hz and a jump or a lane change is the same. After a stall a
// drawn frame runs at most kMaxSteps steps and the rest of the stall is dropped, so the game slows down
// rather than run a burst of frames the player cannot see.
#pragma once

#include <cstdint>
#include <functional>

namespace desktop {

class FrameClock {
public:
    // Real seconds from some start, never going back; called once at the start and once a drawn frame.
    using Source = std::function<double()>;

    static constexpr double kStep = 1.0 / 60;
    static constexpr int kMaxSteps = 4;

    // Starts the clock on `source` (the machine's counter when empty).
    explicit FrameClock(Source source = {});

    // A display that draws exactly `hertz` frames a second, whatever the real time: each drawn frame
    // counts 1/hertz s. A scripted run draws as a 60 Hz display, one step a frame, as fast as it can.
    static Source Display(double hertz);

    // The steps of the drawn frame about to run: one for the first frame, then those due by the time
    // since the last frame (0 when a fast display draws again before a step is due), at most kMaxSteps.
    int StepsDue();
    // Seconds of the source since the clock started, as of the last StepsDue.
    double RealSeconds() const { return now_ - begin_; }

    // The real time now, as a count for SecondsSince; and the real seconds since such a count.
    static std::uint64_t Now();
    static double SecondsSince(std::uint64_t start);

private:
    Source source_;
    double begin_, now_;
    double owed_ = 0;  // real time not yet run as steps
    bool first_ = true;
};

}  // namespace desktop
