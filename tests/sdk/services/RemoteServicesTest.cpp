/*
 * Checks the remote services against a loopback server: the dependency check, fetching and
 * activating remote configuration, and keeping it on disk for the next start. A fetch goes through
 * the world's HTTP client and its answer arrives in a later frame; the fetched values become
 * visible only after Activate. The server counts its requests, which lets a test prove that a
 * fetch was answered from the kept file or never left the program.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "sdk/http/HttpClient.h"
#include "sdk/services/RemoteServices.h"
#include "support/ContentFolder.h"
#include "support/LoopbackServer.h"
#include "support/WorldFixture.h"

namespace sdk {
namespace {

using namespace std::chrono_literals;

class RemoteServicesTest : public engine::testing::WorldTest {
protected:
    RemoteServicesTest() {
        ServicesSettings settings;
        // Takes the delay out of the dependency check; the test about that delay sets its own.
        settings.dependencyCheckSeconds = 0;
        settings.address = server.Url("");
        services.SetSettings(settings);
        services.SetDataFolder(folder);
    }

    std::optional<FetchOutcome> Fetch(RemoteServices& s) {
        std::optional<FetchOutcome> outcome;
        // The callback refers to a local, so the loop below waits for it, and the 10 s deadline
        // keeps a lost answer from hanging the test. Running frames moves the fixture's world,
        // which holds the HTTP client used here.
        s.remoteConfig().FetchAsync(world.Get<HttpClient>(), engine::TimeSpan::FromHours(6),
                                    [&](FetchOutcome o) { outcome = o; });
        EXPECT_FALSE(outcome) << "answered inside the call";
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!outcome && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(1ms);
        }
        return outcome;
    }

    // Atomic because the server's handler raises it while the test reads it from its own thread.
    // It stands before the server so that it outlives the handlers that use it.
    std::atomic<int> answers{0};
    engine::testing::LoopbackServer server{[this](httplib::Server& s) {
        s.Get("/api/remote_config", [this](const httplib::Request&, httplib::Response& r) {
            // The first request gets a and b, later ones a different a, so a second trip to the
            // server would show in the values as well as in the count.
            r.set_content(++answers == 1 ? R"({"a": "1", "b": 2})" : R"({"a": "9"})", "application/json");
        });
    }};
    // A folder of its own: ctest runs the cases side by side, and other builds run them too.
    engine::testing::ContentFolder data;
    // Taken from the member above, which therefore has to be declared first.
    std::filesystem::path folder = data.path();
    RemoteServices& services = world.Get<RemoteServices>();
};

TEST_F(RemoteServicesTest, TheDependencyCheckAnswersOnAnotherThreadAfterItsDelayOfDeviceTime) {
    ServicesSettings settings = services.settings();
    settings.dependencyCheckSeconds = 0.5;
    services.SetSettings(settings);
    // The callback writes the thread's identity first and sets this flag last, so once the test
    // sees the flag it can read the plain identity without a race.
    std::atomic<bool> answered{false};
    std::thread::id answeredOn;
    services.CheckAndFixDependenciesAsync([&](DependencyStatus status) {
        answeredOn = std::this_thread::get_id();
        EXPECT_EQ(status, DependencyStatus::Available);
        answered = true;
    });
    // 29 frames of 1/60 s make about 0.483 s, just short of the delay, and the two further frames
    // bring it to about 0.517 s. The real sleep in between must not count towards it.
    Frames(29);  // 0.48 s
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(answered);
    Frames(2);
    // The answer comes on another thread and so needs real time rather than frames; the wait is
    // bounded at about 5 s.
    for (int i = 0; i < 5000 && !answered; ++i)
        std::this_thread::sleep_for(1ms);
    ASSERT_TRUE(answered);
    EXPECT_NE(answeredOn, std::this_thread::get_id());
}

TEST_F(RemoteServicesTest, FetchedValuesShowOnlyOnceActivatedAndAreKeptForTheNextStart) {
    EXPECT_EQ(Fetch(services), FetchOutcome::Completed);
    EXPECT_TRUE(services.remoteConfig().values().empty());
    EXPECT_TRUE(services.remoteConfig().Activate());
    // The first call took over the fetched values, so with no newer fetch there is nothing to
    // activate and the result is false.
    EXPECT_FALSE(services.remoteConfig().Activate());
    // The server sent b as the number 2, but values are held as text.
    EXPECT_EQ(services.remoteConfig().values(), (RemoteConfigService::Values{{"a", "1"}, {"b", "2"}}));

    // A second service on the same folder plays the next start; it shows the activated values
    // without fetching or activating anything.
    RemoteConfigService next;
    next.SetDataFolder(folder);
    EXPECT_EQ(next.values(), services.remoteConfig().values());
    // The next start's fetch within the cache expiration is answered from the kept fetch.
    next.SetAddress(server.Url(""), "/api/remote_config");
    std::optional<FetchOutcome> outcome;
    next.FetchAsync(world.Get<HttpClient>(), engine::TimeSpan::FromHours(6),
                    [&](FetchOutcome o) { outcome = o; });
    // This service belongs to no world, so no frame advances it and the test has to do so for the
    // callback to come.
    next.Advance();
    EXPECT_EQ(outcome, FetchOutcome::Completed);
    // Still the one request of the first fetch, so the second was answered without the server.
    EXPECT_EQ(answers, 1);
}

TEST_F(RemoteServicesTest, ACorruptKeptFileIsLoggedAndIgnored) {
    // JSON cut off in the middle, in the file the service reads when it is given its folder.
    std::ofstream(folder / "remote_config.json") << "{\"active\": [1,";
    RemoteConfigService next;
    next.SetDataFolder(folder);
    EXPECT_TRUE(next.values().empty());
    EXPECT_TRUE(log.Contains("not the remote configuration kept earlier"));
}

TEST_F(RemoteServicesTest, WithNoAddressEveryFetchFails) {
    ServicesSettings settings = services.settings();
    settings.address.clear();
    services.SetSettings(settings);
    // The failure takes the same path as any other answer: Fetch also checks that it does not come
    // inside the call.
    EXPECT_EQ(Fetch(services), FetchOutcome::Faulted);
    EXPECT_EQ(services.remoteConfig().Info().lastFetchFailureReason, FetchFailureReason::Error);
    EXPECT_EQ(answers, 0);
    // No address is how a run leaves the server out (--services off): a warning, not an error of the run.
    EXPECT_TRUE(log.Contains("no services address"));
    EXPECT_TRUE(std::ranges::none_of(log.lines,
                                     [](const auto& line) { return line.level == engine::LogLevel::Error; }));
}

}  // namespace
}  // namespace sdk
