// Game tests of the remote services against the local services server, started in-process on a free
// loopback port with sample data of the test's own, and a data folder of the test's own.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/services/GameService.h"
#include "sdk/http/HttpClient.h"
#include "sdk/services/RemoteServices.h"
#include "support/GameFixture.h"
#include "support/LoopbackServer.h"
#include "tools/services/Server.h"

namespace game::testing {

inline std::filesystem::path FreshFolder(const std::string& what) {
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "_" + test->name();
    for (char& c : name)
        if (c == '/') c = '_';
    const auto folder = std::filesystem::temp_directory_path() / ("runner_" + what + "_" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

inline void WriteJson(const std::filesystem::path& file, const nlohmann::json& doc) {
    std::ofstream(file) << doc.dump();
}

class ServicesTest : public GameTest {
protected:
    // The server's remote-configuration values; its promotion has no apps.
    explicit ServicesTest(nlohmann::json remoteValues = {{"config_show_rate_game", "5"}}) {
        WriteJson(sampleDir / "server.json", {{"port", 8765}});
        WriteJson(sampleDir / "cross_promotion.json", {{"App", nlohmann::json::array()}});
        WriteJson(sampleDir / "remote_config.json", remoteValues);
        services::ServerOptions options;
        options.dataDir = sampleDir.string();
        options.slowSeconds = 4;
        options.hugeBytes = 64 * 1024;
        server = std::make_unique<services::Server>(options);
        std::string error;
        EXPECT_NE(server->Start(0, error), 0) << error;
        engine::PlayerPrefs::Open(dataDir);
        sdk::HttpSettings http;
        // Long enough for a loaded machine's ordinary answer, short of the slow answer.
        http.totalTimeoutSeconds = 2;
        http.maxBodyBytes = 16 * 1024;
        world.Get<sdk::HttpClient>().SetSettings(http);
        sdk::ServicesSettings settings;
        settings.dependencyCheckSeconds = 0.05;
        settings.address = server->BaseUrl();
        remote().SetSettings(settings);
        remote().SetDataFolder(dataDir);
    }
    ~ServicesTest() override {
        server->Stop();
        engine::PlayerPrefs::Close();
    }

    sdk::RemoteServices& remote() { return world.Get<sdk::RemoteServices>(); }

    // The service starter, as the main scene holds it; it starts the services in its first frame.
    GameService& StartServices() {
        return *world.CreateGameObject("GameService")->AddComponent<GameService>();
    }

    // Runs frames (with a little real time between them, for the worker threads) until `done` holds;
    // the number of frames run.
    int FramesUntil(const std::function<bool()>& done, double seconds = 10) {
        int frames = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(done()) << "not done in " << seconds << " s";
        return frames;
    }
    // Starts the services and waits until the first fetch has ended.
    GameService& StartAndFetch() {
        GameService& service = StartServices();
        FramesUntil([&] { return service.IsLoadRemoteConfigSucces; });
        return service;
    }

    // The analytics file's lines, each a JSON object.
    std::vector<nlohmann::json> AnalyticsLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dataDir / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    std::vector<std::string> EventNames() const {
        std::vector<std::string> names;
        for (const nlohmann::json& line : AnalyticsLines())
            if (line.contains("event")) names.push_back(line["event"]);
        return names;
    }
    int LogLinesWith(std::string_view part) const {
        int n = 0;
        for (const auto& line : log.lines)
            n += line.text.find(part) != std::string::npos;
        return n;
    }

    std::filesystem::path sampleDir = FreshFolder("sample");
    std::filesystem::path dataDir = FreshFolder("data");
    std::unique_ptr<services::Server> server;
};

}  // namespace game::testing
