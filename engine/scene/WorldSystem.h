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
