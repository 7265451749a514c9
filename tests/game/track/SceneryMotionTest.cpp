// Scenery that moves: scrolled textures, swept material values, spinners and random animator values.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/data/SceneLoader.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/track/SceneryMotion.h"
#include "game/track/TrackTypes.h"
#include "support/ContentFolder.h"
#include "support/GameFixture.h"

namespace {

using engine::GameObject;
using engine::MeshRenderer;
using engine::Vector2;

class SceneryMotionTest : public game::testing::GameTest {
protected:
    SceneryMotionTest() : GameTest(content.path()) {
        engine::RegisterRenderComponents();
        engine::RegisterEngineComponents();
        RegisterTrackTypes();
    }

    // A prop in view of the default camera; its components are added while it sleeps, as a scene's are.
    MeshRenderer* Prop(const char* name) {
        GameObject* o = world.CreateGameObject(name);
        o->transform()->SetPosition({0, 0, 10});
        o->SetActive(false);
        return o->AddComponent<MeshRenderer>();
    }

    const engine::RenderInstance& Drawn() {
        engine::RenderScene::Gather(world, 1, frame);
        return frame.batches.at(0).instances.at(0);
    }

    static inline engine::testing::ContentFolder content;
    engine::RenderFrame frame;
};

TEST_F(SceneryMotionTest, AScrolledTextureMovesFromTheMaterialsOffsetBySpeedTimesTime) {
    MeshRenderer* water = Prop("Water");
    water->material.texture = "Checker";
    water->material.textureScale = {2, 8};
    water->material.textureOffset = {0.25f, 0};
    auto* scroll = water->gameObject()->AddComponent<AutoScrollUV>();
    scroll->scrollSpeed = {0, -0.5f};
    water->gameObject()->SetActive(true);
    Frames(1);  // starts, then moves by the first frame
    Frames(59);
    const engine::RenderInstance& drawn = Drawn();
    EXPECT_NEAR(drawn.uvOffset.x, 0.25f, 1e-5f);
    EXPECT_NEAR(drawn.uvOffset.y, -0.5f, 1e-3f) << "a second at half a unit a second";
    EXPECT_EQ(drawn.uvScale, Vector2(2, 8));

    engine::Time::SetTimeScale(0);
    Frames(10);
    EXPECT_NEAR(Drawn().uvOffset.y, -0.5f, 1e-3f) << "it stands still with the game";
}

TEST_F(SceneryMotionTest, PropertiesTheMaterialLacksAreLoggedAndLeftAlone) {
    struct Case {
        int slot;
        const char* property;
        const char* error;
    };
    for (const Case& c :
         {Case{0, "_BumpMap", "AutoScrollUV on 'Belt': the material has no texture '_BumpMap'"},
          {1, "_MainTex", "AutoScrollUV on 'Belt': no material at slot 1"}}) {
        MeshRenderer* belt = Prop("Belt");
        auto* scroll = belt->gameObject()->AddComponent<AutoScrollUV>();
        scroll->targetMaterialSlot = c.slot;
        scroll->propertyName = c.property;
        scroll->scrollSpeed = {1, 1};
        belt->gameObject()->SetActive(true);
        Frames(5);
        EXPECT_TRUE(log.Contains(c.error)) << c.error;
        EXPECT_EQ(belt->material.textureOffset, Vector2());
        engine::Destroy(belt->gameObject());
    }
    // The sweep's default property is a texture, not a float.
    MeshRenderer* lamp = Prop("Lamp");
    lamp->gameObject()->AddComponent<MaterialValueModifier>()->valueMax = 5;
    lamp->gameObject()->SetActive(true);
    Frames(5);
    EXPECT_TRUE(log.Contains("MaterialValueModifier on 'Lamp': the material has no float '_MainTex'"));
    EXPECT_EQ(lamp->material.emissionStrength, 1);
    engine::GameObject* bare = world.CreateGameObject("Bare");
    bare->AddComponent<MaterialValueModifier>();
    Frames(1);
    EXPECT_TRUE(log.Contains("MaterialValueModifier on 'Bare': no MeshRenderer"));
}

TEST_F(SceneryMotionTest, ASweptValueTurnsAtItsBoundsAStepAFrame) {
    MeshRenderer* lamp = Prop("Lamp");
    lamp->material.emissive = engine::Color(0.5f, 0.2f, 0, 1);
    lamp->material.emissionStrength = 0.95f;
    auto* sweep = lamp->gameObject()->AddComponent<MaterialValueModifier>();
    sweep->propertyName = "_EmissionStrength";
    sweep->valueMin = 0;
    sweep->valueMax = 1;
    lamp->gameObject()->SetActive(true);
    Frames(1);
    EXPECT_FLOAT_EQ(lamp->material.emissionStrength, 1);
    EXPECT_FLOAT_EQ(sweep->speed, -0.1f);
    Frames(1, 0.25);  // a long frame steps as far as a short one
    EXPECT_FLOAT_EQ(lamp->material.emissionStrength, 0.9f);
    EXPECT_NEAR(Drawn().emissive.r, 0.45f, 1e-5f) << "the glow is drawn at that strength";
    int frames = 0;
    while (sweep->speed < 0 && frames < 12) {
        Frames(1);
        ++frames;
    }
    EXPECT_EQ(lamp->material.emissionStrength, 0) << "held at the lower bound as it turns";
    EXPECT_FLOAT_EQ(sweep->speed, 0.1f);
    EXPECT_GE(frames, 9);
    Frames(1);
    EXPECT_FLOAT_EQ(lamp->material.emissionStrength, 0.1f);
}

TEST_F(SceneryMotionTest, ASpinnerTurnsFromWhereItWasEnabledPastAQuarterTurn) {
    GameObject* fan = world.CreateGameObject("Fan");
    fan->transform()->SetEulerAngles({0, 30, 0});
    fan->SetActive(false);
    fan->AddComponent<Spinner>();
    fan->SetActive(true);
    Frames(30);  // half a second at 120 degrees a second
    EXPECT_NEAR(fan->transform()->eulerAngles().y, 90, 0.05f);

    const engine::LoadResult loaded = engine::SceneLoader::LoadText(
        R"({"objects": [{"name": "Wheel", "components": [
            {"type": "Spinner", "fields": {"rotationSpeed": [90, 0, 0]}}]}]})",
        "Wheel.json", world.resources());
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    GameObject* wheel = world.Instantiate(*loaded.tree.roots().at(0));
    Frames(120);  // 180 degrees about x: read back as Euler angles the turn would stall at 90
    const engine::Vector3 up = wheel->transform()->rotation() * engine::Vector3::up();
    EXPECT_NEAR(up.y, -1, 1e-3f) << "upside down after half a turn";
}

