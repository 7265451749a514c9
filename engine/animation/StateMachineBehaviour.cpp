/*
 * Identifies a playing state by the hash of its name and looks behaviour types up in one
 * process-wide table.
 */
#include "engine/animation/StateMachineBehaviour.h"

#include "engine/animation/Animator.h"
#include "engine/animation/StateMachineBehaviourType.h"

namespace engine {

bool AnimatorStateInfo::IsName(std::string_view name) const {
    return shortNameHash != 0 && shortNameHash == Animator::StringToHash(name);
}

StateMachineBehaviourType::Index& StateMachineBehaviourType::Registry() {
    // Built on first use, so a registration that runs during static initialization still finds it
    // ready.
    static Index index;
    return index;
}

std::shared_ptr<const StateMachineBehaviourType> StateMachineBehaviourType::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

}  // namespace engine
