// xoshiro128** generator behind engine::Random, with unbiased integer ranges (Lemire's method).
#include "engine/core/Random.h"

#include <algorithm>

namespace engine {
namespace {

struct State {
    std::uint32_t s[4];
};

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

State Seeded(std::uint32_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    State state{{static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
                 static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)}};
    // xoshiro never leaves the all-zero state; splitmix64 practically never yields it, but make sure.
    if ((state.s[0] | state.s[1] | state.s[2] | state.s[3]) == 0) state.s[0] = 1;
    return state;
}

State& Current() {
    static State state = Seeded(Random::kDefaultSeed);
    return state;
}

constexpr std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

std::uint32_t Next() {
    std::uint32_t* s = Current().s;
    const std::uint32_t result = Rotl(s[1] * 5, 7) * 9;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

// A value in [0, span), unbiased; span >= 1.
std::uint32_t Below(std::uint32_t span) {
    std::uint64_t m = static_cast<std::uint64_t>(Next()) * span;
    auto low = static_cast<std::uint32_t>(m);
    if (low < span) {
        const std::uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = static_cast<std::uint64_t>(Next()) * span;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<std::uint32_t>(m >> 32);
}

}  // namespace

void Random::InitState(std::uint32_t seed) {
    Current() = Seeded(seed);
}

void Random::Reset() {
    InitState(kDefaultSeed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span of any int range fits in 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span)));
}

float Random::Range(float minInclusive, float maxInclusive) {
    // In double so that max - min cannot overflow; the clamp absorbs the last rounding.
    const double lo = minInclusive;
    const double hi = maxInclusive;
    const auto result = static_cast<float>(lo + (hi - lo) * static_cast<double>(value()));
    return std::clamp(result, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float Random::value() {
    // 24 bits: every k / (2^24 - 1) is a distinct float, and k = 0 and k = 2^24 - 1 give exactly 0 and 1.
    constexpr float kSteps = 16777215.0f;
    return static_cast<float>(Next() >> 8) / kSteps;
}

}  // namespace engine