class AutoRandomValueTest : public SceneryMotionTest {
protected:
    // A prop whose "Idle" state (2 s) draws "Pose" from 1 to 3 at half its length and pulls "Next",
    // unless "Pose" is at the stop value 9.
    static void WriteController() {
        content.Write("animation/Prop.json", R"({"parameters": [
            {"name": "Pose", "kind": "int"}, {"name": "Next", "kind": "trigger"}],
          "layers": [{"name": "Base", "states": [
            {"name": "Idle", "clip": {"length": 2}, "behaviours": [{"type": "AutoRandomValue", "fields": {
              "valueParameter": "Pose", "minValue": 1, "maxValue": 3, "stopValue": 9,
              "transitionParameter": "Next", "percentCompleteBeforeCallTrigger": 0.5}}]}]}]})");
    }

    engine::Animator* Animated() {
        WriteController();
        auto* animator = world.CreateGameObject("Prop")->AddComponent<engine::Animator>();
        animator->SetController("Prop");
        return animator;
    }
};

TEST_F(AutoRandomValueTest, DrawsFromTheWholeRangeAtTheShareOfTheStateInRealTime) {
    std::set<int> drawn;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        engine::Animator* animator = Animated();
        ASSERT_NE(animator->controller(), nullptr);
        engine::Time::SetTimeScale(0);  // the wait counts real time
        Frames(58);
        EXPECT_EQ(animator->GetInteger("Pose"), 0) << "not before a second";
        Frames(4);
        const int pose = animator->GetInteger("Pose");
        EXPECT_GE(pose, 1);
        EXPECT_LE(pose, 3);
        EXPECT_TRUE(animator->GetBool("Next")) << "the trigger follows the draw";
        drawn.insert(pose);
        engine::Destroy(animator->gameObject());
        engine::Time::SetTimeScale(1);
        Frames(1);
    }
    EXPECT_EQ(drawn, (std::set<int>{1, 2, 3}));
}

