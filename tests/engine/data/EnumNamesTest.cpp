#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>

#include "engine/data/EnumNames.h"

namespace engine {
namespace {

// Values out of order and with gaps, so that neither lookup can lean on the index.
enum class Medal { Gold = 5, Silver = 2, Bronze = 9 };
constexpr auto EnumNames(Medal) {
    return std::array{std::pair{Medal::Gold, "Gold"}, std::pair{Medal::Silver, "Silver"},
                      std::pair{Medal::Bronze, "Bronze"}};
}

enum class Unnamed { A };

static_assert(NamedEnum<Medal> && !NamedEnum<Unnamed> && !NamedEnum<int>);

TEST(EnumNames, EveryValueRoundTripsThroughItsName) {
    for (const auto& [value, name] : EnumNames(Medal{})) {
        ASSERT_EQ(EnumName(value), name);
        // A name from elsewhere (a file, a stored key), not the table's own pointer.
        EXPECT_EQ(EnumValue<Medal>(std::string(name)), value);
    }
}

TEST(EnumNames, UnknownNamesAndUnnamedValuesGiveNothing) {
    for (const char* name : {"", "gold", "Gold ", "Platinum"})
        EXPECT_FALSE(EnumValue<Medal>(name).has_value()) << name;
    // A stored number may be any value of the underlying type.
    EXPECT_FALSE(EnumName(static_cast<Medal>(0)).has_value());
    EXPECT_FALSE(EnumName(static_cast<Medal>(3)).has_value());
}

}  // namespace
}  // namespace engine
