/*
 * Checks time texts, the new-day test, vector helpers and the build's package name against worked
 * values. The plain tests only compare results, while those that need a set clock, the log or a
 * content folder run on the game fixture. The package name is cached across calls, so the tests
 * that change its source call ConfigGame::Reset() before reading it again.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Clock.h"
#include "game/core/ConfigGame.h"
#include "game/core/Helper.h"
#include "game/core/VectorUlti.h"
#include "support/ContentFolder.h"
#include "support/GameFixture.h"

namespace {

using engine::Vector2;
using engine::Vector3;

TEST(Helper, TimeTexts) {
    struct Case {
        int a, b;
        bool special;
        const char* time;
        const char* ignoreSecond;
    };
    // Nothing is carried over: 125 and 30 stay "125:30". With the flag set, the same pair reads as
    // minutes and seconds in one text and as hours and minutes in the other.
    for (const Case& c : {Case{5, 7, false, "05:07", "05:07"}, Case{5, 7, true, "05M 07S", "05H 07M"},
                          Case{125, 30, false, "125:30", "125:30"}, Case{0, 0, false, "00:00", "00:00"},
                          Case{10, 9, true, "10M 09S", "10H 09M"}, Case{3, 45, true, "03M 45S", "03H 45M"}}) {
        SCOPED_TRACE(c.time);
        EXPECT_EQ(Helper::FormatTime(c.a, c.b, c.special), c.time);
        EXPECT_EQ(Helper::FormatTimeIgnoreSecond(c.a, c.b, c.special), c.ignoreSecond);
    }
}

class CheckNewDayTest : public game::testing::GameTest {};

TEST_F(CheckNewDayTest, AWholeDayFromTheStampsMidnight) {
    engine::Clock::SetNow(engine::DateTime(2026, 3, 8, 0, 0, 5));
    // Only 65 seconds have passed, but the count runs from the stamp's own midnight, which makes
    // it a day and five seconds.
    EXPECT_TRUE(Helper::CheckNewDay("03/07/2026 23:59:00", false));   // just after midnight
    EXPECT_FALSE(Helper::CheckNewDay("03/08/2026 00:00:01", true));   // earlier today
    EXPECT_FALSE(Helper::CheckNewDay("03/09/2026 08:00:00", false));  // a stamp from tomorrow
    // One second short of a whole day since the stamp's midnight.
    engine::Clock::SetNow(engine::DateTime(2026, 3, 8, 23, 59, 59));
    EXPECT_FALSE(Helper::CheckNewDay("03/08/2026 00:00:00", false));
    // An empty stamp counts as a new day silently; an unreadable one does too, but is logged, so
    // the empty log is checked first.
    EXPECT_TRUE(Helper::CheckNewDay("", false));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(Helper::CheckNewDay("2026-03-08 10:00", false));
    EXPECT_TRUE(log.Contains("'2026-03-08 10:00' is not a time stamp"));
}

TEST(VectorUlti, AnglesOnTheHorizontalPlane) {
    const Vector3 north = VectorUlti::GetVectorFromAngle(90);
    EXPECT_NEAR(north.x, 0, 1e-6);
    EXPECT_EQ(north.y, 0);
    EXPECT_NEAR(north.z, 1, 1e-6);
    struct Case {
        Vector3 dir;
        float angle;
    };
    // Height is ignored, angles below the x axis come out as 180 to 360 rather than negative, and
    // a zero vector gives 0.
    for (const Case& c : {Case{{1, 0, 0}, 0}, Case{{0, 5, 2}, 90}, Case{{-1, 0, -1}, 225},
                          Case{{0, 0, -3}, 270}, Case{{0, 0, 0}, 0}}) {
        EXPECT_NEAR(VectorUlti::GetAngleFromVector(c.dir), c.angle, 1e-3) << c.dir.x << "," << c.dir.z;
    }
}

TEST(VectorUlti, CopiesWithComponentsReplaced) {
    const Vector3 v{1, 2, 3};
    // Empty braces keep a component, whereas an explicit 0 replaces it.
    const Vector3 a = VectorUlti::Set(v, {}, 5.0f);
    EXPECT_EQ(a, (Vector3{1, 5, 3}));
    EXPECT_EQ(VectorUlti::Set(v, 0.0f, {}, -1.0f), (Vector3{0, 2, -1}));
    EXPECT_EQ(VectorUlti::Set(Vector2{1, 2}, {}, 7.0f), (Vector2{1, 7}));
    EXPECT_EQ(VectorUlti::Move(v, {1, 1, 1}), (Vector3{2, 3, 4}));
    EXPECT_EQ(VectorUlti::ToVectorXZ(v), (Vector2{1, 3}));
}

class ConfigGameTest : public game::testing::GameTest {
protected:
    ConfigGameTest() : GameTest(content.path()) {}
    // Static, so that it exists before the base constructor asks for its path.
    static inline engine::testing::ContentFolder content;
};

TEST_F(ConfigGameTest, ThePackageNameIsASettingOfTheBuild) {
    content.Write("config/build.json", R"({"package_name": "com.example.runner"})");
    EXPECT_EQ(ConfigGame::package_name(), "com.example.runner");
    content.Write("config/build.json", R"({"package_name": "com.example.changed"})");
    EXPECT_EQ(ConfigGame::package_name(), "com.example.runner");  // read once
    EXPECT_TRUE(log.lines.empty());

    for (const char* bad : {R"({"package_name": 7})", "{not json", ""}) {
        SCOPED_TRACE(bad);
        // Without this the name cached above would hide the bad file.
        ConfigGame::Reset();
        log.lines.clear();
        content.Write("config/build.json", bad);
        EXPECT_EQ(ConfigGame::package_name(), ConfigGame::kDefaultPackageName);
        EXPECT_TRUE(log.Contains("config/build.json: no text \"package_name\""));
    }
}

TEST(ConfigGame, TheShippedContentNamesThePackage) {
    ConfigGame::Reset();
    engine::World world(RUNNER_SOURCE_DIR "/content");
    EXPECT_FALSE(ConfigGame::package_name().empty());
    ConfigGame::Reset();
}

}  // namespace
