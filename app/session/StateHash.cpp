/*
 * Folds the state of a run into one 64-bit word. HashGameState reads the runner, the static flags
 * and counters, the wallet and the stored settings, and hands each to a StateHasher, whose typed
 * methods put in the name and kind before the value. They all end in Bytes, which alone changes
 * the running hash, so the result depends on the order of the calls as well as on the values.
 */
#include "app/session/StateHash.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <variant>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/World.h"
#include "game/flow/GameManager.h"
#include "game/runner/Playermove.h"
#include "game/track/touch.h"

namespace session {

namespace {

constexpr std::uint64_t kFnvPrime = 1099511628211ull;
// The grid floats are rounded to: fine enough for any position a player could tell apart.
constexpr double kFloatGrid = 4096;

}  // namespace

void StateHasher::Bytes(const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        hash_ ^= bytes[i];
        hash_ *= kFnvPrime;
    }
}

void StateHasher::Word(std::uint64_t word) {
    unsigned char bytes[8];
    // Shifting, rather than copying the word's memory, puts the low byte first on every machine:
    // 0x0102 gives 02, 01 and six zeros.
    for (int i = 0; i < 8; ++i)
        bytes[i] = static_cast<unsigned char>(word >> (8 * i));
    Bytes(bytes, sizeof bytes);
}

void StateHasher::Name(std::string_view name, Kind kind) {
    // The length marks where the name ends, so characters cannot pass unnoticed between it and
    // what follows.
    Word(name.size());
    Bytes(name.data(), name.size());
    Word(static_cast<std::uint64_t>(kind));
}

void StateHasher::Text(std::string_view name, std::string_view value) {
    Name(name, Kind::Text);
    Word(value.size());
    Bytes(value.data(), value.size());
}

void StateHasher::Int(std::string_view name, std::int64_t value) {
    Name(name, Kind::Int);
    Word(static_cast<std::uint64_t>(value));
}

void StateHasher::Float(std::string_view name, double value) {
    const double steps = value * kFloatGrid;
    // Out of range and NaN each get a word no rounded float can take.
    std::int64_t word = std::numeric_limits<std::int64_t>::min();
    // The bound of 9e18 lies just inside the 64-bit range (about 9.22e18), so llround cannot
    // overflow. Infinities fail it too and keep the first word, whichever their sign.
    if (std::isnan(value))
        word = std::numeric_limits<std::int64_t>::min() + 1;
    else if (std::fabs(steps) < 9e18)
        word = std::llround(steps);
    Name(name, Kind::Float);
    Word(static_cast<std::uint64_t>(word));
}

std::uint64_t HashGameState(const engine::World& world) {
    StateHasher h;
    if (const Playermove* runner = world.FindObjectOfType<Playermove>()) {
        const engine::Vector3 at = runner->transform()->position();
        h.Float("x", at.x);
        h.Float("y", at.y);
        h.Float("z", at.z);
        h.Int("lane", runner->Lanechoice);
        h.Text("jump", runner->jump);
        h.Text("slide", runner->slide);
        h.Float("speed", runner->speed);
    }
    h.Int("gameflag", Playermove::gameflag);
    h.Int("live", Playermove::live);
    h.Int("runffect", Playermove::runffect);
    h.Int("flagtouch", touch::flagtouch);
    h.Int("coinplayer", Playermove::coinplayer);
    h.Int("starplayer", Playermove::starplayer);
    // Without a manager or profile the items are left out, which hashes differently from a wallet
    // of zeros.
    if (const GameManager* manager = GameManager::Instance(); manager && manager->profile) {
        h.Int("gold", manager->profile->GetGold());
        h.Int("keys", manager->profile->GetKey());
    }
    for (const auto& [key, value] : engine::PlayerPrefs::Entries()) {
        // Captured by name: a lambda may not take a structured binding in Emscripten's Clang 14.
        std::visit(
            [&h, &key = key](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                // The stored type picks the kind: an int 1 goes in as 1, a float 1 as 4096 under
                // another kind.
                if constexpr (std::is_same_v<V, int>)
                    h.Int(key, v);
                else if constexpr (std::is_same_v<V, float>)
                    h.Float(key, v);
                else
                    h.Text(key, v);
            },
            value);
    }
    return h.value();
}

std::string HashText(std::uint64_t hash) {
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace session
