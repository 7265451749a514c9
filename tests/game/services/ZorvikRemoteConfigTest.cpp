/*
 * Runs the remote configuration through the whole service start: a GameService begins the fetch,
 * frames are ticked while the request is under way, and the static ZorvikRemoteConfig readers are
 * then checked. Three stores feed those readers: the server's sample values, remote_config.json in
 * the data folder, and the CONFIG_CACHED entry of the player preferences. Stored values and server
 * faults have to be in place before the services start, because initialisation and the first fetch
 * pick them up. InitSuccess and isInit are static and outlive a world, so a simulated restart has
 * to reset them.
 */
#include <gtest/gtest.h>

#include "ServicesFixture.h"
#include "engine/core/Clock.h"
#include "game/services/ZorvikRemoteConfig.h"

namespace {

using game::testing::ServicesTest;
using game::testing::WriteJson;

// Values activated in an earlier run, as the remote-configuration service keeps them.
void KeepActivated(const std::filesystem::path& dataDir, const nlohmann::json& values) {
    // This is the client's file in the data folder, not the server's sample of the same name. The
    // fetch time lies far back, so the six-hour cache window does not let these values stand in
    // for a new fetch.
    WriteJson(dataDir / "remote_config.json",
              {{"active", values}, {"fetched", values}, {"fetchTime", "01/01/2001 00:00:00"}});
}

class RemoteConfigTest : public ServicesTest {
protected:
    // The values are chosen by how they convert: "many" is no number, so an integer read falls
    // back to its default, "0" reads as false, and "2.5" serves both as a float and as plain text.
    RemoteConfigTest()
        : ServicesTest({{"config_show_rate_game", "many"},
                        {"config_check_internet", "false"},
                        {"next_reward_end_game_user_lose_it", "0"},
                        {"ratio", "2.5"}}) {}
};

TEST_F(RemoteConfigTest, EveryReadAnswersItsDefaultBeforeInitialisationThenTheActivatedValues) {
    KeepActivated(dataDir, {{"config_check_internet", "false"}, {"ratio", "0.5"}});
    // The fixture has already set this folder while it was empty. Setting it again makes the
    // service load the file just written.
    remote().SetDataFolder(dataDir);
    ASSERT_EQ(remote().remoteConfig().values().size(), 2u);
    // The stored value is "false" and the default is true, so a reader that looked at the store
    // before initialisation would fail here. The ratio reads work the same way, with 0.5 stored
    // against a default of 1.
    EXPECT_TRUE(ZorvikRemoteConfig::GetBoolConfig(ZorvikRemoteConfig::kConfigCheckInternet, true));
    EXPECT_EQ(ZorvikRemoteConfig::GetFloatConfig("ratio", 1), 1);
    EXPECT_EQ(ZorvikRemoteConfig::GetStringConfig("ratio", "none"), "none");

    StartAndFetch();
    EXPECT_TRUE(ZorvikRemoteConfig::InitSuccess);
    // The fetch activated the server's values over the earlier run's.
    EXPECT_FALSE(ZorvikRemoteConfig::GetBoolConfig(ZorvikRemoteConfig::kConfigCheckInternet, true));
    EXPECT_FALSE(ZorvikRemoteConfig::GetBoolConfig(ZorvikRemoteConfig::kNextRewardEndGameUserLoseIt, true));
    EXPECT_EQ(ZorvikRemoteConfig::GetFloatConfig("ratio", 1), 2.5f);
    EXPECT_EQ(ZorvikRemoteConfig::GetStringConfig("ratio", ""), "2.5");
    // Not a number on the server: the reader's default.
    EXPECT_EQ(ZorvikRemoteConfig::GetIntConfig(ZorvikRemoteConfig::kConfigShowRateGame, 1000), 1000);
    // A key that neither the server nor the store holds gives the caller's default.
    EXPECT_EQ(ZorvikRemoteConfig::GetIntConfig("absent", 7), 7);
    EXPECT_TRUE(log.Contains("Remote data loaded and ready (last fetch time "));
}

TEST_F(RemoteConfigTest, ValuesActivatedInAnEarlierRunAreReadUntilTheFetchEnds) {
    KeepActivated(dataDir, {{"ratio", "0.5"}});
    remote().SetDataFolder(dataDir);
    // The slow answer takes 4 seconds and the client gives up after 2, which leaves ample time to
    // read between initialisation and the end of the fetch.
    server->SetFault("/api/remote_config", services::Fault::Slow);
    StartServices();
    // Waits for initialisation and not for the end of the fetch, since the stored 0.5 has to be
    // read while the request is still open.
    FramesUntil([] { return ZorvikRemoteConfig::InitSuccess; });
    EXPECT_EQ(ZorvikRemoteConfig::GetFloatConfig("ratio", 1), 0.5f);
}

TEST_F(RemoteConfigTest, PlayfabReadsComeFromTheStoredCacheAndReadOnlyTheInteger1AsTrue) {
    // Has to be stored before the start, because the cache is read during initialisation and not
    // again afterwards.
    engine::PlayerPrefs::SetString("CONFIG_CACHED",
                                   R"({"one":"1","zero":"0","two":"2","word":"true","n":"12"})");
    StartAndFetch();
    // "two" is an integer other than 1 and reads as false even with a default of true. "word"
    // holds the text "true", which is no integer, so it gives whichever default is passed, as an
    // absent key does.
    const struct {
        const char* key;
        bool defaultValue;
        bool expected;
    } cases[] = {
        {"one", false, true}, {"zero", true, false},  {"two", true, false},
        {"word", true, true}, {"word", false, false}, {"absent", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.defaultValue ? " (default true)" : " (default false)"));
        EXPECT_EQ(ZorvikRemoteConfig::PlayfabBoolConfig(c.key, c.defaultValue), c.expected);
    }
    EXPECT_EQ(ZorvikRemoteConfig::PlayfabIntConfig("n", 0), 12);
    EXPECT_EQ(ZorvikRemoteConfig::PlayfabIntConfig("word", 3), 3);
    EXPECT_EQ(ZorvikRemoteConfig::PlayfabStringConfig("word", ""), "true");
}

