#include "game/core/ConfigGame.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace {
std::optional<std::string>& Cached() {
    static std::optional<std::string> packageName;
    return packageName;
}

std::string Read() {
    const std::string root = engine::World::HasCurrent() ? engine::World::Current().contentRoot() : "";
    const std::string path = root + "/config/build.json";
    std::ifstream in(path);
    const bool readable = in.is_open();
    const nlohmann::json doc = readable ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (doc.is_object() && doc.contains("package_name") && doc["package_name"].is_string())
        return doc["package_name"].get<std::string>();
    engine::Log::Error(path + ": no text \"package_name\" (" +
                       (readable ? "expected {\"package_name\": \"...\"}" : "the file cannot be read") +
                       "); the package name is \"" + ConfigGame::kDefaultPackageName + "\"");
    return ConfigGame::kDefaultPackageName;
}
}  // namespace

const std::string& ConfigGame::package_name() {
    if (!Cached()) Cached() = Read();
    return *Cached();
}

void ConfigGame::Reset() {
    Cached().reset();
}
