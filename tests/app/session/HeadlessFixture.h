// The headless runner on the game's own content, run in-process with its event log in a temporary
// folder, and the log read back as the JSON lines it is.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "app/session/RunLoop.h"
#include "support/ContentFolder.h"
#include "support/GameFixture.h"

namespace session {

using Json = nlohmann::json;

class HeadlessRun : public ::testing::Test {
protected:
    // Writes the script (when given) and runs for `seconds` with the event log in the temporary folder.
    RunResult RunFor(double seconds, const std::string& script, std::optional<sdk::AdSettings> ads = {}) {
        game::testing::FreshGameStatics fresh;
        return session::Run(OptionsFor(seconds, script, std::move(ads)));
    }
    // The options of such a run, with the script written.
    Options OptionsFor(double seconds, const std::string& script, std::optional<sdk::AdSettings> ads = {}) {
        Options options;
        options.headless = true;
        options.contentDir = RUNNER_SOURCE_DIR "/content";
        options.dataDir = folder.path() + "/data";
        options.seconds = seconds;
        options.eventsFile = folder.path() + "/events.jsonl";
        options.ads = ads;
        // The game's internet check sees a network whatever the machine has.
        options.network = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
        // No services server: a run never depends on one that a developer left running, and a refused
        // connection's real-time answer never moves an event between frames.
        options.services = "";
        if (!script.empty()) {
            folder.Write("script.txt", script);
            options.scriptFile = folder.path() + "/script.txt";
        }
        return options;
    }

    std::vector<Json> Events() const {
        std::vector<Json> events;
        std::ifstream in(folder.path() + "/events.jsonl");
        for (std::string line; std::getline(in, line);)
            events.push_back(Json::parse(line));
        return events;
    }
    static std::vector<Json> OfType(const std::vector<Json>& events, const std::string& type) {
        std::vector<Json> out;
        for (const Json& e : events)
            if (e["type"] == type) out.push_back(e);
        return out;
    }
    static std::vector<std::string> States(const std::vector<Json>& events) {
        std::vector<std::string> out;
        for (const Json& e : OfType(events, "state"))
            out.push_back(e["state"].get<std::string>());
        return out;
    }

    engine::testing::ContentFolder folder;
};

}  // namespace session
