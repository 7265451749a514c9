// The win moment as the window shows it on a portrait phone screen: once the camera's swing after the
// finish is over, the celebrating runner is whole on screen and clear of everything the win screen and
// the top bar draw over the scene (full-screen backdrops aside, which only dim it).
#include <gtest/gtest.h>

#include <string>

#include "engine/input/InputSystem.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "game/runner/CameraController.h"
#include "game/runner/LevelManager.h"
#include "game/scenario/ScenarioFixture.h"
#include "tests/game/runner/CameraTestSupport.h"

namespace game::testing {
namespace {

using engine::KeyCode;
using engine::Rect;
using engine::Vector2;
using engine::Vector3;

constexpr int kWidth = 540, kHeight = 960;

bool Overlap(const Rect& a, const Rect& b) {
    return a.xMin() < b.xMax() && b.xMin() < a.xMax() && a.yMin() < b.yMax() && b.yMin() < a.yMax();
}

std::string Text(const Rect& r) {
    return "[" + std::to_string(r.xMin()) + ", " + std::to_string(r.yMin()) + "] to [" +
           std::to_string(r.xMax()) + ", " + std::to_string(r.yMax()) + "]";
}

TEST_F(ScenarioTest, AtTheEndOfTheWinTheRunnerIsWholeOnScreenAndClearOfTheWinScreen) {
    world.Get<engine::InputSystem>().SetScreenSize(kWidth, kHeight);
    OpenLobby();
    TapPlay();
    FollowRoute({{44, KeyCode::LeftArrow}, {90, KeyCode::RightArrow}});
    ASSERT_TRUE(InState(GameState::END_GAME)) << "the runner stopped at z " << Playermove::getz;
    // The win screen opens 1.5 s after the finish; the swing takes a little longer.
    const double swing = CameraController::kCheer.moveSeconds + CameraController::kEnd.moveSeconds;
    for (int i = 0; i < static_cast<int>((swing - 1.5 + 0.3) * 60); ++i)
        Frame();
    ASSERT_TRUE(GameManager::Instance()->uiController->uiWin->gameObject()->activeInHierarchy());

    // The runner's box on screen, in pixels from the bottom left, from the corners of all its shapes.
    const engine::Transform& eye = *GameManager::Instance()->mainCamera->transform();
    const Playermove* runner = GameManager::Instance()->CurrentLevelManager()->Player.get();
    ASSERT_NE(runner, nullptr);
    Vector2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    int shapes = 0;
    for (const engine::MeshRenderer* shape :
         runner->gameObject()->GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!shape->enabled()) continue;
        ++shapes;
        const engine::Matrix4x4 model = shape->transform()->localToWorldMatrix();
        const float halfHeight = shape->mesh == engine::PrimitiveType::Capsule ? 1.0f : 0.5f;
        for (int k = 0; k < 8; ++k) {
            const Vector3 corner{k & 1 ? 0.5f : -0.5f, k & 2 ? halfHeight : -halfHeight,
                                 k & 4 ? 0.5f : -0.5f};
            const Vector3 s = OnScreen(eye.position(), eye.rotation(), model.MultiplyPoint3x4(corner),
                                       static_cast<float>(kWidth) / kHeight);
            ASSERT_GT(s.z, 0) << "part of the runner is behind the camera";
            const Vector2 pixel{(s.x + 1) / 2 * kWidth, (s.y + 1) / 2 * kHeight};
            lo = Vector2::Min(lo, pixel);
            hi = Vector2::Max(hi, pixel);
        }
    }
    ASSERT_GT(shapes, 3) << "the runner has no look";
    const Rect body = Rect::MinMax(lo, hi);
    EXPECT_GE(body.xMin(), 0) << Text(body);
    EXPECT_GE(body.yMin(), 0) << Text(body);
    EXPECT_LE(body.xMax(), kWidth) << Text(body);
    EXPECT_LE(body.yMax(), kHeight) << Text(body);
    EXPECT_GT(body.height, 0.08f * kHeight) << "too small to see it cheer: " << Text(body);

    int covering = 0;
    for (const engine::UiDrawItem& item : world.Get<engine::UiSystem>().DrawList()) {
        const Rect r = item.screenRect();
        if (r.width >= kWidth && r.height >= kHeight) continue;  // a backdrop: dims, hides nothing
        if (r.width <= 0 || r.height <= 0) continue;
        ++covering;
        EXPECT_FALSE(Overlap(body, r)) << "'" << item.graphic->gameObject()->name() << "' at " << Text(r)
                                       << " covers the runner at " << Text(body);
    }
    EXPECT_GT(covering, 5) << "the win screen and the top bar draw nothing";
}

}  // namespace
}  // namespace game::testing
