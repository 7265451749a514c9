// The main camera as the game states drive it through a level: the fly-in over the level in the lobby,
// the chase while the runner runs, changes lanes and jumps, and the swing to its front after the finish;
// and a camera left where it is when there is no level to place it by.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <tuple>
#include <utility>

#include "engine/input/InputSystem.h"
#include "engine/tween/Ease.h"
#include "game/runner/CameraController.h"
#include "game/track/finish.h"
#include "game/track/touch.h"
#include "tests/game/flow/FlowFixture.h"
#include "tests/game/runner/CameraTestSupport.h"

namespace game::testing {
namespace {

using engine::Vector3;

// A long floor and a runner that can move, lane by lane, and jump.
constexpr const char* kLevelWithRunner = R"({"objects": [
    {"name": "Level", "components": [{"type": "LevelManager", "fields": {
        "Player": "Runner", "mapCenter": [0, 0, 85], "mapSize": 170}}]},
    {"name": "Floor", "components": [{"type": "BoxCollider", "fields": {"center": [0, -0.5, 400], "size": [20, 1, 1000]}}]},
    {"name": "Runner", "tag": "Player", "components": [
        {"type": "CharacterController", "fields": {"height": 2, "radius": 0.5, "center": [0, 1, 0]}},
        {"type": "BoxCollider", "fields": {"isTrigger": true, "center": [0, 0.85, 0], "size": [1, 1.7, 1]}},
        {"type": "Playermove", "fields": {"speed": 10}}]}]})";

constexpr const char* kLevelWithoutRunner = R"({"objects": [
    {"name": "Level", "components": [{"type": "LevelManager", "fields": {"mapCenter": [1, 0, 50], "mapSize": 100}}]}]})";

class CameraControllerTest : public FlowTest {
protected:
    // Sums exactly, so that a one-second move ends in a known frame.
    static constexpr double kFrame = 1.0 / 64.0;

    explicit CameraControllerTest(const char* level = kLevelWithRunner) {
        content.Write("scenes/Level.json", level);
    }

    CameraController& rig() const { return *gm().mainCamera; }
    engine::Transform& camera() const { return *rig().transform(); }
    LevelManager& level() const { return *gm().currentLevelManager; }
    engine::Transform& runner() const { return *level().Player->transform(); }
    Vector3 Offset() const { return camera().position() - runner().position(); }

    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame)), kFrame); }
    // Frames until `done` holds, at most `seconds` of them; whether it came.
    bool Within(double seconds, const std::function<bool()>& done) {
        for (long i = std::lround(seconds / kFrame); i > 0 && !done(); --i)
            Frames(1, kFrame);
        return done();
    }
    // The lobby's fly-in over, play started.
    void StartPlaying() {
        StartGame();
        Seconds(1.1);
        gm().StartCurrentLevel();
    }
    void Key(engine::KeyCode key) {
        world.Get<engine::InputSystem>().KeyDown(key);
        world.Get<engine::InputSystem>().KeyUp(key);
        Frames(1, kFrame);
    }
    static Vector3 HighView(const LevelManager& level) {
        const float size = level.MapSize();
        return {level.MapCenter().x, 2 * size, -2 * size};
    }
};

struct LobbyCase {
    const char* name;
    const char* level;
    bool hasRunner;
};

class LobbyFlyIn : public CameraControllerTest, public ::testing::WithParamInterface<LobbyCase> {
protected:
    LobbyFlyIn() : CameraControllerTest(GetParam().level) {}
};

TEST_P(LobbyFlyIn, JumpsToTheHighViewThenFliesInBehindTheCentreInOneSecond) {
    StartGame();  // the lobby was entered in the last frame
    const Vector3 centre = GetParam().hasRunner ? runner().position() : level().MapCenter();
    EXPECT_TRUE(Near(camera().position(), HighView(level()), 1e-3f));
    EXPECT_TRUE(Facing(camera().rotation(), {45, 0, 0}));
    EXPECT_EQ(log.Contains("the camera flies to the level's centre"), !GetParam().hasRunner);

    const Vector3 target = centre + Vector3(0, 3, -7);
    Seconds(0.5);
    const float left = Vector3::Distance(camera().position(), target);
    EXPECT_GT(left, 1.0f);  // on its way, not there at once
    EXPECT_LT(left, Vector3::Distance(HighView(level()), target));
    Seconds(0.5);
    EXPECT_TRUE(Near(camera().position(), target, 1e-3f));
    EXPECT_TRUE(Facing(camera().rotation(), {15, 0, 0}));
}

