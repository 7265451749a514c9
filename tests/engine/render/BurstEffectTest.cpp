// A mesh effect plays once each time its object is switched on, then switches it off at its own size.
#include <gtest/gtest.h>

#include "engine/render/BurstEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

class BurstEffectTest : public testing::WorldTest {};

TEST_F(BurstEffectTest, SwellsShrinksAndSwitchesItselfOffReadyToPlayAgain) {
    GameObject* sparkle = world.CreateGameObject("Sparkle");
    sparkle->transform()->SetLocalScale({2, 2, 2});
    auto* burst = sparkle->AddComponent<BurstEffect>();
    burst->duration = 0.5f;
    burst->growth = 1.5f;
    sparkle->SetActive(false);

    for (int round = 0; round < 2; ++round) {
        sparkle->SetActive(true);
        Frames(9, 0.0167);  // about the peak at 0.15 s
        EXPECT_NEAR(sparkle->transform()->localScale().x, 3, 0.1f) << "round " << round;
        Frames(15, 0.0167);  // 0.4 s: on the way down
        EXPECT_LT(sparkle->transform()->localScale().x, 1.5f);
        EXPECT_TRUE(sparkle->activeSelf());
        Frames(8, 0.0167);
        EXPECT_FALSE(sparkle->activeSelf()) << "round " << round;
        EXPECT_EQ(sparkle->transform()->localScale(), Vector3(2, 2, 2));
    }

    // Paused game time holds it where it is.
    sparkle->SetActive(true);
    Frames(3, 0);
    EXPECT_TRUE(sparkle->activeSelf());
    EXPECT_EQ(sparkle->transform()->localScale(), Vector3(2, 2, 2));
}

}  // namespace
}  // namespace engine
