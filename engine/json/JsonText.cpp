#include "engine/json/JsonText.h"

#include "engine/core/TextFile.h"

namespace engine {
namespace {

constexpr size_t kExcerptLength = 40;
constexpr size_t kMaxErrorLength = 160;

struct TooDeep {};

// Appends the value until `out` is past the excerpt's length; containers below the first level show as
// [...] and {...}, so the walk never goes deeper than two levels.
void Append(const nlohmann::json& value, int level, std::string& out) {
    if (out.size() > kExcerptLength) return;
    if (!value.is_structured()) {
        std::string text = value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        // One character over, so that the cut below marks it.
        if (text.size() > kExcerptLength) text.resize(kExcerptLength + 1);
        out += text;
        return;
    }
    const bool object = value.is_object();
    if (value.empty()) {
        out += object ? "{}" : "[]";
        return;
    }
    if (level > 0) {
        out += object ? "{...}" : "[...]";
        return;
    }
    out += object ? '{' : '[';
    bool first = true;
    for (auto it = value.begin(); it != value.end() && out.size() <= kExcerptLength; ++it) {
        if (!first) out += ", ";
        first = false;
        if (object)
            out += nlohmann::json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) +
                   ": ";
        Append(it.value(), level + 1, out);
    }
    out += object ? '}' : ']';
}

}  // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error, std::string_view skippedKey) {
    // The callback sees each list and object open before its members are read, so a deep text is refused
    // at the first level too many, before it is built (inside a skipped value too).
    const auto bounded = [skippedKey](int depth, nlohmann::json::parse_event_t event,
                                      nlohmann::json& parsed) {
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= kMaxJsonDepth)
            throw TooDeep{};
        return skippedKey.empty() || event != nlohmann::json::parse_event_t::key ||
               parsed.get_ref<const std::string&>() != skippedKey;
    };
    try {
        out = nlohmann::json::parse(text, bounded);
        return true;
    } catch (const TooDeep&) {
        error = "lists and objects nest deeper than " + std::to_string(kMaxJsonDepth) + " levels";
    } catch (const nlohmann::json::exception& e) {
        // The parser quotes the token it stopped at, which may be the rest of the file.
        std::string what = e.what();
        if (what.size() > kMaxErrorLength) what = what.substr(0, kMaxErrorLength - 3) + "...";
        error = "not valid JSON: " + what;
    }
    out = nullptr;
    return false;
}

bool ReadJsonFile(const std::string& path, nlohmann::json& out, std::string& error,
                  std::string_view skippedKey) {
    std::string text;
    if (ReadTextFile(path, text, error) && ParseJson(text, out, error, skippedKey)) return true;
    error = path + ": " + error;
    return false;
}

std::string JsonExcerpt(const nlohmann::json& value) {
    std::string out;
    Append(value, 0, out);
    if (out.size() > kExcerptLength) out = out.substr(0, kExcerptLength - 3) + "...";
    return out;
}

}  // namespace engine
