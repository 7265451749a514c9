// The kinds of customisation item. Their names are part of stored keys ("DataTypeSkin" + "HAT" + id).
#pragma once

#include <array>
#include <utility>

enum class TypeEquipment { HAT = 0, SKIN = 1, PET = 2, SKILL = 3 };

constexpr auto EnumNames(TypeEquipment) {
    return std::array{std::pair{TypeEquipment::HAT, "HAT"}, std::pair{TypeEquipment::SKIN, "SKIN"},
                      std::pair{TypeEquipment::PET, "PET"}, std::pair{TypeEquipment::SKILL, "SKILL"}};
}
