// xoshiro128** generator behind engine::Random, with unbiased integer ranges (Lemire's method).
#include "engine/core/Random.h"

#include <algorithm>

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

constexpr std::uint32_t Rotl(std::uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

RandomStream& Current() {
    static RandomStream stream;
    return stream;
}

}  // namespace

void RandomStream::Seed(std::uint32_t seed) {
    std::uint64_t x = seed;
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    s_[0] = static_cast<std::uint32_t>(a);
    s_[1] = static_cast<std::uint32_t>(a >> 32);
    s_[2] = static_cast<std::uint32_t>(b);
    s_[3] = static_cast<std::uint32_t>(b >> 32);
    // xoshiro never leaves the all-zero state; splitmix64 practically never yields it, but make sure.
    if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t RandomStream::Next() {
    const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint32_t t = s_[1] << 9;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 11);
    return result;
}

// A value in [0, span), unbiased; span >= 1.
std::uint32_t RandomStream::Below(std::uint32_t span) {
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

int RandomStream::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The span of any int range fits in 32 unsigned bits.
    const auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<std::int64_t>(Below(span)));
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    // In double so that max - min cannot overflow; the clamp absorbs the last rounding.
    const double lo = minInclusive;
    const double hi = maxInclusive;
    const auto result = static_cast<float>(lo + (hi - lo) * static_cast<double>(value()));
    return std::clamp(result, std::min(minInclusive, maxInclusive), std::max(minInclusive, maxInclusive));
}

float RandomStream::value() {
    // 24 bits: every k / (2^24 - 1) is a distinct float, and k = 0 and k = 2^24 - 1 give exactly 0 and 1.
    constexpr float kSteps = 16777215.0f;
    return static_cast<float>(Next() >> 8) / kSteps;
}

void Random::InitState(std::uint32_t seed) {
    Current().Seed(seed);
}

void Random::Reset() {
    InitState(kDefaultSeed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    return Current().Range(minInclusive, maxExclusive);
}

float Random::Range(float minInclusive, float maxInclusive) {
    return Current().Range(minInclusive, maxInclusive);
}

float Random::value() {
    return Current().value();
}

RandomStream Random::Snapshot() {
    return Current();
}

void Random::Restore(const RandomStream& place) {
    Current() = place;
}

}  // namespace engine
