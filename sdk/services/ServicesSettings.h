// How the remote services stand-ins behave, from content/config/remote_services.json:
//     {"dependencyCheck": "available" | "unavailable", "dependencyCheckSeconds": 0.2,
//      "analyticsFile": "analytics.jsonl", "remoteConfigPath": "/api/remote_config",
//      "socialInitialises": true, "deferredAppLink": ""}
// and the services address from content/config/services.json ({"address": "http://127.0.0.1:8765"}).
// A missing or bad value is logged and keeps its default.
#pragma once

#include <string>

namespace sdk {

struct ServicesSettings {
    // Whether the dependency check finds the package's dependencies, and how long it takes to say so.
    bool dependenciesAvailable = true;
    double dependencyCheckSeconds = 0.2;
    // Analytics lines go to this file of the data folder.
    std::string analyticsFile = "analytics.jsonl";
    // Remote configuration is fetched from the address followed by this path.
    std::string remoteConfigPath = "/api/remote_config";
    // Whether the social SDK's initialisation succeeds, and the deferred app link it then answers.
    bool socialInitialises = true;
    std::string deferredAppLink;
    // The services server's base address; empty: none (every fetch fails).
    std::string address;

    // Reads both files of <contentRoot>/config.
    static ServicesSettings Load(const std::string& contentRoot);
};

}  // namespace sdk
