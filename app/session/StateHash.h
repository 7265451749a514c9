// A hash of the game's state, so that two runs can be compared in one word: the runner (position, lane,
// jump, slide, speed and its run flags), the score (coins and stars picked up), the wallet (coins and
// keys) and every stored setting. 64-bit FNV-1a over a canonical byte form: each item its name and kind,
// then an integer as 8 bytes little-endian, a text as its length and bytes; a float as the whole number of
// 1/4096ths nearest to it (so -0 and 0 are one value, and a NaN one more), which is exact for the
// positions a run reaches and does not depend on how a compiler rounds the last bit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {
class World;
}

namespace session {

// Builds the hash item by item.
class StateHasher {
public:
    void Int(std::string_view name, std::int64_t value);
    void Float(std::string_view name, double value);
    void Text(std::string_view name, std::string_view value);
    std::uint64_t value() const { return hash_; }

private:
    enum class Kind { Int, Float, Text };
    void Name(std::string_view name, Kind kind);
    void Bytes(const void* data, size_t size);
    void Word(std::uint64_t word);

    std::uint64_t hash_ = 14695981039346656037ull;
};

// The state of the game in `world` now (the runner's part only while a level with a runner is loaded).
std::uint64_t HashGameState(const engine::World& world);

// Sixteen lowercase hex digits.
std::string HashText(std::uint64_t hash);

}  // namespace session
