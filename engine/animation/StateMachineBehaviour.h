// Code that runs as an animator's states are entered, played and left. A behaviour type registers under
// a name with its fields (engine/animation/StateMachineBehaviourType.h); controller files attach
// behaviours to states by that name, and every Animator gets its own instances.
#pragma once

#include <string_view>

namespace engine {

class Animator;

// What a layer is playing.
struct AnimatorStateInfo {
    int shortNameHash = 0;  // Animator::StringToHash of the state's name; 0 when the layer plays nothing
    float normalizedTime =
        0;             // loops played and the fraction of the current one; past 1 a clip holds its end
    float length = 0;  // clip seconds divided by the state's speed (infinite at speed 0)
    float speed = 1;   // the state's own speed (the animator's speed multiplies it)
    bool loop = false;

    // True when this is the state of that name.
    bool IsName(std::string_view name) const;
};

class StateMachineBehaviour {
public:
    StateMachineBehaviour() = default;
    StateMachineBehaviour(const StateMachineBehaviour&) = default;
    StateMachineBehaviour& operator=(const StateMachineBehaviour&) = default;
    virtual ~StateMachineBehaviour() = default;

    // The state began (at the first animator update after Play, a transition or the start).
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                              int /*layerIndex*/) {}
    // Every animator update while the state plays, after its time advanced.
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/,
                               int /*layerIndex*/) {}
    // The state was left: another state began on the layer, or the machine stopped.
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layerIndex*/) {
    }
    // The layer's machine stopped while this behaviour's state played (the animator was disabled,
    // deactivated, destroyed, stopped or given another controller); follows OnStateExit.
    virtual void OnStateMachineExit(Animator& /*animator*/, int /*layerIndex*/) {}
};

}  // namespace engine
