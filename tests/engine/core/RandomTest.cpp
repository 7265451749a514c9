/*
 * Checks the engine's shared random generator: that a seed fixes its sequence, that a saved place
 * can be returned to, and that the draws keep to their ranges and spread evenly over them. The
 * generator is one global state which each draw moves on, so the order of calls in a test matters
 * and the fixture resets it after each test. Integer ranges leave out their maximum, while float
 * ranges may return either end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <limits>
#include <vector>

#include "engine/core/Random.h"

namespace engine {
namespace {

// Resetting after each test keeps a seed set in one from deciding what the next one draws.
class RandomTest : public ::testing::Test {
protected:
    void TearDown() override { Random::Reset(); }
};

// Moves the shared generator on by count draws, so calls made only to skip ahead can ignore the
// result.
std::vector<int> Draw(int count, int minInclusive, int maxExclusive) {
    std::vector<int> values;
    for (int i = 0; i < count; ++i)
        values.push_back(Random::Range(minInclusive, maxExclusive));
    return values;
}

TEST_F(RandomTest, SeedFixesTheSequenceOnEveryPlatform) {
    // Worked out by an independent script of xoshiro128** seeded through splitmix64.
    Random::InitState(42);
    EXPECT_EQ(Draw(8, 0, 100), (std::vector<int>{41, 96, 0, 53, 65, 59, 68, 52}));
    Random::InitState(42);
    // The width of this range, 2^32 - 1, does not fit in an int, so it also pins down the
    // arithmetic for wide ranges.
    EXPECT_EQ(Draw(3, INT_MIN, INT_MAX), (std::vector<int>{-370648535, 2017721039, -2130372514}));
}

TEST_F(RandomTest, SameSeedSameSequenceAndResetReturnsToTheDefault) {
    Random::InitState(7);
    const std::vector<int> first = Draw(200, -1000, 1000);
    // A different seed must give different numbers; otherwise a generator that ignored its seed
    // would pass the comparison below.
    Random::InitState(8);
    EXPECT_NE(Draw(200, -1000, 1000), first);
    Random::InitState(7);
    EXPECT_EQ(Draw(200, -1000, 1000), first);

    Random::InitState(Random::kDefaultSeed);
    const std::vector<int> fromDefault = Draw(50, 0, 1 << 30);
    // Moves the generator off the default seed, so that the match below can only come from Reset.
    Random::InitState(1);
    Random::Reset();
    EXPECT_EQ(Draw(50, 0, 1 << 30), fromDefault);
}

TEST_F(RandomTest, ARestoredSnapshotDrawsAgainWhatFollowedIt) {
    Random::InitState(7);
    Draw(3, 0, 1000);
    // The stream is a value holding the place after three draws. The five draws further down use
    // another range and only move the generator on, and Restore has to undo them together with the
    // six.
    const RandomStream place = Random::Snapshot();
    const std::vector<int> after = Draw(6, 0, 1000);
    Draw(5, 0, 10);
    Random::Restore(place);
    EXPECT_EQ(Draw(6, 0, 1000), after);
}

TEST_F(RandomTest, IntegerRangeReachesEveryValueAndNeverTheMaximum) {
    struct Case {
        int min, max;
    };
    // Covers a range across zero, one with a single value, and one at each limit of int, where
    // careless arithmetic on the bounds would overflow.
    for (const Case c :
         {Case{0, 5}, Case{-3, 2}, Case{7, 8}, Case{INT_MAX - 3, INT_MAX}, Case{INT_MIN, INT_MIN + 3}}) {
        std::vector<int> seen(static_cast<std::size_t>(c.max - c.min), 0);
        // With at most five values in a range, 2000 draws leave practically no chance of missing
        // one.
        for (int i = 0; i < 2000; ++i) {
            const int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            ++seen[static_cast<std::size_t>(v - c.min)];
        }
        for (std::size_t k = 0; k < seen.size(); ++k)
            EXPECT_GT(seen[k], 0) << c.min << ".." << c.max << " +" << k;
    }
}

TEST_F(RandomTest, IntegerRangeIsEven) {
    Random::InitState(3);
    std::array<int, 10> counts{};
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i)
        ++counts[static_cast<std::size_t>(Random::Range(0, 10))];
    // Each value is expected 10000 times, give or take 1000. The standard deviation is about 95,
    // so only a real bias goes that far.
    for (const int n : counts)
        EXPECT_NEAR(n, kDraws / 10, kDraws / 100);
}

TEST_F(RandomTest, FullIntegerRangeStaysInsideAndCoversBothSigns) {
    int negatives = 0;
    for (int i = 0; i < 1000; ++i) {
        const int v = Random::Range(INT_MIN, INT_MAX);
        ASSERT_NE(v, INT_MAX);
        negatives += v < 0 ? 1 : 0;
    }
    // About half of 1000 draws should be negative; 400 and 600 are more than six standard
    // deviations from 500.
    EXPECT_GT(negatives, 400);
    EXPECT_LT(negatives, 600);
}

TEST_F(RandomTest, EmptyOrInvertedIntegerRangeReturnsTheMinimum) {
    // A range with nothing in it gives back its first argument, even where that is the larger one,
    // as in 5 for (5, 2).
    EXPECT_EQ(Random::Range(3, 3), 3);
    EXPECT_EQ(Random::Range(5, 2), 5);
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(Random::Range(-4, -9), -4);
}

TEST_F(RandomTest, FloatRangeStaysWithinBothEnds) {
    constexpr float kMax = std::numeric_limits<float>::max();
    struct Case {
        float a, b;
    };
    // The ends may come in either order, hence lo and hi. The width of -kMax..kMax is too large
    // for a float, so the margin is worked out in double. 1.0000001f is the next float after 1, so
    // that range holds only its two ends.
    for (const Case c : {Case{-2.5f, 4.0f}, Case{4.0f, -2.0f}, Case{-kMax, kMax}, Case{1.0f, 1.0000001f}}) {
        const float lo = std::min(c.a, c.b);
        const float hi = std::max(c.a, c.b);
        // Start at the opposite ends, so that the first draw replaces both.
        float smallest = hi;
        float largest = lo;
        for (int i = 0; i < 5000; ++i) {
            const float v = Random::Range(c.a, c.b);
            ASSERT_GE(v, lo) << c.a << ".." << c.b;
            ASSERT_LE(v, hi) << c.a << ".." << c.b;
            smallest = std::min(smallest, v);
            largest = std::max(largest, v);
        }
        // The draws spread over the range; on a range one step wide both ends must come up.
        const double margin = (static_cast<double>(hi) - lo) * 0.01;
        EXPECT_LT(smallest, lo + margin) << c.a << ".." << c.b;
        EXPECT_GT(largest, hi - margin) << c.a << ".." << c.b;
    }
    EXPECT_EQ(Random::Range(5.0f, 5.0f), 5.0f);
}

TEST_F(RandomTest, ValueIsBetweenZeroAndOneAndCentred) {
    double sum = 0;
    constexpr int kDraws = 100000;
    for (int i = 0; i < kDraws; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
    }
    // The mean of 100000 even draws strays by about 0.001, so 0.01 leaves ample room.
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
}

}  // namespace
}  // namespace engine
