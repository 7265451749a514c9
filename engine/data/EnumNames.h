// Names for the values of an enumeration, written once next to it as an ADL-visible function
//
//     constexpr auto EnumNames(MyEnum) { return std::array{std::pair{MyEnum::A, "A"}, ...}; }
//
// and read through EnumName and EnumValue: by scene data (engine/data/FieldTable.h), stored keys, logs.
#pragma once

#include <optional>
#include <string_view>
#include <type_traits>

namespace engine {

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
    EnumNames(e);
};

// The name of a value; nullopt for a value its enumeration does not name (a stored number may be any).
template <NamedEnum E>
constexpr std::optional<std::string_view> EnumName(E value) {
    for (const auto& [v, name] : EnumNames(E{}))
        if (v == value) return name;
    return std::nullopt;
}

// The value of a name; nullopt for a name its enumeration does not have.
template <NamedEnum E>
constexpr std::optional<E> EnumValue(std::string_view name) {
    for (const auto& [v, n] : EnumNames(E{}))
        if (n == name) return v;
    return std::nullopt;
}

}  // namespace engine
