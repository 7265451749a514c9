#include "game/services/ZorvikRemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace {

const std::string* Find(const std::map<std::string, std::string, std::less<>>& values, std::string_view key) {
    if (!ZorvikRemoteConfig::InitSuccess) return nullptr;
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

}  // namespace

void ZorvikRemoteConfig::Activate(std::map<std::string, std::string, std::less<>> values) {
    values_ = std::move(values);
    InitSuccess = true;
}

bool ZorvikRemoteConfig::GetBoolConfig(std::string_view key, bool defaultValue) {
    const std::string* text = Find(values_, key);
    if (!text) return defaultValue;
    std::string lower(*text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (lower == "true" || lower == "1") return true;
    if (lower == "false" || lower == "0") return false;
    return defaultValue;
}

int ZorvikRemoteConfig::GetIntConfig(std::string_view key, int defaultValue) {
    const std::string* text = Find(values_, key);
    if (!text) return defaultValue;
    int value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    return error == std::errc{} && end == text->data() + text->size() ? value : defaultValue;
}