INSTANTIATE_TEST_SUITE_P(Levels, LobbyFlyIn,
                         ::testing::Values(LobbyCase{"AroundTheRunner", kLevelWithRunner, true},
                                           LobbyCase{"AroundTheLevelsCentreWithoutARunner",
                                                     kLevelWithoutRunner, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(CameraControllerTest, ARetriedLevelFliesInFromTheHighViewThoughTheChaseWasStillMoving) {
    StartPlaying();
    Seconds(2);
    touch::reason = "wall";
    touch::flagtouch = 1;
    ASSERT_TRUE(Within(1, [&] { return State() == static_cast<int>(GameState::END_GAME); }));
    // Retry at once: the last chase move, made while the dead runner came to rest, is not over yet.
    const LevelManager* lost = &level();
    gm().LoadLevel();
    ASSERT_TRUE(Within(1, [&] { return gm().currentLevelManager && &level() != lost; }));
    ASSERT_EQ(State(), static_cast<int>(GameState::LOBBY));
    const Vector3 high = HighView(level());
    const Vector3 target = runner().position() + Vector3(0, 3, -7);
    EXPECT_TRUE(Near(camera().position(), high, 1e-3f));

    Frames(1, kFrame);
    const float eased = engine::Easing::Evaluate(engine::Ease::OutQuad, static_cast<float>(kFrame));
    EXPECT_TRUE(Near(camera().position(), Vector3::LerpUnclamped(high, target, eased), 1e-2f));
    Seconds(1);
    EXPECT_TRUE(Near(camera().position(), target, 1e-3f));
    EXPECT_TRUE(Facing(camera().rotation(), {15, 0, 0}));
}

TEST_F(CameraControllerTest, TheChaseTrailsTheRunnerAtAnEvenDistanceAndSettlesOnItsOffsetWhenItStands) {
    StartPlaying();
    Seconds(3);
    EXPECT_TRUE(Facing(camera().rotation(), {26, 0, 0}));
    const Vector3 trailing = Offset();
    EXPECT_NEAR(trailing.x, 0, 1e-3);
    EXPECT_NEAR(trailing.y, 8, 1e-2);
    // Behind the settling point, but by less than a second's run.
    EXPECT_LT(trailing.z, -8.5f);
    EXPECT_GT(trailing.z, -8 - level().Player->speed);
    Seconds(1);
    EXPECT_TRUE(Near(Offset(), trailing, 2e-2f));

    level().Player->speed = 0;
    Seconds(1.2);
    EXPECT_TRUE(Near(Offset(), {0, 8, -8}, 1e-3f));
    EXPECT_TRUE(Facing(camera().rotation(), {26, 0, 0}));
}

TEST_F(CameraControllerTest, TheChaseFollowsLaneChangesAndJumpsSmoothlyAndComesBackToItsHeight) {
    StartPlaying();
    Seconds(3);
    const float height = Offset().y;

    // Left lane, then across to the right one: the camera glides over without overshooting a lane.
    for (const auto& [key, presses, lane] : {std::tuple{engine::KeyCode::LeftArrow, 1, -2.5f},
                                             std::tuple{engine::KeyCode::RightArrow, 2, 2.5f}}) {
        const float from = camera().position().x;
        for (int i = 0; i < presses; ++i)
            Key(key);
        float lowest = from, highest = from;
        for (int i = 0; i < 3 * 64; ++i) {
            Frames(1, kFrame);
            lowest = std::min(lowest, camera().position().x);
            highest = std::max(highest, camera().position().x);
        }
        EXPECT_NEAR(runner().position().x, lane, 1e-3);
        EXPECT_NEAR(camera().position().x, lane, 2e-2) << "lane " << lane;
        EXPECT_GE(lowest, std::min(from, lane) - 1e-3f);
        EXPECT_LE(highest, std::max(from, lane) + 1e-3f);
    }

    // A jump lifts the camera by less than the runner rises; once landed it is back at its height.
    const float ground = runner().position().y, cameraStart = camera().position().y;
    Key(engine::KeyCode::UpArrow);
    float runnerPeak = 0, cameraPeak = 0;
    for (int i = 0; i < 64; ++i) {
        Frames(1, kFrame);
        runnerPeak = std::max(runnerPeak, runner().position().y - ground);
        cameraPeak = std::max(cameraPeak, camera().position().y - cameraStart);
    }
    EXPECT_GT(runnerPeak, 2.0f);
    EXPECT_GT(cameraPeak, 0.2f);
    EXPECT_LT(cameraPeak, runnerPeak);
    Seconds(2);
    EXPECT_NEAR(Offset().y, height, 2e-2);
}

// After the finish the camera went round into empty grass, looked down the empty road and ended with the
// runner under the win screen. It swings round the runner, keeping it in view, to its front to see it
// cheer, then steps back to its end placement and stays.
TEST_F(CameraControllerTest, AfterTheFinishTheCameraSwingsRoundToTheRunnersFrontKeepingItInViewAndStays) {
    StartPlaying();
    Seconds(2);
    finish::finishflag = 1;  // the finish line was crossed
    Frames(1, kFrame);       // the in-game state saw it and starts the swing
    ASSERT_EQ(finish::finishflag, 2);
    int arrived = 0;
    rig().SetupCameraend([&] { ++arrived; });  // joins the swing under way
    const double swing = CameraController::kCheer.moveSeconds + CameraController::kEnd.moveSeconds;
    float nearest = 1e9f;
    bool sawTheCheer = false;
    for (long i = std::lround((swing + 0.1) / kFrame); i > 0; --i) {
        Frames(1, kFrame);
        const Vector3 chest = runner().position() + Vector3(0, 1.1f, 0);
        const Vector3 s = OnScreen(camera().position(), camera().rotation(), chest);
        ASSERT_GT(s.z, 0) << "the runner is behind the camera";
        ASSERT_LE(std::abs(s.x), 1.0f) << "the runner left the screen at " << Text(Offset());
        ASSERT_LE(std::abs(s.y), 1.0f) << "the runner left the screen at " << Text(Offset());
        nearest = std::min(nearest, Vector3::Distance(camera().position(), chest));
        sawTheCheer = sawTheCheer || Near(Offset(), CameraController::kCheer.offset, 0.05f);
    }
    EXPECT_TRUE(sawTheCheer);
    EXPECT_GT(nearest, 3.0f) << "the camera went through the runner";
    EXPECT_TRUE(Near(Offset(), CameraController::kEnd.offset, 1e-3f));
    EXPECT_TRUE(Facing(camera().rotation(), CameraController::kEnd.angles));
    EXPECT_EQ(arrived, 1);

    EXPECT_EQ(State(), static_cast<int>(GameState::END_GAME));
    const Vector3 resting = camera().position();
    Seconds(1);
    EXPECT_TRUE(Near(camera().position(), resting, 1e-4f));
    rig().SetupCameraend([&] { ++arrived; });  // already there
    EXPECT_EQ(arrived, 2);
}

// Asks for the next level from inside a frame, before the tweens move, as the win screen's COLLECT does.
class AsksForTheNextLevel : public engine::Component {
public:
    std::function<void()> ask;
    void Update() override {
        if (ask) std::exchange(ask, {})();
    }
};

// A player who collects the win at once has the next level loading while the camera still swings: the
// swing goes on round the last centre it knew, and asks for no level while none is there (that asking
// logged an error for every quick collect).
TEST_F(CameraControllerTest, ASwingOutlivesItsLevelWithoutAnError) {
    StartPlaying();
    Seconds(2);
    finish::finishflag = 1;
    Frames(1, kFrame);
    ASSERT_EQ(finish::finishflag, 2);
    Seconds(0.2);  // the swing is under way
    log.lines.clear();
    world.CreateGameObject("Collect")->AddComponent<AsksForTheNextLevel>()->ask = [&] { gm().LoadLevel(); };
    Frames(1, kFrame);
    ASSERT_TRUE(gm().isLevelLoading);
    ASSERT_TRUE(Within(1, [&] { return !gm().isLevelLoading; }));
    EXPECT_FALSE(log.Contains("does not have a LevelManager"));
}

TEST_F(CameraControllerTest, WithoutALevelTheCameraStaysWhereItIsAndTheReasonIsLogged) {
    content.Write("scenes/Level.json", R"({"objects": []})");  // a level scene that never reports
    StartGame();
    Frames(2, kFrame);
    ASSERT_FALSE(gm().currentLevelManager);
    const Vector3 position = camera().position();
    const engine::Quaternion rotation = camera().rotation();

    for (auto placement : {&CameraController::SetupCamera, &CameraController::SetupCamera1,
                           &CameraController::SetupCameraend}) {
        log.lines.clear();
        (rig().*placement)({});
        Frames(3, kFrame);
        EXPECT_TRUE(log.Contains("does not have a LevelManager"));
        EXPECT_TRUE(Near(camera().position(), position, 1e-6f));
        EXPECT_TRUE(Facing(camera().rotation(), rotation.eulerAngles(), 1e-3f));
    }
}

// A world with a camera rig and nothing else.
class CameraControllerAlone : public GameTest {};

TEST_F(CameraControllerAlone, WithoutAGameManagerTheCameraStaysWhereItIsAndTheReasonIsLogged) {
    CameraController* rig = world.CreateGameObject("Camera")->AddComponent<CameraController>();
    rig->transform()->SetPosition({1, 2, 3});
    rig->SetupCamera();
    rig->SetupCamera1();
    world.Tick(0.1);
    EXPECT_TRUE(log.Contains("there is no GameManager"));
    EXPECT_TRUE(Near(rig->transform()->position(), {1, 2, 3}, 1e-6f));
}

TEST_F(CameraControllerTest, DoneRunsOnceTheCameraHasArrived) {
    StartPlaying();
    level().Player->speed = 0;
    Seconds(0.2);
    int arrived = 0;
    rig().SetupCamera1([&] { ++arrived; });  // joins the move under way
    Seconds(0.5);
    EXPECT_EQ(arrived, 0);
    Seconds(1);
    EXPECT_EQ(arrived, 1);
    rig().SetupCamera1([&] { ++arrived; });  // already there
    EXPECT_EQ(arrived, 2);
}

// The chase view through a portrait 540x960 screen with a vertical field of view of 60 deg: the runner in
// every lane is whole on screen, and the track 40 units ahead is still in view with its lanes well apart.
TEST(CameraChaseFraming, ShowsTheThreeLanesAndTheTrackAhead) {
    constexpr float kTanHalfHeight = 0.57735f;  // tan 30 deg
    constexpr float kTanHalfWidth = kTanHalfHeight * 540.0f / 960.0f;
    const Vector3 eye = CameraController::kChase.offset;  // the runner stands at the origin
    const engine::Quaternion toCamera =
        engine::Quaternion::Inverse(engine::Quaternion::Euler(CameraController::kChase.angles));
    // Screen position in [-1, 1] on both axes when in view.
    const auto screen = [&](const Vector3& p) {
        const Vector3 local = toCamera * (p - eye);
        return Vector3(local.x / (local.z * kTanHalfWidth), local.y / (local.z * kTanHalfHeight), local.z);
    };
    for (float lane : {-2.5f, 0.0f, 2.5f}) {
        for (const Vector3& corner : {Vector3(lane - 0.5f, 0, 0), Vector3(lane + 0.5f, 1.8f, 0)}) {
            const Vector3 s = screen(corner);
            EXPECT_LE(std::abs(s.x), 1.0f) << "lane " << lane;
            EXPECT_LE(std::abs(s.y), 1.0f) << "lane " << lane;
        }
    }
    const Vector3 ahead = screen({0, 0, 40});
    EXPECT_GT(ahead.z, 0.0f);
    EXPECT_LT(ahead.y, 1.0f);
    const float laneGapPixels = (screen({2.5f, 0, 40}).x - ahead.x) * 540.0f / 2;
    EXPECT_GT(laneGapPixels, 30.0f);
}

}  // namespace
}  // namespace game::testing
