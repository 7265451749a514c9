#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/services/Analytics.h"
#include "support/GameFixture.h"

namespace {

class AnalyticsTest : public game::testing::GameTest {};

TEST_F(AnalyticsTest, LevelEventsCarryTheLevelInAtLeastThreeDigits) {
    Analytics::LogEndGameWin(7);
    Analytics::LogEndGameLose(1234);
    Analytics::LogTapToPlay();
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(log.lines[0].text, "Analytics: no analytics service; event level_win_007 dropped");
    EXPECT_EQ(log.lines[1].text, "Analytics: no analytics service; event level_lose_1234 dropped");
    EXPECT_EQ(log.lines[2].text, "Analytics: no analytics service; event tap_to_play dropped");
    EXPECT_EQ(log.lines[0].level, engine::LogLevel::Debug);
}

TEST_F(AnalyticsTest, TheObserverSeesEveryEventWithItsParametersUntilSwitchedOff) {
    std::vector<std::string> seen;
    Analytics::SetObserver([&](const std::string& name, const nlohmann::json& params) {
        seen.push_back(name + " " + params.dump());
    });
    Analytics::LogEventWatchVideo("video_reward_revive");
    Analytics::LogEventByName("Monetize_no_reward");
    Analytics::LogEndGameWin(12);
    Analytics::SetObserver(nullptr);
    Analytics::LogTapToPlay();
    EXPECT_EQ(seen, (std::vector<std::string>{R"(event_watch_video {"watch_video":"video_reward_revive"})",
                                              "Monetize_no_reward {}", "level_win_012 {}"}));
}

}  // namespace
