// A kind of sound as callers name it: a value of any enumeration, kept together with its type, so that
// the sound manager can dispatch on the type as well as on the value.
#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

#include "engine/data/EnumNames.h"

class SoundKind {
public:
    // No kind at all.
    SoundKind() = default;
    // Any enumeration value converts, so calls read PlayFxSound(SoundManager::GameSound::BGM).
    template <class E>
    requires std::is_enum_v<E> SoundKind(E value)
        : type_(&typeid(E)), value_(static_cast<int>(value)), text_(&TextOf<E>) {}

    // The value is of enumeration E.
    template <class E>
    bool Is() const {
        return type_ && *type_ == typeid(E);
    }
    // The value as E; meaningful only when Is<E>().
    template <class E>
    E As() const {
        return static_cast<E>(value_);
    }
    // The value's name (its number when its enumeration names no such value); empty for no kind.
    std::string Text() const { return text_ ? text_(value_) : std::string(); }

private:
    template <class E>
    static std::string TextOf(int value) {
        if constexpr (engine::NamedEnum<E>) {
            if (const auto name = engine::EnumName(static_cast<E>(value))) return std::string(*name);
        }
        return std::to_string(value);
    }

    const std::type_info* type_ = nullptr;
    int value_ = 0;
    std::string (*text_)(int) = nullptr;
};
