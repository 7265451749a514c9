// The clocks of a world, read by components through the static facade `Time` (the current world's).
#pragma once

#include <cstdint>

namespace engine {

struct TimeState {
    static constexpr float kFixedDeltaTime = 0.02f;
    // A long frame (a stall, a breakpoint) counts as at most this much game time.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // The app's clocks stand still in a paused frame (World::paused), as an app's do behind a
    // full-screen ad; the device's clock goes on.
    double time = 0;          // game time: sum of deltaTime
    double unscaledTime = 0;  // sum of min(dt, max) regardless of time scale
    double realtime = 0;      // sum of the real frame times given by the caller
    double deviceTime = 0;    // sum of min(dt, max) over every frame, paused or not
    double fixedTime = 0;     // game time of the last fixed step
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float deviceDeltaTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;      // frames begun, the current one included (paused ones too)
    int64_t fixedStepCount = 0;  // fixed steps run since the world began
    bool inFixedStep = false;

    // Negative scales (and NaN) are taken as 0.
    void SetTimeScale(float scale) { timeScale = scale > 0 ? scale : 0; }
};

// Static access to the current world's clocks, as components expect. The world that becomes current
// points Time at its clocks, so time knows nothing of worlds.
class Time {
public:
    // The clocks that the statics read from now on; nullptr when no world exists.
    static void SetCurrent(TimeState* state);

    static float deltaTime();  // inside FixedUpdate: the fixed step
    static float unscaledDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float fixedDeltaTime() { return TimeState::kFixedDeltaTime; }
    static float timeScale();
    // Negative values are taken as 0.
    static void SetTimeScale(float scale);
    static int frameCount();

private:
    static TimeState& Current();
};

}  // namespace engine
