// The parts of record JSON that do not depend on the record type: numbers, text, errors.
#include "engine/json/JsonRecord.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/json/JsonText.h"

namespace engine::detail {
namespace {

bool IsFinite(double value, std::string_view name) {
    if (std::isfinite(value)) return true;
    // JSON has no NaN or infinity; 0 keeps the record readable.
    Log::Error("ToJson: member '" + std::string(name) + "' is not a finite number; written as 0");
    return false;
}

}  // namespace

nlohmann::ordered_json WriteFloat(float value, std::string_view name) {
    if (!IsFinite(value, name)) return 0.0;
    char digits[32];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    double shortest = 0;
    std::from_chars(digits, end, shortest);
    // Readers take the digits as a double and narrow it; should that double rounding ever miss the float,
    // its exact double value is written instead.
    return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

nlohmann::ordered_json WriteFloat(double value, std::string_view name) {
    return IsFinite(value, name) ? value : 0.0;
}

std::string Dump(const nlohmann::ordered_json& json) {
    try {
        return json.dump();
    } catch (const nlohmann::ordered_json::type_error&) {
        // The only dump error: a string that is not valid UTF-8.
        Log::Error("ToJson: a string is not valid UTF-8; its bad bytes are written as U+FFFD");
        return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    }
}

JsonResult Parse(std::string_view text, nlohmann::json& json) {
    if (std::string error; !ParseJson(text, json, error))
        return JsonResult{false, "malformed JSON: " + error};
    return JsonResult{};
}

bool Mismatch(std::string& error, const std::string& path, std::string_view expected,
              const nlohmann::json& found) {
    const std::string what = found.is_number() ? "number " + found.dump() : found.type_name();
    error = (path.empty() ? std::string() : "member '" + path + "': ") + "expected " + std::string(expected) +
            ", found " + what;
    return false;
}

std::string MemberPath(const std::string& parent, std::string_view name) {
    return parent.empty() ? std::string(name) : parent + "." + std::string(name);
}

bool ReadInteger(const nlohmann::json& json, std::int64_t min, std::uint64_t max, std::int64_t& signedOut,
                 std::uint64_t& unsignedOut) {
    if (json.is_number_unsigned()) {
        unsignedOut = json.get<std::uint64_t>();
        return unsignedOut <= max;
    }
    if (!json.is_number_integer()) return false;
    signedOut = json.get<std::int64_t>();
    return signedOut >= min && (signedOut < 0 || static_cast<std::uint64_t>(signedOut) <= max);
}

}  // namespace engine::detail
