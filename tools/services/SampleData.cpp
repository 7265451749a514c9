/*
 * Loads three JSON files into one SampleData and checks the parts the server relies on. Loading
 * stops at the first fault, with the error naming the file. The creative names are derived from
 * the promotion's addresses, and the remote values are turned into texts.
 */
#include "tools/services/SampleData.h"

#include <fstream>
#include <string_view>

namespace services {
namespace {

constexpr const char* kCreativePrefix = "{base}/creatives/";

std::optional<nlohmann::json> ReadObject(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = path + ": cannot be read";
        return std::nullopt;
    }
    // With exceptions off, a syntax error gives a discarded value, which is not an object either,
    // so one test catches both cases.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object()) {
        error = path + ": not a JSON object";
        return std::nullopt;
    }
    return doc;
}

}  // namespace

std::optional<SampleData> SampleData::Load(const std::string& folder, std::string& error) {
    SampleData data;
    const auto server = ReadObject(folder + "/server.json", error);
    const auto promotion = server ? ReadObject(folder + "/cross_promotion.json", error) : std::nullopt;
    const auto remote = promotion ? ReadObject(folder + "/remote_config.json", error) : std::nullopt;
    // Each file is read only if the one before it succeeded, so a set remote means all three are
    // set.
    if (!remote) return std::nullopt;
    // A missing port keeps the default; a present one must be an integer, so the text "8765" is
    // refused.
    if (const auto port = server->find("port"); port != server->end()) {
        if (!port->is_number_integer() || *port < 1 || *port > 65535) {
            error = folder + "/server.json: \"port\" is not a port number (1 to 65535)";
            return std::nullopt;
        }
        data.port = port->get<int>();
    }
    data.promotion = *promotion;
    const auto apps = promotion->find("App");
    if (apps == promotion->end() || !apps->is_array()) {
        error = folder + "/cross_promotion.json: no \"App\" array";
        return std::nullopt;
    }
    for (const nlohmann::json& app : *apps) {
        const auto creative = app.find("Creative");
        if (creative == app.end() || !creative->is_string()) continue;
        const std::string address = creative->get<std::string>();
        // "{base}/creatives/a.png" gives "a.png"; addresses elsewhere need no creative made.
        if (address.starts_with(kCreativePrefix))
            data.creatives.push_back(address.substr(std::string_view(kCreativePrefix).size()));
    }
    // Every value as the text a remote-configuration service hands out.
    data.remoteConfig = nlohmann::json::object();
    // Texts are copied as they are, since dump would add quotes; true becomes "true".
    for (const auto& [key, value] : remote->items())
        data.remoteConfig[key] = value.is_string() ? value.get<std::string>() : value.dump();
    return data;
}

}  // namespace services
