// An engine module that takes part in the frame at the steps reserved for it (physics, input, tweens,
// timers, audio). A world makes each system type at most once, on first use.
#pragma once

#include <cstddef>

namespace engine {

struct TimeState;
class World;

class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    // Step 3: once per fixed step, after FixedUpdate.
    virtual void FixedStep(float /*fixedDeltaTime*/) {}
    // Step 4: input for the frame.
    virtual void SampleInput() {}
    // Step 8: tweens and timers advance.
    virtual void Advance(const TimeState& /*time*/) {}
    // Asked at the start of every frame: while a system answers true (a full-screen ad is on the
    // screen) the frame is paused, and of all systems only those answering true take part in it.
    virtual bool PausesWorld() const { return false; }
    // Told when the world becomes paused and when it runs again, before that frame's steps.
    virtual void OnWorldHeld(bool /*held*/) {}

protected:
    // A small number per system type, for the world's typed look-up.
    static size_t NextTypeIndex() {
        static size_t next = 0;
        return next++;
    }
    template <class T>
    friend size_t SystemTypeIndex();
};

template <class T>
size_t SystemTypeIndex() {
    static const size_t index = T::NextTypeIndex();
    return index;
}

}  // namespace engine
