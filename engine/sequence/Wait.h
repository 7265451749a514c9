// The waits a timed sequence can `co_await`. They are plain values: one object may be cached and
// awaited by many sequences at once, because the waiting itself is kept by the sequence, not the wait.
#pragma once

#include <functional>

namespace engine {

// Resumes once this much game time has passed; stands still while the time scale is 0.
struct WaitForSeconds {
    float seconds = 0;
};
// Resumes once this much real time has passed, whatever the time scale.
struct WaitForSecondsRealtime {
    float seconds = 0;
};
// Resumes in the next frame (also written `co_await nullptr`).
struct WaitForNextFrame {};
// Resumes at the end of this frame, after rendering.
struct WaitForEndOfFrame {};
// Resumes in the first later frame in which the condition holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> condition;
};
// Resumes in the first later frame in which the condition no longer holds.
struct WaitWhile {
    std::function<bool()> condition;
};

}  // namespace engine
