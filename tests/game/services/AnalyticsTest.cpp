#include <gtest/gtest.h>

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

}  // namespace
