// The enumerations that identify the shop's items and its parts. An item id is an int within its kind
// (TypeEquipment); a skin id is a Skin value and a pet id a TypePet value (game/runner/TypePet.h).
#pragma once

#include <array>
#include <utility>

#include "engine/data/EnumNames.h"

// A tab of the shop screen; its value is also the position of its page.
enum class TypeTabShopCharacter { HAT = 0, SKIN = 1, PET = 2, SKILL = 3 };

constexpr auto EnumNames(TypeTabShopCharacter) {
    using T = TypeTabShopCharacter;
    return std::array{std::pair{T::HAT, "HAT"}, std::pair{T::SKIN, "SKIN"}, std::pair{T::PET, "PET"},
                      std::pair{T::SKILL, "SKILL"}};
}

// How a locked item can be unlocked: flags that combine (COIN | VIDEO offers both); 1 is not a flag.
enum class TypeUnlockSkin { NONE = 0, SPIN = 2, COIN = 4, VIDEO = 8 };

constexpr auto EnumNames(TypeUnlockSkin) {
    using T = TypeUnlockSkin;
    return std::array{std::pair{T::NONE, "NONE"}, std::pair{T::SPIN, "SPIN"}, std::pair{T::COIN, "COIN"},
                      std::pair{T::VIDEO, "VIDEO"}};
}

constexpr TypeUnlockSkin operator|(TypeUnlockSkin a, TypeUnlockSkin b) {
    return static_cast<TypeUnlockSkin>(static_cast<int>(a) | static_cast<int>(b));
}

// True when `ways` offers the unlock way `way`; NONE is offered by nothing.
constexpr bool OffersUnlock(TypeUnlockSkin ways, TypeUnlockSkin way) {
    return (static_cast<int>(ways) & static_cast<int>(way)) != 0;
}

// The flags of every unlock way together: a set with any other bit is not a set of ways.
inline constexpr int kUnlockFlagsMask = 2 | 4 | 8;

// The action buttons of a shop cell, by position in the cell's button list.
enum class TypeButtonBehavior { SPIN = 0, UNLOCK_BY_COIN = 1, UNLOCK_BY_VIDEO = 2, REMOVE = 3, USE = 4 };

constexpr auto EnumNames(TypeButtonBehavior) {
    using T = TypeButtonBehavior;
    return std::array{std::pair{T::SPIN, "SPIN"}, std::pair{T::UNLOCK_BY_COIN, "UNLOCK_BY_COIN"},
                      std::pair{T::UNLOCK_BY_VIDEO, "UNLOCK_BY_VIDEO"}, std::pair{T::REMOVE, "REMOVE"},
                      std::pair{T::USE, "USE"}};
}

enum class Skin {
    SKIN_0,
    SKIN_1,
    SKIN_2,
    SKIN_3,
    SKIN_4,
    SKIN_5,
    SKIN_6,
    SKIN_7,
    SKIN_8,
    SKIN_9,
    SKIN_10,
    SKIN_11,
    SKIN_12,
    SKIN_13,
    SKIN_14,
    SKIN_15,
    SKIN_16,
    SKIN_17,
    SKIN_18,
    SKIN_19,
    SKIN_20
};

constexpr auto EnumNames(Skin) {
    return std::array{std::pair{Skin::SKIN_0, "SKIN_0"},   std::pair{Skin::SKIN_1, "SKIN_1"},
                      std::pair{Skin::SKIN_2, "SKIN_2"},   std::pair{Skin::SKIN_3, "SKIN_3"},
                      std::pair{Skin::SKIN_4, "SKIN_4"},   std::pair{Skin::SKIN_5, "SKIN_5"},
                      std::pair{Skin::SKIN_6, "SKIN_6"},   std::pair{Skin::SKIN_7, "SKIN_7"},
                      std::pair{Skin::SKIN_8, "SKIN_8"},   std::pair{Skin::SKIN_9, "SKIN_9"},
                      std::pair{Skin::SKIN_10, "SKIN_10"}, std::pair{Skin::SKIN_11, "SKIN_11"},
                      std::pair{Skin::SKIN_12, "SKIN_12"}, std::pair{Skin::SKIN_13, "SKIN_13"},
                      std::pair{Skin::SKIN_14, "SKIN_14"}, std::pair{Skin::SKIN_15, "SKIN_15"},
                      std::pair{Skin::SKIN_16, "SKIN_16"}, std::pair{Skin::SKIN_17, "SKIN_17"},
                      std::pair{Skin::SKIN_18, "SKIN_18"}, std::pair{Skin::SKIN_19, "SKIN_19"},
                      std::pair{Skin::SKIN_20, "SKIN_20"}};
}

inline constexpr int kSkinCount = static_cast<int>(EnumNames(Skin{}).size());