TEST_F(RemoteConfigTest, ASecondInitialisationChangesNothing) {
    engine::PlayerPrefs::SetString("CONFIG_CACHED", R"({"a":"1"})");
    StartAndFetch();
    // Replaces the stored cache behind the running service. If the second initialisation read it
    // again, playfabConfig would hold b instead of a.
    engine::PlayerPrefs::SetString("CONFIG_CACHED", R"({"b":"2"})");
    ZorvikRemoteConfig::RemoteConfigFirebaseInit();
    EXPECT_EQ(ZorvikRemoteConfig::playfabConfig, (ZorvikRemoteConfig::Dictionary{{"a", "1"}}));
    EXPECT_TRUE(ZorvikRemoteConfig::InitSuccess);
}

TEST_F(RemoteConfigTest, ACorruptStoredCacheIsLoggedAndIgnored) {
    engine::PlayerPrefs::SetString("CONFIG_CACHED", "{not json");
    // Returning from here already shows that the bad cache does not stop the start, as the wait
    // inside fails if the fetch never ends.
    StartAndFetch();
    EXPECT_TRUE(ZorvikRemoteConfig::playfabConfig.empty());
    EXPECT_TRUE(log.Contains("parse error"));
}

TEST_F(RemoteConfigTest, AFetchWithinSixHoursOfTheLastIsAnsweredFromTheCache) {
    engine::Clock::SetNow(engine::DateTime(2026, 3, 7, 12, 0, 0));
    StartAndFetch();
    ASSERT_EQ(server->Requests("/api/remote_config"), 1);
    const auto fetchAgain = [&] {
        // Without clearing, a completion line from an earlier fetch could end the wait before the
        // new fetch has finished.
        log.lines.clear();
        ZorvikRemoteConfig::FetchData();
        FramesUntil([&] { return log.Contains("Fetch completed successfully!"); });
    };
    // The first fetch was at 12:00:00, so this is 17:59:59 and the cache answers. One second
    // later, at 18:00:00, the full six hours have passed and the server is asked again. The answer
    // from the cache therefore does not restart the six hours.
    engine::Clock::Advance(engine::TimeSpan::FromHours(6) - engine::TimeSpan::FromSeconds(1));
    fetchAgain();
    EXPECT_EQ(server->Requests("/api/remote_config"), 1);
    engine::Clock::Advance(engine::TimeSpan::FromSeconds(1));
    fetchAgain();
    EXPECT_EQ(server->Requests("/api/remote_config"), 2);
}

