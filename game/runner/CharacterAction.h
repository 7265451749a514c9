// The parameters of the character and pet animators that code sets, by name.
#pragma once

#include <array>
#include <utility>

// The numbers run from 0 to 16 without gaps and tell actions apart in code; the animator is
// reached by name, through EnumNames.
enum class CharacterAction : int {
    Attack = 0,
    Tremble = 1,
    Victory = 2,
    Run = 3,
    Idle = 4,
    Die = 5,
    Action = 6,
    Skill = 7,
    Taunt = 8,
    TauntOption = 9,
    Jumping = 10,
    StartJump = 11,
    IsTauntAfterAttack = 12,
    VictoryAction = 13,
    IsLoopVictory = 14,
    RandomValue = 15,
    Jump = 16
};

// A value's name is the name of its animator parameter.
constexpr auto EnumNames(CharacterAction) {
    using A = CharacterAction;
    // Add a pair here for each new value: an action missing from this list gets an empty name,
    // which ToAnimatorHashedKey would hash and keep without reporting it. For Run, the pair found
    // holds "Run", and that text is hashed. The array's length follows from the number of pairs.
    return std::array{std::pair{A::Attack, "Attack"},
                      std::pair{A::Tremble, "Tremble"},
                      std::pair{A::Victory, "Victory"},
                      std::pair{A::Run, "Run"},
                      std::pair{A::Idle, "Idle"},
                      std::pair{A::Die, "Die"},
                      std::pair{A::Action, "Action"},
                      std::pair{A::Skill, "Skill"},
                      std::pair{A::Taunt, "Taunt"},
                      std::pair{A::TauntOption, "TauntOption"},
                      std::pair{A::Jumping, "Jumping"},
                      std::pair{A::StartJump, "StartJump"},
                      std::pair{A::IsTauntAfterAttack, "IsTauntAfterAttack"},
                      std::pair{A::VictoryAction, "VictoryAction"},
                      std::pair{A::IsLoopVictory, "IsLoopVictory"},
                      std::pair{A::RandomValue, "RandomValue"},
                      std::pair{A::Jump, "Jump"}};
}
