#include "game/core/Yielders.h"

#include <cmath>
#include <unordered_map>

namespace {
// Keys are hundredths, so that 0.5 and 0.501 meet at one entry whatever float error they carry.
std::unordered_map<long, engine::WaitForSeconds>& Cache() {
    static std::unordered_map<long, engine::WaitForSeconds> cache(32);
    return cache;
}
}  // namespace

const engine::WaitForSeconds& Yielders::Get(float seconds) {
    // nearbyint rounds halves to even in the default rounding mode.
    const long hundredths = std::lround(std::nearbyint(static_cast<double>(seconds) * 100.0));
    auto [it, inserted] =
        Cache().try_emplace(hundredths, engine::WaitForSeconds{static_cast<float>(hundredths) / 100.0f});
    return it->second;
}

const engine::WaitForEndOfFrame& Yielders::EndOffFrame() {
    static const engine::WaitForEndOfFrame endOfFrame;
    return endOfFrame;
}
