/*
 * Answers the static clock queries from whichever TimeState was set last. It is held as a plain
 * pointer and not owned, so it must be set before the first query and outlive the last one.
 */
#include "engine/time/Time.h"

#include <cassert>

namespace engine {
namespace {
TimeState* g_current = nullptr;
}

void Time::SetCurrent(TimeState* state) {
    g_current = state;
}

TimeState& Time::Current() {
    assert(g_current && "no world exists");
    return *g_current;
}

float Time::deltaTime() {
    return Current().deltaTime;
}
float Time::unscaledDeltaTime() {
    return Current().unscaledDeltaTime;
}
float Time::time() {
    const TimeState& t = Current();
    // Within a fixed step, game time is that of the step rather than of the frame.
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() {
    return static_cast<float>(Current().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(Current().realtime);
}
float Time::timeScale() {
    return Current().timeScale;
}
void Time::SetTimeScale(float scale) {
    Current().SetTimeScale(scale);
}
int Time::frameCount() {
    return static_cast<int>(Current().frameCount);
}

}  // namespace engine
