// The services server's sample data, a folder of JSON files:
//   server.json           {"port": 8765}: the port `./run services` listens on without --port
//   cross_promotion.json  the cross-promotion answer; "{base}" in a text stands for the server's address,
//                         and each creative address "{base}/creatives/NAME.png" or ".mp4" is made at start
//   remote_config.json    {"key": value, ...}: the remote-configuration values, served as texts
#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace services {

struct SampleData {
    int port = 8765;
    nlohmann::json promotion;
    nlohmann::json remoteConfig;  // an object of texts
    // The creative file names (NAME.png, NAME.mp4) that the promotion's addresses ask for.
    std::vector<std::string> creatives;

    // The folder's data, or nullopt with `error` naming the file and what is wrong.
    static std::optional<SampleData> Load(const std::string& folder, std::string& error);
};

}  // namespace services