TEST_F(AutoRandomValueTest, NothingIsDrawnAtTheStopValueOrAfterTheMachineWasLeft) {
    engine::Animator* stopped = Animated();
    stopped->SetInteger("Pose", 9);
    engine::Animator* left = Animated();
    Frames(2);  // both states entered
    left->SetEnabled(false);
    Frames(70);
    EXPECT_EQ(stopped->GetInteger("Pose"), 9);
    EXPECT_FALSE(stopped->GetBool("Next"));
    EXPECT_EQ(left->GetInteger("Pose"), 0);
    EXPECT_FALSE(left->GetBool("Next"));

    engine::Animator* gone = Animated();
    Frames(2);
    engine::Destroy(gone->gameObject());
    Frames(70);  // the pending draw finds its animator gone
    EXPECT_TRUE(log.lines.empty() || !log.Contains("AutoRandomValue"));
}

// The state enters itself on the trigger the draw pulls (and on "Again", pulled by the test), so its
// draw's call is made on every entry: each entry draws once, a call still waiting at an entry draws
// too, and the kept call goes with its animator.
TEST_F(AutoRandomValueTest, EveryEntryDrawsOnceAndTheKeptCallGoesWithItsAnimator) {
    content.Write("animation/Loop.json", R"({"parameters": [{"name": "Pose", "kind": "int"},
        {"name": "Next", "kind": "trigger"}, {"name": "Again", "kind": "trigger"}],
      "layers": [{"name": "Base", "states": [
        {"name": "Idle", "clip": {"length": 2}, "behaviours": [{"type": "AutoRandomValue", "fields": {
          "valueParameter": "Pose", "minValue": 1, "maxValue": 3, "stopValue": 9,
          "transitionParameter": "Next", "percentCompleteBeforeCallTrigger": 0.5}}]}],
        "transitions": [{"from": "Idle", "to": "Idle", "conditions": [{"parameter": "Next"}]},
                        {"from": "Idle", "to": "Idle", "conditions": [{"parameter": "Again"}]}]}]})");
    auto* animator = world.CreateGameObject("Prop")->AddComponent<engine::Animator>();
    animator->SetController("Loop");
    ASSERT_NE(animator->controller(), nullptr);
    // Frames until the next draw, which is then undone.
    const auto framesToDraw = [&] {
        for (int n = 1; n <= 200; ++n) {
            Frames(1);
            if (animator->GetInteger("Pose") != 0) {
                animator->SetInteger("Pose", 0);
                return n;
            }
        }
        return 0;
    };
    Frames(1);  // entered
    for (int entry = 0; entry < 4; ++entry) {
        const int frames = framesToDraw();
        EXPECT_GE(frames, 57) << "entry " << entry;
        EXPECT_LE(frames, 62) << "entry " << entry;
        Frames(1);  // entered again
        EXPECT_EQ(engine::Tweens::ActiveCount(), 1) << "entry " << entry;
    }
    // Entered again half way to the draw: that call still draws, and the new entry's half a second later.
    Frames(30);
    animator->SetTrigger("Again");
    const int first = framesToDraw();
    EXPECT_GE(first, 26);
    EXPECT_LE(first, 34);
    const int second = framesToDraw();
    EXPECT_GE(second, 26);
    EXPECT_LE(second, 34);

    engine::Destroy(animator->gameObject());
    Frames(200);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

}  // namespace
