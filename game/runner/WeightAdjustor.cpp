/*
 * Sets an animator layer's weight to 1 or 0 on each state update, from the Run flag and the
 * layer's index.
 */
#include "game/runner/WeightAdjustor.h"

#include "engine/animation/Animator.h"
#include "engine/data/FieldTable.h"
#include "game/runner/CharacterAnimatorHashedKey.h"

void WeightAdjustor::BindFields(engine::Fields<WeightAdjustor>& f) {
    f.Field("layerIndexLeg", &WeightAdjustor::layerIndexLeg);
}

void WeightAdjustor::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& /*state*/,
                                   int layerIndex) {
    const bool running =
        animator.GetBool(CharacterAnimatorHashedKey::ToAnimatorHashedKey(CharacterAction::Run));
    const bool legs = layerIndex == layerIndexLeg;
    // Comparing the two flags covers all four cases: with layerIndexLeg 2, layer 2 gets 1 while
    // running and layer 0 gets 1 while standing.
    animator.SetLayerWeight(layerIndex, running == legs ? 1.0f : 0.0f);
}
