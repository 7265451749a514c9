#include "engine/time/Time.h"

#include "engine/scene/World.h"

namespace engine {

float Time::deltaTime() {
    return World::Current().time().deltaTime;
}
float Time::unscaledDeltaTime() {
    return World::Current().time().unscaledDeltaTime;
}
float Time::time() {
    const TimeState& t = World::Current().time();
    return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
}
float Time::unscaledTime() {
    return static_cast<float>(World::Current().time().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(World::Current().time().realtime);
}
float Time::timeScale() {
    return World::Current().time().timeScale;
}
void Time::SetTimeScale(float scale) {
    World::Current().SetTimeScale(scale);
}
int Time::frameCount() {
    return static_cast<int>(World::Current().time().frameCount);
}

}  // namespace engine
