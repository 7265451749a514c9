// The pets a runner can have. A value's name is the pet's template under "Pets/" ("Pets/PET_1").
#pragma once

#include <array>
#include <string_view>
#include <utility>

#include "engine/data/EnumNames.h"

enum class TypePet : int { PET_1 = 0, PET_2 = 1, PET_3 = 2, PET_4 = 3, PET_5 = 4, PET_6 = 5 };

constexpr auto EnumNames(TypePet) {
    return std::array{std::pair{TypePet::PET_1, "PET_1"}, std::pair{TypePet::PET_2, "PET_2"},
                      std::pair{TypePet::PET_3, "PET_3"}, std::pair{TypePet::PET_4, "PET_4"},
                      std::pair{TypePet::PET_5, "PET_5"}, std::pair{TypePet::PET_6, "PET_6"}};
}

// The name of the pet with that id; empty when no pet has it (-1 is "no pet").
constexpr std::string_view PetName(int id) {
    return engine::EnumName(static_cast<TypePet>(id)).value_or(std::string_view{});
}
