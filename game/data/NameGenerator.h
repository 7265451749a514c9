// The display names handed to the other players of a level: one table, drawn from whole entry by entry.
#pragma once

#include <array>
#include <string_view>

struct NameGenerator {
    // 154 entries, some of two words; "Uber" stands in it twice.
    static const std::array<std::string_view, 154> Names;
};
