// Integer arithmetic that stops at the type's limits instead of overflowing, for numbers that come from
// outside (stored settings, content): a balance at the limit plus one more stays at the limit.
#pragma once

#include <concepts>
#include <limits>

namespace engine {

// a + b, or the limit on the side the true sum lies.
template <std::integral T>
constexpr T SaturatingAdd(T a, T b) {
    T result{};
    if (!__builtin_add_overflow(a, b, &result)) return result;
    return b < T{} ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
}

// a - b, or the limit on the side the true difference lies.
template <std::integral T>
constexpr T SaturatingSub(T a, T b) {
    T result{};
    if (!__builtin_sub_overflow(a, b, &result)) return result;
    return b < T{} ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

// a * b, or the limit on the side the true product lies.
template <std::integral T>
constexpr T SaturatingMul(T a, T b) {
    T result{};
    if (!__builtin_mul_overflow(a, b, &result)) return result;
    return (a < T{}) == (b < T{}) ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace engine
