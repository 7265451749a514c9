// What the character shop tells observers outside the game (the event log, tools). Raised on the main
// thread.
#pragma once

#include <array>
#include <utility>

#include "engine/core/Event.h"
#include "game/core/TypeEquipment.h"

// What happened to an item: bought with coins, unlocked by its last video, equipped or taken off.
enum class ShopOperation { buy, unlock, equip, remove };

constexpr auto EnumNames(ShopOperation) {
    using O = ShopOperation;
    return std::array{std::pair{O::buy, "buy"}, std::pair{O::unlock, "unlock"}, std::pair{O::equip, "equip"},
                      std::pair{O::remove, "remove"}};
}

class ShopEvents {
public:
    static inline engine::Event<ShopOperation, TypeEquipment, int> itemChanged;

    // Drops every listener (a fresh start of the program).
    static void Reset() { itemChanged.Clear(); }
};
