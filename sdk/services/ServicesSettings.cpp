/*
 * Builds the settings by starting from the struct's defaults and overwriting each field whose JSON
 * value passes a check. Load reads two files through ReadObject, which turns an unusable file into
 * an empty object, so the same Read calls run either way and then find nothing to change. A bad
 * value costs only its own field.
 */
#include "sdk/services/ServicesSettings.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace sdk {
namespace {

nlohmann::json ReadObject(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        engine::Log::Error(path + ": cannot be read; the services keep their defaults");
        return nlohmann::json::object();
    }
    // With exceptions off, a syntax error gives a discarded value, which is not an object and so
    // is reported below just like a top-level array or number.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (doc.is_object()) return doc;
    engine::Log::Error(path + ": not a JSON object; the services keep their defaults");
    return nlohmann::json::object();
}

// An absent key leaves the value alone without a log line; only a present one that fails its check
// is reported. isGood must refuse whatever get<T> cannot convert, since get throws on a type
// mismatch.
template <class T, class Check>
void Read(const nlohmann::json& doc, const std::string& path, const char* key, T& value, Check isGood,
          const char* shape) {
    const auto it = doc.find(key);
    if (it == doc.end()) return;
    if (isGood(*it)) {
        value = it->get<T>();
        return;
    }
    engine::Log::Error(path + ": \"" + key + "\" is " + it->dump() + ", not " + shape +
                       "; it keeps its default");
}

bool IsText(const nlohmann::json& v) {
    return v.is_string();
}

}  // namespace

ServicesSettings ServicesSettings::Load(const std::string& contentRoot) {
    ServicesSettings s;
    const std::string path = contentRoot + "/config/remote_services.json";
    const nlohmann::json doc = ReadObject(path);
    std::string check = "available";
    Read(
        doc, path, "dependencyCheck", check,
        [](const nlohmann::json& v) { return v == "available" || v == "unavailable"; },
        "\"available\" or \"unavailable\"");
    s.dependenciesAvailable = check == "available";
    Read(
        doc, path, "dependencyCheckSeconds", s.dependencyCheckSeconds,
        [](const nlohmann::json& v) { return v.is_number() && v >= 0 && v <= 60; }, "seconds from 0 to 60");
    Read(
        doc, path, "analyticsFile", s.analyticsFile,
        [](const nlohmann::json& v) {
            // A name with a folder in it differs from its own last part: "logs/a.jsonl" against
            // "a.jsonl". The dots are refused by name, because each equals its own filename().
            const std::filesystem::path p = v.is_string() ? v.get<std::string>() : "";
            return !p.empty() && p == p.filename() && p != "." && p != "..";
        },
        "a plain file name");
    Read(
        doc, path, "remoteConfigPath", s.remoteConfigPath,
        [](const nlohmann::json& v) { return v.is_string() && v.get<std::string>().starts_with('/'); },
        "a path starting with /");
    Read(
        doc, path, "socialInitialises", s.socialInitialises,
        [](const nlohmann::json& v) { return v.is_boolean(); }, "true or false");
    Read(doc, path, "deferredAppLink", s.deferredAppLink, IsText, "a text");

    const std::string servicesPath = contentRoot + "/config/services.json";
    const nlohmann::json services = ReadObject(servicesPath);
    Read(
        services, servicesPath, "address", s.address,
        [](const nlohmann::json& v) {
            return v.is_string() && (v.get<std::string>().starts_with("http://") ||
                                     v.get<std::string>().starts_with("https://") || v == "");
        },
        "an http or https address");
    // remoteConfigPath starts with a slash, so one left here would be doubled when the two are
    // joined.
    while (s.address.ends_with('/'))
        s.address.pop_back();
    return s;
}

}  // namespace sdk
