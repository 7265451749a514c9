/*
 * Looks up one text in the current world's JSON build settings. The file is opened and parsed
 * again on each call, so a caller that reads a key often should keep the result.
 */
#include "game/core/BuildSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/scene/World.h"

std::string ReadBuildSetting(const std::string& key, const std::string& fallback) {
    const std::string root = engine::World::HasCurrent() ? engine::World::Current().contentRoot() : "";
    const std::string path = root + "/config/build.json";
    std::ifstream in(path);
    const bool readable = in.is_open();
    // With exceptions off, malformed JSON gives a discarded value, which fails the is_object test
    // below and ends in the fallback.
    const nlohmann::json doc = readable ? nlohmann::json::parse(in, nullptr, false) : nlohmann::json();
    if (doc.is_object() && doc.contains(key) && doc[key].is_string()) return doc[key].get<std::string>();
    engine::Log::Error(
        path + ": no text \"" + key + "\" (" +
        (readable ? "expected {\"" + key + "\": \"...\"}" : std::string("the file cannot be read")) +
        "); the " + key + " is \"" + fallback + "\"");
    return fallback;
}
