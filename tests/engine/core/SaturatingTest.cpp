// Saturating arithmetic: exact inside the range, the limit on the side of the true result outside it.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Saturating.h"

namespace engine {
namespace {

TEST(Saturating, IntStopsAtTheLimitOnTheSideOfTheTrueResult) {
    struct Case {
        int a;
        int b;
        int sum;
        int difference;
        int product;
    };
    // Results are worked out as if int had no limits and then clamped. For INT_MIN and -1 the sum
    // falls below the range and stops at INT_MIN, the difference fits as INT_MIN + 1, and the
    // product 2147483648 is one too large and stops at INT_MAX.
    const Case cases[] = {
        {2, 3, 5, -1, 6},
        {INT_MAX, 1, INT_MAX, INT_MAX - 1, INT_MAX},
        {INT_MAX, -1, INT_MAX - 1, INT_MAX, -INT_MAX},
        {INT_MIN, -1, INT_MIN, INT_MIN + 1, INT_MAX},
        {INT_MIN, 1, INT_MIN + 1, INT_MIN, INT_MIN},
        {INT_MAX, INT_MAX, INT_MAX, 0, INT_MAX},
        {INT_MIN, INT_MAX, -1, INT_MIN, INT_MIN},
        {0, INT_MIN, INT_MIN, INT_MAX, 0},
        {-1, INT_MIN, INT_MIN, INT_MAX, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.a) + ", " + std::to_string(c.b));
        EXPECT_EQ(SaturatingAdd(c.a, c.b), c.sum);
        EXPECT_EQ(SaturatingSub(c.a, c.b), c.difference);
        EXPECT_EQ(SaturatingMul(c.a, c.b), c.product);
    }
}

TEST(Saturating, OtherWidthsAndUnsignedTypes) {
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    // Checked while compiling, which also requires the functions to be usable in constant
    // expressions.
    static_assert(SaturatingAdd<std::int64_t>(kMax, 1) == kMax);
    // The true product is about -1.4e19, below the 64-bit minimum of about -9.2e18.
    static_assert(SaturatingMul<std::int64_t>(kMax / 2, -3) == std::numeric_limits<std::int64_t>::min());
    // Unsigned subtraction would wrap to a huge number; here it stops at 0.
    static_assert(SaturatingSub(3u, 5u) == 0u);
    // The type is named because the literals are ints, in which 260 would fit; as 8 bits it stops
    // at 255.
    static_assert(SaturatingAdd<std::uint8_t>(250, 10) == 255);
    EXPECT_EQ(SaturatingAdd<std::int64_t>(kMax - 1, 1), kMax);
}

}  // namespace
}  // namespace engine
