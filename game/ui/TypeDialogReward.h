// The mode of the reward popup: an item won on the lucky wheel or by a gift (claimed at once), or the
// end-of-level reward (claimed by a video).
#pragma once

#include <array>
#include <utility>

enum class TypeDialogReward { LUCKY_WHEEL = 0, END_GAME = 1 };

constexpr auto EnumNames(TypeDialogReward) {
    return std::array{std::pair{TypeDialogReward::LUCKY_WHEEL, "LUCKY_WHEEL"},
                      std::pair{TypeDialogReward::END_GAME, "END_GAME"}};
}
