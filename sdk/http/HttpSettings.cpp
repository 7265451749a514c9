#include "sdk/http/HttpSettings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace sdk {
namespace {

// The number under `key` when it lies in [low, high]; else logged and the default is kept.
template <class T>
void Read(const nlohmann::json& doc, const std::string& path, const char* key, double low, double high,
          T& value) {
    const auto it = doc.find(key);
    if (it != doc.end() && it->is_number() && it->get<double>() >= low && it->get<double>() <= high) {
        value = it->get<T>();
        return;
    }
    engine::Log::Error(path + ": \"" + key + "\" is missing or not a number from " + std::to_string(low) +
                       " to " + std::to_string(high) + "; it is " + std::to_string(value));
}

}  // namespace

HttpSettings HttpSettings::Load(const std::string& path) {
    HttpSettings settings;
    if (!std::filesystem::exists(path)) return settings;
    std::ifstream in(path);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        engine::Log::Error(path + ": not a JSON object; the HTTP client keeps its defaults");
        return settings;
    }
    // A day and a gigabyte: beyond them a value is a typing error, not a choice.
    Read(doc, path, "connectTimeoutSeconds", 0.001, 86400, settings.connectTimeoutSeconds);
    Read(doc, path, "totalTimeoutSeconds", 0.001, 86400, settings.totalTimeoutSeconds);
    Read(doc, path, "maxBodyBytes", 1, 1 << 30, settings.maxBodyBytes);
    Read(doc, path, "maxRedirects", 0, 50, settings.maxRedirects);
    return settings;
}

}  // namespace sdk
