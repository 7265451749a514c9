// A state behaviour of the character and pet animators: while the character runs, its legs layer shows
// at full weight and its other layers are hidden; standing, the other way round.
#pragma once

#include "engine/animation/StateMachineBehaviour.h"
#include "engine/data/FieldsFwd.h"

class WeightAdjustor : public engine::StateMachineBehaviour {
public:
    int layerIndexLeg = 2;  // the legs layer

    static void BindFields(engine::Fields<WeightAdjustor>& f);

    // Every update of its state: that state's layer weighs by the animator's "Run".
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state,
                       int layerIndex) override;
};
