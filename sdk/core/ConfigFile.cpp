/*
 * Reads a JSON object once, at construction, and answers typed lookups from it, each with a
 * fallback. A missing key gives the fallback silently, while a value of the wrong type or one that
 * `valid` rejects is logged through Refuse first.
 */
#include "sdk/core/ConfigFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/TextFile.h"

namespace sdk {

// doc_ starts as a JSON null and stays so after a failure. contains() is false on null, so each
// lookup then returns its fallback without further checks.
ConfigFile::ConfigFile(std::string path, std::string what)
    : path_(std::move(path)), what_(std::move(what)), doc_(std::make_unique<nlohmann::json>()) {
    std::string text, error;
    if (!engine::ReadTextFile(path_, text, error)) {
        engine::Log::Error(what_ + ": " + path_ + " " + error + "; its defaults hold");
        return;
    }
    // With exceptions turned off, bad JSON gives a discarded value, which the object check below
    // also catches.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        engine::Log::Error(what_ + ": " + path_ + " is not a JSON object; its defaults hold");
        return;
    }
    *doc_ = std::move(doc);
}

// Defined where the JSON type is complete, as destroying the unique_ptr requires.
ConfigFile::~ConfigFile() = default;

void ConfigFile::Refuse(const char* key, const char* shape) const {
    engine::Log::Error(what_ + ": " + path_ + ": \"" + key + "\" is not " + shape + "; its default holds");
}

std::string ConfigFile::String(const char* key, const std::string& fallback,
                               const std::function<bool(const std::string&)>& valid,
                               const char* shape) const {
    if (!doc_->contains(key)) return fallback;
    const nlohmann::json& value = (*doc_)[key];
    // The type check must come first, because get_ref throws on a value that is not a string.
    if (!value.is_string() || !valid(value.get_ref<const std::string&>())) {
        Refuse(key, shape);
        return fallback;
    }
    return value.get<std::string>();
}

double ConfigFile::Number(const char* key, double fallback, const std::function<bool(double)>& valid,
                          const char* shape) const {
    if (!doc_->contains(key)) return fallback;
    const nlohmann::json& value = (*doc_)[key];
    // Whole numbers pass too: 3 reaches `valid` as 3.0.
    if (!value.is_number() || !valid(value.get<double>())) {
        Refuse(key, shape);
        return fallback;
    }
    return value.get<double>();
}

bool ConfigFile::Bool(const char* key, bool fallback) const {
    if (!doc_->contains(key)) return fallback;
    const nlohmann::json& value = (*doc_)[key];
    if (!value.is_boolean()) {
        Refuse(key, "true or false");
        return fallback;
    }
    return value.get<bool>();
}

std::vector<std::string> ConfigFile::Strings(const char* key, const std::vector<std::string>& fallback,
                                             const std::function<bool(const std::string&)>& valid,
                                             const char* shape) const {
    if (!doc_->contains(key)) return fallback;
    const nlohmann::json& value = (*doc_)[key];
    std::vector<std::string> texts;
    // A value that is not an array is walked as an empty one. The first bad item stops the loop,
    // leaving `texts` shorter than the array.
    for (const nlohmann::json& item : value.is_array() ? value : nlohmann::json::array()) {
        if (!item.is_string() || !valid(item.get_ref<const std::string&>())) break;
        texts.push_back(item.get<std::string>());
    }
    // One bad item refuses the whole list: ["a", "", "b"] with empty ids invalid gives 1 text for
    // 3 items. An empty array passes and returns an empty list, not the fallback.
    if (!value.is_array() || texts.size() != value.size()) {
        Refuse(key, shape);
        return fallback;
    }
    return texts;
}

}  // namespace sdk
