// JSON text for stored records. A record is a plain struct whose fields are listed once, in declaration
// order, next to it:
//     struct DataLevel { int level = 1; LevelType type = LevelType::Tutorial; int index = 0; };
//     ENGINE_JSON_RECORD(DataLevel, level, type, index)
// The macro goes in the namespace of the struct (it declares a function found through the struct's type),
// lists up to 64 fields, and supports members of types bool, integers, enumerations (written as integers),
// float, double, std::string, other records and std::vector of any of these.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/JsonFields.h"

namespace engine {

// The outcome of reading a text into a record.
struct JsonResult {
    bool success = true;
    std::string error;  // on failure: what was wrong, naming the member, e.g. "member 'items[1].count': ..."

    explicit operator bool() const { return success; }
};

namespace detail {

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
concept JsonInteger = std::integral<T> && !std::same_as<T, bool>;

// Floats are written in the shortest digits that read back to the same value; non-finite ones as 0, logged.
nlohmann::ordered_json WriteFloat(float value, std::string_view name);
nlohmann::ordered_json WriteFloat(double value, std::string_view name);
std::string Dump(const nlohmann::ordered_json& json);
JsonResult Parse(std::string_view text, nlohmann::json& json);
// Sets error to say what the member at path should have been and what it was; returns false.
bool Mismatch(std::string& error, const std::string& path, std::string_view expected,
              const nlohmann::json& found);
std::string MemberPath(const std::string& parent, std::string_view name);
// True when json is an integer within [min, max]; the value is in signedOut or, for a non-negative one,
// unsignedOut.
bool ReadInteger(const nlohmann::json& json, std::int64_t min, std::uint64_t max, std::int64_t& signedOut,
                 std::uint64_t& unsignedOut);

template <class T>
nlohmann::ordered_json Write(const T& value, std::string_view name) {
    if constexpr (std::is_enum_v<T>) {
        return static_cast<std::underlying_type_t<T>>(value);
    } else if constexpr (std::same_as<T, float> || std::same_as<T, double>) {
        return WriteFloat(value, name);
    } else if constexpr (std::same_as<T, bool> || JsonInteger<T> || std::same_as<T, std::string>) {
        return value;
    } else if constexpr (IsVector<T>::value) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& element : value)
            array.push_back(Write(element, name));
        return array;
    } else if constexpr (JsonRecord<T>) {
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        std::apply(
            [&](const auto&... field) {
                ((object[field.name] = Write(value.*field.member, field.name)), ...);
            },
            EngineJsonFields(&value));
        return object;
    } else {
        static_assert(!sizeof(T), "this member type has no JSON form");
    }
}

// Reads json into out; on failure sets error (naming path) and returns false, out then partly written.
template <class T>
bool Read(const nlohmann::json& json, T& out, const std::string& path, std::string& error) {
    if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!Read(json, raw, path, error)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::same_as<T, bool>) {
        if (!json.is_boolean()) return Mismatch(error, path, "a boolean", json);
        out = json.get<bool>();
        return true;
    } else if constexpr (JsonInteger<T>) {
        std::int64_t asSigned = 0;
        std::uint64_t asUnsigned = 0;
        if (!ReadInteger(json, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), asSigned,
                         asUnsigned)) {
            const std::string range = "an integer in " + std::to_string(std::numeric_limits<T>::min()) +
                                      ".." + std::to_string(std::numeric_limits<T>::max());
            return Mismatch(error, path, range, json);
        }
        out = json.is_number_unsigned() ? static_cast<T>(asUnsigned) : static_cast<T>(asSigned);
        return true;
    } else if constexpr (std::same_as<T, float> || std::same_as<T, double>) {
        const auto value = json.is_number() ? static_cast<T>(json.get<double>()) : T{};
        if (!json.is_number() || !std::isfinite(value)) return Mismatch(error, path, "a finite number", json);
        out = value;
        return true;
    } else if constexpr (std::same_as<T, std::string>) {
        if (!json.is_string()) return Mismatch(error, path, "a string", json);
        out = json.get_ref<const std::string&>();
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array()) return Mismatch(error, path, "an array", json);
        T elements;
        elements.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            if (!Read(json[i], element, path + "[" + std::to_string(i) + "]", error)) return false;
            elements.push_back(std::move(element));
        }
        out = std::move(elements);
        return true;
    } else if constexpr (JsonRecord<T>) {
        if (!json.is_object()) return Mismatch(error, path, "an object", json);
        const auto readField = [&](const auto& field) {
            const auto it = json.find(field.name);
            return it == json.end() || Read(*it, out.*field.member, MemberPath(path, field.name), error);
        };
        return std::apply([&](const auto&... field) { return (readField(field) && ...); },
                          EngineJsonFields(&out));
    } else {
        static_assert(!sizeof(T), "this member type has no JSON form");
    }
}

}  // namespace detail

// Compact JSON text of a record: members in declaration order, enumerations as integers.
template <JsonRecord T>
std::string ToJson(const T& record) {
    return detail::Dump(detail::Write(record, ""));
}

// Reads a JSON object into an existing record: members present are set, absent ones keep their values,
// unknown ones are ignored; an array is read whole, its record elements starting from their defaults. On
// failure (malformed text, a member of the wrong type or out of range) the record is left unchanged and the
// result says why; nothing is logged here, the caller logs with its context. Never throws.
template <JsonRecord T>
JsonResult FromJsonOverwrite(std::string_view text, T& record) noexcept {
    try {
        nlohmann::json json;
        if (JsonResult parsed = detail::Parse(text, json); !parsed) return parsed;
        T copy = record;
        std::string error;
        if (!detail::Read(json, copy, "", error)) return JsonResult{false, std::move(error)};
        record = std::move(copy);
        return JsonResult{};
    } catch (const std::exception& e) {
        return JsonResult{false, std::string("reading JSON failed: ") + e.what()};
    }
}

}  // namespace engine
