// The process's one seedable random generator. Its own algorithm (xoshiro128** seeded through
// splitmix64), so a seed gives the same sequence with every compiler and standard library. Main thread only.
#pragma once

#include <cstdint>

namespace engine {

class RandomStream;

class Random {
public:
    // The seed the process starts with and Reset() returns to.
    static constexpr std::uint32_t kDefaultSeed = 0x5EED1234u;

    // Restarts the sequence from the given seed.
    static void InitState(std::uint32_t seed);
    // Restarts the sequence from kDefaultSeed.
    static void Reset();

    // An integer in [minInclusive, maxExclusive), every value equally likely. When maxExclusive <=
    // minInclusive it returns minInclusive.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive], both ends reachable. When max < min the result lies between
    // them.
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1], both ends reachable (lower-case like the engine property it mirrors).
    static float value();

    // The sequence's place: a copy of the generator, which Restore puts back so that the draws after it
    // come again (a tool that replays a run from where a fresh start stood).
    static RandomStream Snapshot();
    static void Restore(const RandomStream& place);
};

// A generator of its own, drawing the same sequence as Random from the same seed. For what must draw
// without moving the process's sequence: an effect's particles, so that showing one never changes what
// the game draws next.
class RandomStream {
public:
    explicit RandomStream(std::uint32_t seed = Random::kDefaultSeed) { Seed(seed); }

    void Seed(std::uint32_t seed);
    // As Random's.
    int Range(int minInclusive, int maxExclusive);
    float Range(float minInclusive, float maxInclusive);
    float value();

private:
    std::uint32_t Next();
    std::uint32_t Below(std::uint32_t span);

    std::uint32_t s_[4] = {};
};

}  // namespace engine
