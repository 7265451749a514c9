// The self-driven follow rigs a level scene may put on its camera: the intro that swoops in while looking
// at the runner, the distance kept afterwards with its height limits, Cameramove's tilt back to a flat
// view, and what each does when its scene lacks what it needs.
#include <gtest/gtest.h>

#include "engine/EngineComponents.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "game/runner/Camerafollow.h"
#include "game/runner/Cameramove.h"
#include "game/runner/Playermove.h"
#include "game/runner/RunnerTypes.h"
#include "game/shop/ShopRegistration.h"
#include "support/GameFixture.h"
#include "tests/game/runner/CameraTestSupport.h"

namespace game::testing {
namespace {

using engine::Vector3;

class CameraRigTest : public GameTest {
protected:
    static constexpr double kFrame = 1.0 / 64.0;

    CameraRigTest() {
        engine::RegisterEngineComponents();
        RegisterRunnerTypes();
        RegisterShopTypes();
    }

    engine::Transform& MakeRunner(const Vector3& at) {
        engine::GameObject* runner = world.CreateGameObject("Runner");
        runner->SetTag("Player");
        runner->transform()->SetPosition(at);
        return *runner->transform();
    }
    template <class Rig>
    Rig& MakeCamera(const Vector3& at, bool withBody = true) {
        engine::GameObject* camera = world.CreateGameObject("Camera");
        camera->transform()->SetPosition(at);
        if (withBody) camera->AddComponent<engine::Rigidbody>()->useGravity = false;
        return *camera->AddComponent<Rig>();
    }
    void Frames(int count) { GameTest::Frames(count, kFrame); }

    static float Pitch(const engine::Transform& t) { return engine::Mathf::DeltaAngle(0, t.eulerAngles().x); }
    // The camera looks at the point 1 above the runner.
    static ::testing::AssertionResult LooksAtRunner(const engine::Transform& camera,
                                                    const engine::Transform& runner) {
        const Vector3 toRunner = (runner.position() + Vector3::up() - camera.position()).normalized();
        return Near(camera.forward(), toRunner, 1e-3f);
    }
};

TEST_F(CameraRigTest, FollowSwoopsInForASecondThenKeepsItsDistanceOverTheMiddleLaneAtAHeightOf3To5) {
    engine::Transform& runner = MakeRunner({2.5f, 0, 10});
    Camerafollow& rig = MakeCamera<Camerafollow>({0, 4, 4});  // 4 up and 6 behind
    engine::Transform& camera = *rig.transform();

    Frames(1);
    EXPECT_TRUE(Near(camera.position(), Vector3(0, 4, 4) + Vector3(3, 3, 3), 1e-4f));
    EXPECT_TRUE(LooksAtRunner(camera, runner));
    Frames(31);
    EXPECT_TRUE(Near(camera.position(), Vector3::Lerp({3, 7, 7}, {0, 4, 4}, 31.0f / 64), 1e-4f));
    EXPECT_TRUE(LooksAtRunner(camera, runner));
    Frames(34);
    EXPECT_GT(rig.transition, 1.0f);
    EXPECT_TRUE(Near(camera.position(), {0, 4, 4}, 1e-4f));

    // After the intro it only moves, it does not turn.
    const engine::Quaternion turned = camera.rotation();
    struct Case {
        Vector3 runner, camera;
    };
    for (const Case& c : {Case{{-2.5f, 0, 30}, {0, 4, 24}}, Case{{2.5f, 0.5f, 31}, {0, 4.5f, 25}},
                          Case{{0, 3, 32}, {0, 5, 26}}, Case{{0, -3, 33}, {0, 3, 27}}}) {
        runner.SetPosition(c.runner);
        Frames(1);
        EXPECT_TRUE(Near(camera.position(), c.camera, 1e-4f)) << "runner at " << Text(c.runner);
        EXPECT_TRUE(Facing(camera.rotation(), turned.eulerAngles(), 1e-3f));
    }
}

TEST_F(CameraRigTest, MoveFollowsThePublishedRunnerPositionAndTiltsBackUntilNoSteeperThan10Degrees) {
    engine::Transform& runner = MakeRunner({0, 0, 10});
    Cameramove& rig = MakeCamera<Cameramove>({1, 6, 2});
    engine::Transform& camera = *rig.transform();

    Frames(1);  // over the middle lane, 5 up, offset by (2, 1, 1) as the intro starts
    EXPECT_TRUE(Near(camera.position(), Vector3(0, 5, 2) + Vector3(2, 1, 1), 1e-4f));
    EXPECT_TRUE(LooksAtRunner(camera, runner));
    Frames(44);  // the intro takes 2/3 s
    EXPECT_GT(rig.transition, 1.0f);
    EXPECT_GT(Pitch(camera), 20.0f);  // as the intro left it, looking down at the runner

    Playermove::gety = 1;
    Playermove::getz = 20;
    Frames(1);
    EXPECT_TRUE(Near(camera.position(), {0, 6, 10}, 1e-4f));

    const float startRate = rig.Vectorxoay;
    Frames(3 * 64);
    EXPECT_LE(Pitch(camera), 10.0f);
    EXPECT_GT(Pitch(camera), 8.0f);  // it stops once flat enough, not far past
    EXPECT_GT(rig.Vectorxoay, startRate);
    const float settled = Pitch(camera);
    Frames(64);
    EXPECT_NEAR(Pitch(camera), settled, 1e-3);

    // Looking up is not steep: no spin that would turn the camera over.
    camera.SetEulerAngles({-20, 0, 0});
    Frames(64);
    EXPECT_NEAR(Pitch(camera), -20, 1e-3);
    EXPECT_TRUE(Near(camera.GetComponent<engine::Rigidbody>()->angularVelocity, Vector3::zero(), 1e-6f));
}

TEST_F(CameraRigTest, WithoutARunnerEachRigLeavesTheCameraAndSaysWhy) {
    Camerafollow& follow = MakeCamera<Camerafollow>({0, 4, -6});
    Cameramove& move = MakeCamera<Cameramove>({1, 5, -9});
    Frames(10);
    EXPECT_TRUE(Near(follow.transform()->position(), {0, 4, -6}, 1e-6f));
    EXPECT_TRUE(Near(move.transform()->position(), {1, 5, -9}, 1e-6f));
    EXPECT_TRUE(log.Contains("no object is tagged \"Player\""));
}

TEST_F(CameraRigTest, ABadDurationOrAMissingBodyIsLoggedAndTheRigCarriesOn) {
    MakeRunner({0, 0, 10});
    for (float duration : {0.0f, -1.0f}) {
        Camerafollow& rig = MakeCamera<Camerafollow>({0, 4, 4});
        rig.animationDuration = duration;
        log.lines.clear();
        Frames(32);
        EXPECT_TRUE(log.Contains("is not positive; 3")) << duration;
        EXPECT_NEAR(rig.transition, 0.5, 1e-4) << duration;  // the default one-second intro
        world.Destroy(rig.gameObject());
    }

    Cameramove& bodiless = MakeCamera<Cameramove>({0, 6, 2}, false);
    Frames(64);
    EXPECT_TRUE(log.Contains("has no Rigidbody"));
    EXPECT_GT(bodiless.transition, 1.0f);
    EXPECT_TRUE(
        Near(bodiless.transform()->position(), {0, Playermove::gety + 5, Playermove::getz - 10}, 1e-4f));
}

}  // namespace
}  // namespace game::testing
