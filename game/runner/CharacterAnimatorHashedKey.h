// The animator parameter ids of the character actions, each worked out once on first use.
#pragma once

#include "game/runner/CharacterAction.h"

class CharacterAnimatorHashedKey {
public:
    // The id of the parameter named as the action (Animator::StringToHash("Run") for Run).
    static int ToAnimatorHashedKey(CharacterAction action);
    // Whether the action's id has been worked out already.
    static bool IsCached(CharacterAction action);
    // Forgets every id, as at the start of the program.
    static void Reset();
};
