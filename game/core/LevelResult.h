// The outcome of a level.
#pragma once

#include <array>
#include <utility>

// Lists a level's outcomes as values and as texts; a new outcome needs an entry in both.
enum class LevelResult { NotDecided = 0, Win = 1, Lose = 2 };

constexpr auto EnumNames(LevelResult) {
    return std::array{std::pair{LevelResult::NotDecided, "NotDecided"}, std::pair{LevelResult::Win, "Win"},
                      std::pair{LevelResult::Lose, "Lose"}};
}
