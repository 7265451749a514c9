// The lucky wheel's designer table (content/data): its eight slices in wheel order, the milestone gifts
// earned by the total number of spins, and the video spins granted per calendar day.
#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "engine/data/FieldsFwd.h"
#include "game/core/TypeEquipment.h"
#include "game/data/RewardEndGame.h"

// What a slice pays. MINI_CEW, X5_GOLD and REMOVE_ADS grant nothing when won on the wheel.
enum class TypeGift { GOLD = 0, MINI_CEW = 1, X5_GOLD = 2, REMOVE_ADS = 3, HAT = 4, SKIN = 5, PET = 6 };

constexpr auto EnumNames(TypeGift) {
    return std::array{std::pair{TypeGift::GOLD, "GOLD"},       std::pair{TypeGift::MINI_CEW, "MINI_CEW"},
                      std::pair{TypeGift::X5_GOLD, "X5_GOLD"}, std::pair{TypeGift::REMOVE_ADS, "REMOVE_ADS"},
                      std::pair{TypeGift::HAT, "HAT"},         std::pair{TypeGift::SKIN, "SKIN"},
                      std::pair{TypeGift::PET, "PET"}};
}

// The kind of item a HAT, SKIN or PET prize is; none for the other prizes.
std::optional<TypeEquipment> ItemKind(TypeGift type);

// One slice of the wheel.
struct DataRewardLuckyWheel {
    TypeGift Type = TypeGift::GOLD;
    // The item's id for HAT, SKIN and PET.
    int IdType = 0;
    // Coins for GOLD.
    int Amount = 0;
    // Coins given instead of an item the player already owns.
    int NumberCoinReplace = 0;

    static void BindFields(engine::Fields<DataRewardLuckyWheel>& f);
};

struct DataLuckyWheel {
    // The spin count at which the milestone bar under the wheel is full.
    static constexpr int kBarSpins = 20;

    int NumberSpinDaily = 0;
    // Slot 0 first; the wheel's art has eight.
    std::vector<DataRewardLuckyWheel> ListDataRewrds;
    // NumberWin is the total spin count that earns the item.
    std::vector<RewardEndGame> ListDataReceiveFrees;

    // A slot drawn uniformly from the slices; 0 for an empty table.
    int GetIdLuckyWheel() const;

    static void BindFields(engine::Fields<DataLuckyWheel>& f);
};