TEST_F(RemoteConfigTest, A429ThrottlesFetchesUntilItsRetryAfter) {
    engine::Clock::SetNow(engine::DateTime(2026, 3, 7, 12, 0, 0));
    server->SetFault("/api/remote_config", services::Fault::TooManyRequests);
    // Returns although the fetch fails, because the flag it waits for is set when the fetch ends,
    // whatever its result.
    StartAndFetch();
    const sdk::ConfigInfo& info = remote().remoteConfig().Info();
    EXPECT_EQ(info.lastFetchFailureReason, sdk::FetchFailureReason::Throttled);
    // The server says 60 seconds.
    EXPECT_EQ(info.throttledEndTime, engine::DateTime(2026, 3, 7, 12, 1, 0));
    EXPECT_TRUE(log.Contains("Fetch throttled until 03/07/2026 12:01:00"));

    // The server answers normally from here on, so an unchanged request count can come only from
    // the client holding back.
    server->SetFault("/api/remote_config", services::Fault::None);
    const auto fetchAgain = [&] {
        log.lines.clear();
        ZorvikRemoteConfig::FetchData();
        // Waits for either outcome, as the throttled fetch logs an error and the later one
        // completes.
        FramesUntil(
            [&] { return log.Contains("Fetch encountered an error.") || log.Contains("Fetch completed"); });
    };
    // At 12:00:59 the throttle still holds and the count stays at 1. At 12:01:00, the end time
    // itself, the request goes out. The refused fetch does not open a six-hour cache window
    // either, or this one would not reach the server.
    engine::Clock::Advance(59);
    fetchAgain();
    EXPECT_EQ(server->Requests("/api/remote_config"), 1);
    engine::Clock::Advance(1);
    fetchAgain();
    EXPECT_EQ(server->Requests("/api/remote_config"), 2);
    EXPECT_EQ(ZorvikRemoteConfig::GetFloatConfig("ratio", 1), 2.5f);
}

// Whatever goes wrong with the fetch, the game keeps the values it had, logs the failure once and its
// frames keep running meanwhile.
TEST_F(RemoteConfigTest, AFailedFetchKeepsTheValuesItHadLogsOnceAndHoldsNoFrame) {
    // Two cases rest on the fixture's limits: the huge answer is 64 KiB against a cap of 16 KiB,
    // and the slow one takes 4 seconds against a time-out of 2.
    const struct {
        const char* what;
        services::Fault fault;
        bool refused;
    } cases[] = {
        {"refused", services::Fault::None, true},
        {"status 500", services::Fault::ServerError, false},
        {"garbage", services::Fault::Garbage, false},
        {"past the cap", services::Fault::Huge, false},
        {"slower than the time-out", services::Fault::Slow, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case a fresh start of the game on the same installation.
        ZorvikRemoteConfig::InitSuccess = ZorvikRemoteConfig::isInit = false;
        // A new world has its own HttpClient and RemoteServices, so the limits and the address are
        // carried over from the fixture's world.
        engine::World restarted;
        restarted.Get<sdk::HttpClient>().SetSettings(world.Get<sdk::HttpClient>().settings());
        sdk::ServicesSettings settings = remote().settings();
        // Nothing listens on the closed port, so the connection itself fails. The other cases
        // reach the server and get its fault.
        if (c.refused)
            settings.address = "http://127.0.0.1:" + std::to_string(engine::testing::ClosedLoopbackPort());
        auto& services = restarted.Get<sdk::RemoteServices>();
        services.SetSettings(settings);
        // Written anew for each case, and before the folder is set, so that no case depends on
        // what the previous one left.
        KeepActivated(dataDir, {{"ratio", "0.5"}});
        services.SetDataFolder(dataDir);
        server->SetFault("/api/remote_config", c.fault);
        // The failure line is counted below, so lines from the previous case must not be included.
        log.lines.clear();

        GameService* service = restarted.CreateGameObject("GameService")->AddComponent<GameService>();
        int frames = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Ticks the restarted world directly. The deadline keeps a fetch that never ends from
        // hanging the test.
        while (!service->IsLoadRemoteConfigSucces && std::chrono::steady_clock::now() < deadline) {
            restarted.Tick(1.0 / 60);
            ++frames;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(service->IsLoadRemoteConfigSucces);
        EXPECT_EQ(ZorvikRemoteConfig::GetFloatConfig("ratio", 1), 0.5f);
        EXPECT_EQ(LogLinesWith("remote config:"), 1);
        EXPECT_TRUE(log.Contains("Fetch encountered an error."));
        EXPECT_TRUE(log.Contains("Fetch failed for unknown reason"));
        // The request stays open for about 2 seconds while each frame sleeps about a millisecond,
        // so far more than 20 frames fit in unless one of them waits for the answer. The quicker
        // failures may end within a few frames and are not measured.
        if (c.fault == services::Fault::Slow) {
            EXPECT_GT(frames, 20) << "frames held up by the request";
        }
        // Kept for the next start as it was.
        sdk::RemoteConfigService next;
        // A new service has nothing in memory, so this reads what is on disk and shows that the
        // failed fetch did not overwrite the file.
        next.SetDataFolder(dataDir);
        EXPECT_EQ(next.values().at("ratio"), "0.5");
    }
}

}  // namespace
