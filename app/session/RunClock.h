// The game's clock during a run: set to a start time and then moved on with the frames, by the device time
// the world was given (exactly 1/60 s a frame headless and in a scripted window, the real time in a free
// window, a stalled frame counting as the world's longest), behind a full-screen ad too. Script clock
// commands move it further on top.
#pragma once

#include "engine/core/Clock.h"

namespace session {

class RunClock {
public:
    // Sets engine::Clock to `start`, local time, with the machine's present offset from UTC.
    explicit RunClock(engine::DateTime start);
    // Back to the system clock.
    ~RunClock();
    RunClock(const RunClock&) = delete;
    RunClock& operator=(const RunClock&) = delete;

    // Before a frame: moves the clock by the whole seconds of `deviceTime` (the world's device time since
    // the start) not yet counted; the fraction waits for the next frames.
    void BeforeFrame(double deviceTime);

private:
    double counted_ = 0;
};

}  // namespace session
