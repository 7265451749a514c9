/*
 * Sends analytics events through the static Analytics functions and reads back the lines that
 * arrive. Nothing is sent until the started GameService has set FirebaseInitialized, so most tests
 * begin with StartAndInitialise. Initialisation itself sends three user properties, which come
 * before the events in the raw lines but do not appear in EventNames. Events that go out once per
 * installation keep their flags in PlayerPrefs, and session and time stamps follow engine::Clock,
 * which the tests set and advance by hand.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "game/services/Analytics.h"
#include "game/services/ZorvikRemoteConfig.h"

namespace {

using game::testing::ServicesTest;
using Names = std::vector<std::string>;

class AnalyticsTest : public ServicesTest {
protected:
    // Runs frames until the dependency check has answered well and the user properties are sent;
    // an event logged after this call is no longer dropped.
    GameService& StartAndInitialise() {
        GameService& service = StartServices();
        FramesUntil([&] { return service.FirebaseInitialized; });
        return service;
    }
};

TEST_F(AnalyticsTest, EventsBeforeTheDependencyCheckAnswersAreDroppedNotQueued) {
    GameService& service = StartServices();
    Frames(1);
    // Proves that the check is still open after one frame; otherwise the two calls below would not
    // exercise the dropping.
    ASSERT_EQ(service.firebaseReady, VerifyFirebase::Verifying);
    Analytics::LogTapToPlay();
    Analytics::LogFirstLogJoystick();
    FramesUntil([&] { return service.FirebaseInitialized; });
    Analytics::LogEndGameWin(7);
    EXPECT_EQ(EventNames(), Names{"level_win_007"});
    // The once-only flag was not set by the dropped event: it goes out now.
    Analytics::LogFirstLogJoystick();
    EXPECT_EQ(EventNames(), (Names{"level_win_007", "first_use_joystik"}));
}

TEST_F(AnalyticsTest, AfterAFailedDependencyCheckNothingIsEverSent) {
    sdk::ServicesSettings settings = remote().settings();
    settings.dependenciesAvailable = false;
    remote().SetSettings(settings);
    GameService& service = StartServices();
    FramesUntil([&] { return service.firebaseReady == VerifyFirebase::Error; });
    // The extra frames give a late initialisation or a remote config request time to show up
    // before the test claims that there was none.
    Frames(30);
    Analytics::LogTapToPlay();
    Analytics::SetUserProperty("current_level", "3");
    EXPECT_FALSE(service.FirebaseInitialized);
    EXPECT_TRUE(AnalyticsLines().empty());
    EXPECT_EQ(server->Requests("/api/remote_config"), 0);
    // With nothing fetched, the caller's own default of 1000 comes back.
    EXPECT_EQ(ZorvikRemoteConfig::GetIntConfig(ZorvikRemoteConfig::kConfigShowRateGame, 1000), 1000);
    EXPECT_TRUE(log.Contains("firebase Ready  Error"));
}

TEST_F(AnalyticsTest, InitialisationSendsTheUserPropertiesInOrderWithTheSessionTimeOut) {
    // The fixed date makes last_login predictable: 3 February is day 31 + 3 = 34 of the year.
    engine::Clock::SetNow(engine::DateTime(2026, 2, 3, 9, 0, 0));
    StartAndInitialise();
    std::vector<std::string> properties;
    for (const nlohmann::json& line : AnalyticsLines())
        properties.push_back(line.value("user_property", "") + "=" + line.value("value", ""));
    EXPECT_EQ(properties,
              (std::vector<std::string>{"last_login=34", "app_version=20001", "current_level=1"}));
    EXPECT_EQ(remote().analytics().sessionTimeout(), engine::TimeSpan::FromMinutes(30));
}

TEST_F(AnalyticsTest, LinesCarryParametersAndANewSessionAfterTheTimeOut) {
    engine::Clock::SetNow(engine::DateTime(2026, 2, 3, 9, 0, 0));
    StartAndInitialise();
    Analytics::LogEventWatchVideo("video_reward_revive");
    // A gap of exactly 30 minutes still belongs to the running session. The next gap is one second
    // longer and opens a new one, at 09:00:00 + 30:00 + 30:01 = 10:00:01.
    engine::Clock::Advance(engine::TimeSpan::FromMinutes(30));
    Analytics::LogCollectCoinLevel1(40);
    engine::Clock::Advance(engine::TimeSpan::FromMinutes(30) + engine::TimeSpan::FromSeconds(1));
    Analytics::LogEndGameLose(1234);
    const std::vector<nlohmann::json> lines = AnalyticsLines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[3]["params"], nlohmann::json({{"watch_video", "video_reward_revive"}}));
    EXPECT_EQ(lines[4]["params"], nlohmann::json({{"coin", 40}}));
    EXPECT_EQ(lines[5]["event"], "level_lose_1234");
    EXPECT_EQ(lines[3]["session"], lines[4]["session"]);
    EXPECT_EQ(lines[5]["session"], lines[4]["session"].get<int>() + 1);
    EXPECT_EQ(lines[5]["time"], "02/03/2026 10:00:01");
}

TEST_F(AnalyticsTest, LevelEventsCarryTheLevelInAtLeastThreeDigits) {
    StartAndInitialise();
    Analytics::LogEndGameWin(7);
    // Three digits are a minimum: 7 is padded to 007, while 1234 is not cut.
    Analytics::LogEndGameWin(1234);
    Analytics::LogEndGameLose(12);
    EXPECT_EQ(EventNames(), (Names{"level_win_007", "level_win_1234", "level_lose_012"}));
}

TEST_F(AnalyticsTest, FirstUseOfTheJoystickIsSentOncePerInstallationAcrossRestarts) {
    StartAndInitialise();
    Analytics::LogFirstLogJoystick();
    Analytics::LogFirstLogJoystick();
    EXPECT_EQ(EventNames(), Names{"first_use_joystik"});
    // The next start of the game: the stored settings are read again from the same folder.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(dataDir);
    Analytics::LogFirstLogJoystick();
    EXPECT_EQ(EventNames(), Names{"first_use_joystik"});
    // The flag is stored under the event's own name; deleting it makes the game behave like a new
    // installation for this event.
    engine::PlayerPrefs::DeleteKey("first_use_joystik");
    Analytics::LogFirstLogJoystick();
    EXPECT_EQ(EventNames(), (Names{"first_use_joystik", "first_use_joystik"}));
}

TEST_F(AnalyticsTest, FirstTimeKeyAndRainbowEventsShareTheirFirstFlag) {
    StartAndInitialise();
    // Level 2 is dropped because no first event has gone out yet. The rainbow of level 3 then sets
    // the shared flag, which silences the first key of level 4 and opens the way for the second
    // key of level 5. Level 6 repeats that one and is dropped, but the second rainbow of level 7
    // still goes out, so the second events do not share a flag.
    Analytics::LogLevelCollectKeyTheSecond(2);  // needs the first
    Analytics::LogLevelCollectRainBowTheFirst(3);
    Analytics::LogLevelCollectKeyTheFirst(4);  // the rainbow took the first flag
    Analytics::LogLevelCollectKeyTheSecond(5);
    Analytics::LogLevelCollectKeyTheSecond(6);
    Analytics::LogLevelCollectRainBowTheSecond(7);
    EXPECT_EQ(EventNames(), (Names{"collect_rain_bow_first_lvl_3", "collect_key_second_lvl_5",
                                   "collect_rain_bow_second_lvl_7"}));
}

TEST_F(AnalyticsTest, TheObserverSeesEveryEventWithItsParametersUntilSwitchedOff) {
    std::vector<std::string> seen;
    // This test starts no services, so the observer is told of events even when they cannot be
    // sent.
    Analytics::SetObserver([&](const std::string& name, const nlohmann::json& params) {
        seen.push_back(name + " " + params.dump());
    });
    Analytics::LogEventWatchVideo("video_reward_revive");
    Analytics::LogEventByName("Monetize_no_reward");
    Analytics::LogEndGameWin(12);
    // The observer outlives the test unless it is removed, and its lambda refers to the local
    // list.
    Analytics::SetObserver(nullptr);
    Analytics::LogTapToPlay();
    EXPECT_EQ(seen, (std::vector<std::string>{R"(event_watch_video {"watch_video":"video_reward_revive"})",
                                              "Monetize_no_reward {}", "level_win_012 {}"}));
}

}  // namespace
