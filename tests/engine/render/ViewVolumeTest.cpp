// Where a camera's horizon lies on screen, for drawing the sky only above it.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/render/Camera.h"
#include "engine/render/ViewVolume.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

class ViewVolumeTest : public testing::WorldTest {
protected:
    float HorizonFor(Vector3 euler, float aspect = 0.5625f) {
        GameObject* eye = world.CreateGameObject("Eye");
        eye->transform()->SetPosition({0, 3, -6});
        eye->transform()->SetEulerAngles(euler);
        return ViewVolume(Camera::WorldToCamera(*eye->transform()), Camera::Projection(60, 0.3f, 400, aspect))
            .HorizonHeight();
    }
};

TEST_F(ViewVolumeTest, TheHorizonSitsWhereTheCamerasPitchAndRollPutIt) {
    const float tan30 = std::tan(std::numbers::pi_v<float> / 6);
    EXPECT_NEAR(HorizonFor({0, 0, 0}), 0, 1e-5f);
    // Looking 15 degrees down lifts the horizon by tan 15 over tan 30 of the half height.
    EXPECT_NEAR(HorizonFor({15, 0, 0}), std::tan(std::numbers::pi_v<float> / 12) / tan30, 1e-4f);
    EXPECT_NEAR(HorizonFor({-15, 0, 0}), -std::tan(std::numbers::pi_v<float> / 12) / tan30, 1e-4f);
    // Turning about the vertical changes nothing.
    EXPECT_NEAR(HorizonFor({15, 70, 0}), HorizonFor({15, 0, 0}), 1e-4f);
    // Looking steeply down puts it above the screen; a roll tilts it, so one side edge meets it lower.
    EXPECT_GT(HorizonFor({50, 0, 0}), 1);
    const float rolled = HorizonFor({0, 0, 10}, 1);
    EXPECT_NEAR(rolled, -std::tan(std::numbers::pi_v<float> / 18), 1e-4f);
    EXPECT_EQ(HorizonFor({0, 0, 180}), -std::numeric_limits<float>::infinity());
}

}  // namespace
}  // namespace engine
