// The static Time facade reads the current world's clocks: a world made later is current until it ends,
// then the one before it is read again.
#include <gtest/gtest.h>

#include "support/WorldFixture.h"

namespace engine {
namespace {

using testing::WorldTest;

class TimeTest : public WorldTest {};

TEST_F(TimeTest, FollowsTheCurrentWorldAndBackWhenItEnds) {
    Frames(3, 0.25);
    {
        World inner;
        EXPECT_EQ(Time::frameCount(), 0);
        inner.Tick(0.125);
        EXPECT_FLOAT_EQ(Time::time(), 0.125f);
        EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
        Time::SetTimeScale(-2);
        EXPECT_EQ(inner.time().timeScale, 0.0f) << "a negative scale is taken as 0";
        EXPECT_EQ(world.time().timeScale, 1.0f) << "only the current world's clocks change";
    }
    EXPECT_EQ(Time::frameCount(), 3);
    EXPECT_FLOAT_EQ(Time::time(), 0.75f);
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.75f);
    Time::SetTimeScale(0.5f);
    Frames(1, 0.25);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.125f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.25f);
}

}  // namespace
}  // namespace engine
