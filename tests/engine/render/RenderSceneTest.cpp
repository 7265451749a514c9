// What the renderer reads of a world: batches, the view, the surroundings, the round shadows and the
// particles.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/data/SceneLoader.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/Collider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Transform.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

// Builds small worlds of meshes, cameras, lights, shadows and particle emitters, gathers them into
// a RenderFrame and checks the plain data a renderer would draw from, so no graphics device is
// needed. Mesh puts a renderer into the world and Gather reads the world into a new frame. Tests
// therefore change objects and gather again to see the effect. The storage test calls
// RenderScene::Gather itself, because it needs one frame to live through several passes. Shadows
// and particles also depend on time, so those tests run frames before they gather.
class RenderSceneTest : public testing::WorldTest {
protected:
    RenderSceneTest() { RegisterRenderComponents(); }

    // Returns the renderer so that a caller can set a colour, switch it off or reach its object in
    // the same statement. Without a texture the name stays empty, which is a batch key like any
    // other.
    MeshRenderer* Mesh(const char* name, PrimitiveType type, Vector3 at, std::string texture = {}) {
        GameObject* o = world.CreateGameObject(name);
        o->transform()->SetPosition(at);
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = type;
        r->material.texture = std::move(texture);
        return r;
    }

    // Starts from an empty frame each time, so nothing carries over between calls. The aspect is
    // width over height; 0.5625 is 9 / 16, an upright screen.
    RenderFrame Gather(float aspect = 0.5625f) {
        RenderFrame frame;
        RenderScene::Gather(world, aspect, frame);
        return frame;
    }
};

TEST_F(RenderSceneTest, BatchesByPrimitiveAndTextureWithOnlyWhatIsShown) {
    // Batches appear in the order their first member was made: plain cubes, spheres, checkered
    // cubes, cones. The indices used below rely on that.
    Mesh("A", PrimitiveType::Cube, {1, 0, 20})->material.color = Color::red();
    Mesh("Ball", PrimitiveType::Sphere, {0, 2, 0});
    Mesh("B", PrimitiveType::Cube, {2, 0, 20})->material.emissive = Color(0.5f, 0.4f, 0, 1);
    Mesh("Flag", PrimitiveType::Cube, {3, 0, 20}, "Checker");
    // Two ways of being hidden: here the whole object is inactive, while "Off" keeps its object
    // active and disables just the renderer.
    Mesh("Hidden", PrimitiveType::Cube, {4, 0, 20})->gameObject()->SetActive(false);
    Mesh("Off", PrimitiveType::Cube, {5, 0, 20})->SetEnabled(false);
    // A child moves with its parent.
    MeshRenderer* child = Mesh("Child", PrimitiveType::Cone, {0, 0, 0});
    GameObject* parent = world.CreateGameObject("Parent");
    parent->transform()->SetPosition({0, 0, 10});
    // Passing false keeps the child's local values instead of its place in the world. With the
    // local position set next, it ends up at (0, 1, 10).
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({0, 1, 0});

    const RenderFrame frame = Gather();
    // A and B share a batch, while Ball, Flag and Child have one each: four batches, five
    // instances.
    ASSERT_EQ(frame.batches.size(), 4u);
    EXPECT_EQ(frame.instanceCount(), 5);
    const RenderBatch& cubes = frame.batches[0];
    EXPECT_EQ(cubes.mesh, PrimitiveType::Cube);
    EXPECT_EQ(cubes.texture, "");
    ASSERT_EQ(cubes.instances.size(), 2u);
    // Colour and glow belong to the instance, so a red cube and a glowing one still share a batch.
    EXPECT_EQ(cubes.instances[0].color, Color::red());
    // The matrix's last column holds the position, so m(0, 3) is x; A stands at x = 1.
    EXPECT_FLOAT_EQ(cubes.instances[0].model.m(0, 3), 1);
    EXPECT_EQ(cubes.instances[1].emissive, Color(0.5f, 0.4f, 0, 1));
    EXPECT_EQ(frame.batches[1].mesh, PrimitiveType::Sphere);
    EXPECT_EQ(frame.batches[2].texture, "Checker");
    ASSERT_EQ(frame.batches[3].mesh, PrimitiveType::Cone);
    EXPECT_FLOAT_EQ(frame.batches[3].instances[0].model.m(1, 3), 1);
    EXPECT_FLOAT_EQ(frame.batches[3].instances[0].model.m(2, 3), 10);
}

TEST_F(RenderSceneTest, ASleepingTreeIsNotDrawnUntilItWakes) {
    MeshRenderer* parent = Mesh("Parent", PrimitiveType::Cube, {0, 0, 20});
    Mesh("Child", PrimitiveType::Sphere, {0, 0, 20})->transform()->SetParent(parent->transform());
    Mesh("Other", PrimitiveType::Cone, {1, 0, 20});
    // Sleep reaches the child as well, though only the parent was told, so just "Other" is left.
    parent->gameObject()->SetSleeping(true);
    EXPECT_EQ(Gather().instanceCount(), 1);
    parent->gameObject()->SetSleeping(false);
    EXPECT_EQ(Gather().instanceCount(), 3);
}

TEST_F(RenderSceneTest, OnlyWhatMayBeSeenIsDrawnAndSmallRoundThingsCoarsely) {
    // The default view: from (0, 3, -6) along +z, looking down a little; the default fog ends at 220.
    Mesh("Big far ball", PrimitiveType::Sphere, {0, 0, 90})->transform()->SetLocalScale(Vector3::one() * 20);
    // One unit ball is placed at three depths, near, further on and far, to get one of each level
    // of detail. The scaled ball shows that size on screen decides, not distance.
    Mesh("Far ball", PrimitiveType::Sphere, {0, 0, 80});
    Mesh("Ball further on", PrimitiveType::Sphere, {0, 0, 30});
    Mesh("Far crate", PrimitiveType::Cube, {0, 0, 80});
    Mesh("Near ball", PrimitiveType::Sphere, {0, 1, 4});
    Mesh("Behind", PrimitiveType::Cube, {0, 3, -20});
    Mesh("Aside", PrimitiveType::Cube, {60, 0, 10});
    // Straight ahead, but beyond the fog's end at 220, so it would be drawn entirely in the fog's
    // colour.
    Mesh("In the fog", PrimitiveType::Cube, {0, 0, 230});
    // Its centre is out of view, its far side is not.
    Mesh("Road", PrimitiveType::Plane, {0, 0, -40})->transform()->SetLocalScale({10, 1, 200});

    // Lists the detail of each instance of one shape and checks how many there are. It looks
    // through all batches, because instances of one shape with different detail lie in different
    // batches.
    const auto detailOf = [](const RenderFrame& f, PrimitiveType mesh, int count) {
        std::vector<MeshDetail> found;
        for (const RenderBatch& b : f.batches)
            if (b.mesh == mesh)
                for (size_t i = 0; i < b.instances.size(); ++i)
                    found.push_back(b.detail);
        EXPECT_EQ(static_cast<int>(found.size()), count) << EnumNames(mesh)[static_cast<size_t>(mesh)].second;
        return found;
    };
    RenderFrame frame = Gather();
    // Behind, Aside and In the fog. The other six of the nine objects are drawn.
    EXPECT_EQ(frame.culled, 3);
    // Front to back within a batch, whatever order the balls were made in.
    for (const RenderBatch& b : frame.batches)
        for (size_t i = 1; i < b.instances.size(); ++i)
            EXPECT_LE(b.instances[i - 1].model.m(2, 3), b.instances[i].model.m(2, 3));
    EXPECT_EQ(frame.instanceCount(), 6);
    // The radii on screen of the near ball, the one further on and the far one: about 41, 11 and 5 of the
    // 480 pixels of half the screen's height.
    const std::vector<MeshDetail> balls = detailOf(frame, PrimitiveType::Sphere, 4);
    // The near ball and the big far one. The latter is 20 times as large at about 9.6 times the
    // depth, so its radius on screen is about 85 pixels, twice that of the near ball.
    EXPECT_EQ(std::count(balls.begin(), balls.end(), MeshDetail::Full), 2);
    EXPECT_EQ(std::count(balls.begin(), balls.end(), MeshDetail::Low), 1);
    EXPECT_EQ(std::count(balls.begin(), balls.end(), MeshDetail::Tiny), 1);
    // The crate is as far away as the ball drawn as Tiny, yet keeps full detail: only round shapes
    // have something to simplify.
    EXPECT_EQ(detailOf(frame, PrimitiveType::Cube, 1), std::vector{MeshDetail::Full});
    detailOf(frame, PrimitiveType::Plane, 1);

    // Without fog one sees as far as the camera's far plane.
    world.CreateGameObject("Clear air")->AddComponent<RenderSettings>()->fog = false;
    frame = Gather();
    // The cube past the fog's end is drawn now; the ones behind and aside stay out of view.
    EXPECT_EQ(frame.culled, 2);
    detailOf(frame, PrimitiveType::Cube, 2);
}

TEST_F(RenderSceneTest, ASteadySceneReusesItsBatches) {
    Mesh("A", PrimitiveType::Cube, {});
    RenderFrame frame;
    RenderScene::Gather(world, 1, frame);
    // The address of the instances' buffer: if it is unchanged later, the vector was refilled
    // without a new allocation.
    const RenderInstance* storage = frame.batches[0].instances.data();
    // A batch that empties stays for reuse and is skipped by its emptiness.
    Mesh("Ball", PrimitiveType::Sphere, {})->gameObject()->SetActive(false);
    RenderScene::Gather(world, 1, frame);
    RenderScene::Gather(world, 1, frame);
    EXPECT_EQ(frame.batches[0].instances.data(), storage);
    // The inactive ball must not open a batch of its own.
    EXPECT_EQ(frame.batches.size(), 1u);
}

TEST_F(RenderSceneTest, TheViewComesFromTheMainCameraOrTheTaggedObject) {
    // The third row of the view matrix applied to a point, which gives its depth in camera space.
    const auto inFront = [](const RenderFrame& f, Vector3 point) {
        const Matrix4x4& v = f.view;
        return v.m(2, 0) * point.x + v.m(2, 1) * point.y + v.m(2, 2) * point.z + v.m(2, 3);
    };
    // An empty world still gives a usable frame from a default view; the flag tells the two apart.
    EXPECT_FALSE(Gather().hasCamera);

    GameObject* rig = world.CreateGameObject("Main Camera");
    // The tag alone makes this object the viewpoint, although it has no Camera component yet.
    rig->SetTag("MainCamera");
    rig->transform()->SetPosition({0, 3, -6});
    RenderFrame frame = Gather();
    EXPECT_TRUE(frame.hasCamera);
    EXPECT_EQ(frame.cameraPosition, Vector3(0, 3, -6));
    // OpenGL's camera looks down -z: a point 5 ahead is at z -5.
    EXPECT_NEAR(inFront(frame, {0, 3, -1}), -5, 1e-4f);

    // A Camera component takes over, the tagged one before others.
    GameObject* other = world.CreateGameObject("Other");
    // The only Camera in the world wins over the tagged object, which has none. Once the rig gets
    // its own Camera below, the tag decides between the two.
    other->AddComponent<Camera>()->fieldOfView = 30;
    other->transform()->SetPosition({0, 0, 100});
    EXPECT_EQ(Gather().cameraPosition, Vector3(0, 0, 100));
    Camera* main = rig->AddComponent<Camera>();
    main->backgroundColor = Color::black();
    EXPECT_EQ(Camera::main(), main);
    frame = Gather(2);
    EXPECT_EQ(frame.cameraPosition, Vector3(0, 3, -6));
    EXPECT_EQ(frame.clearColor, Color::black());
    // The projection scales y by m(1, 1) and x by m(0, 0). On a screen twice as wide as high, x
    // must be squeezed to half of y.
    EXPECT_NEAR(frame.projection.m(1, 1) / frame.projection.m(0, 0), 2, 1e-4f);

    // Settings out of range fall back to the defaults rather than a broken projection.
    main->nearClipPlane = 0;
    // A zero angle would make the projection divide by the tangent of zero, and a near plane at
    // zero would ruin the depth range.
    main->fieldOfView = 0;
    // Both matrices use the same aspect, so all sixteen values must match those of an untouched
    // Camera.
    const Matrix4x4 fallback = main->projectionMatrix(1), expected = Camera().projectionMatrix(1);
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(fallback.data[i], expected.data[i]) << i;
}

TEST_F(RenderSceneTest, SurroundingsFromTheSceneOrDefaults) {
    const RenderSettings defaults;
    // With no settings and no light in the world, the frame takes the values of a default
    // RenderSettings.
    RenderFrame frame = Gather();
    EXPECT_EQ(frame.ambient, defaults.ambientLight);
    EXPECT_TRUE(frame.fog);
    EXPECT_LT(frame.lightDirection.y, 0);  // the default sun shines down

    GameObject* env = world.CreateGameObject("Environment");
    auto* s = env->AddComponent<RenderSettings>();
    s->skyTopColor = Color::blue();
    s->fogStartDistance = 100;
    s->fogEndDistance = 50;  // backwards: no fog rather than a division by a negative range
    GameObject* sun = world.CreateGameObject("Sun");
    // A light shines along its object's forward axis, so turning +z by 90 degrees about x points
    // it at -y.
    sun->transform()->SetEulerAngles({90, 0, 0});  // straight down
    auto* light = sun->AddComponent<Light>();
    light->color = Color(1, 0.5f, 0.5f, 1);
    light->intensity = 2;
    frame = Gather();
    EXPECT_EQ(frame.skyTop, Color::blue());
    EXPECT_FALSE(frame.fog);
    EXPECT_NEAR(frame.lightDirection.y, -1, 1e-5f);
    // Intensity multiplies the colour without a limit at 1: red 1 * 2 gives 2, green 0.5 * 2 gives
    // 1.
    EXPECT_NEAR(frame.lightColor.r, 2, 1e-5f);
    EXPECT_NEAR(frame.lightColor.g, 1, 1e-5f);

    // What lies past the fog's end is the fog's colour, whatever the camera's background.
    GameObject* rig = world.CreateGameObject("Main Camera");
    rig->SetTag("MainCamera");
    rig->AddComponent<Camera>()->backgroundColor = Color::white();
    EXPECT_EQ(Gather().clearColor, Color::white()) << "no fog: the camera's background";
    // The end lies beyond the start at 100 again, which turns the fog back on, and with it the
    // fog's colour as the clear colour.
    s->fogEndDistance = 200;
    s->fogColor = Color(0.5f, 0.2f, 0.1f, 1);
    EXPECT_EQ(Gather().clearColor, s->fogColor);
}

TEST_F(RenderSceneTest, AShadowLiesOnTheGroundAndShrinksWithHeight) {
    GameObject* ground = world.CreateGameObject("Ground");
    ground->AddComponent<BoxCollider>()->size = {10, 1, 10};
    // The box is 1 high and centred at -0.5, so its top, where the shadow should lie, is at y = 0.
    ground->transform()->SetPosition({0, -0.5f, 0});
    GameObject* runner = world.CreateGameObject("Runner");
    runner->AddComponent<BlobShadow>()->radius = 0.6f;
    Frames(3);  // a physics step sees the ground where it is

    RenderFrame frame = Gather();
    ASSERT_EQ(frame.shadows.size(), 1u);
    EXPECT_NEAR(frame.shadows[0].position.y, 0, 1e-4f);
    // The runner stands at the origin, at no height above the ground, so the shadow has its full
    // radius.
    EXPECT_NEAR(frame.shadows[0].radius, 0.6f, 1e-4f);

    // At 3 above the ground the shadow stays on the ground but gets smaller and fainter.
    runner->transform()->SetPosition({0, 3, 0});
    frame = Gather();
    ASSERT_EQ(frame.shadows.size(), 1u);
    EXPECT_NEAR(frame.shadows[0].position.y, 0, 1e-4f);
    EXPECT_LT(frame.shadows[0].radius, 0.6f);
    EXPECT_LT(frame.shadows[0].opacity, runner->GetComponent<BlobShadow>()->opacity);

    // Off the track there is nothing to fall on.
    runner->transform()->SetPosition({50, 3, 0});
    EXPECT_TRUE(Gather().shadows.empty());
}

TEST_F(RenderSceneTest, SceneDataNamesTheShapeAndMaterial) {
    LoadResult r = SceneLoader::LoadText(R"({"objects": [{"name": "Coin", "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Cylinder",
         "material": {"color": "#FFC93C", "texture": "Checker", "emissive": [0.3, 0.2, 0]}}}]}]})",
                                         "coin.json", world.resources());
    ASSERT_TRUE(r.ok()) << r.error;
    // Read straight from the loaded tree; nothing has to be placed in the world to check the
    // fields.
    const auto* renderer = r.tree.roots()[0]->GetComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->mesh, PrimitiveType::Cylinder);
    EXPECT_EQ(renderer->material.texture, "Checker");
    // Three numbers make a colour whose alpha is 1.
    EXPECT_EQ(renderer->material.emissive, Color(0.3f, 0.2f, 0, 1));

    const LoadResult bad = SceneLoader::LoadText(
        R"({"objects": [{"name": "Coin", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Torus"}}]}]})",
        "coin.json", world.resources());
    EXPECT_FALSE(bad.ok());
    // The message has to name the field at fault, so whoever wrote the data can find it.
    EXPECT_NE(bad.error.find("mesh"), std::string::npos) << bad.error;
}

TEST_F(RenderSceneTest, AMaterialsTexturePlacementAndGlowReachItsInstance) {
    LoadResult r =
        SceneLoader::LoadText(R"({"objects": [{"name": "Belt", "position": [0, 0, 10], "components": [
        {"type": "MeshRenderer", "fields": {"mesh": "Cube", "material": {"texture": "Checker",
         "emissive": [0.4, 0.2, 0], "textureScale": [1, 6], "textureOffset": [0, 0.5], "emissionStrength": 0.5}}}]}]})",
                              "belt.json", world.resources());
    ASSERT_TRUE(r.ok()) << r.error;
    // Gather sees only what is in the world, so the loaded object is instantiated there first, and
    // the renderer is taken from that instance.
    auto* renderer = world.Instantiate(*r.tree.roots()[0])->GetComponent<MeshRenderer>();
    // at() throws when nothing was drawn, so an empty frame fails the test instead of reading past
    // the end.
    RenderInstance drawn = Gather().batches.at(0).instances.at(0);
    EXPECT_EQ(drawn.uvScale, Vector2(1, 6));
    EXPECT_EQ(drawn.uvOffset, Vector2(0, 0.5f));
    // The glow is multiplied by its strength before it reaches the instance: 0.4 * 0.5 = 0.2 and
    // 0.2 * 0.5 = 0.1.
    EXPECT_EQ(drawn.emissive, Color(0.2f, 0.1f, 0, 1));

    // By the names shaders use; names the material lacks change nothing.
    Material& m = renderer->material;
    EXPECT_TRUE(m.SetTextureOffset("_MainTex", {0.25f, 0}));
    EXPECT_TRUE(m.SetFloat("_EmissionStrength", 2));
    EXPECT_FALSE(m.SetTextureOffset("_BumpMap", {9, 9}));
    EXPECT_FALSE(m.SetFloat("_Glossiness", 9));
    // The name exists but belongs to a texture, so asking for a number finds nothing; the next
    // line tries the reverse.
    EXPECT_FALSE(m.GetFloat("_MainTex"));
    EXPECT_FALSE(m.GetTextureOffset("_EmissionStrength"));
    drawn = Gather().batches.at(0).instances.at(0);
    EXPECT_EQ(drawn.uvOffset, Vector2(0.25f, 0));
    // Worked out from the material's own glow, not from the value drawn before: 0.4 * 2 = 0.8 and
    // 0.2 * 2 = 0.4. The refused calls left no trace.
    EXPECT_EQ(drawn.emissive, Color(0.8f, 0.4f, 0, 1));
    EXPECT_EQ(renderer->materialAt(1), nullptr) << "a renderer holds one material";
}

TEST_F(RenderSceneTest, ASkyMaterialGivesTheSkyItsPatternAndTheFogItsHorizon) {
    auto* settings = world.CreateGameObject("Environment")->AddComponent<RenderSettings>();
    EXPECT_EQ(Gather().skyPattern, SkyPattern::None);
    SkyMaterial night;
    night.topColor = Color(0, 0, 0.1f, 1);
    night.horizonColor = Color(0.2f, 0.2f, 0.4f, 1);
    night.pattern = SkyPattern::Stars;
    night.patternColor = Color::yellow();
    settings->SetSkybox(night);
    const RenderFrame frame = Gather();
    EXPECT_EQ(frame.skyTop, night.topColor);
    EXPECT_EQ(frame.skyHorizon, night.horizonColor);
    // The fog takes the sky's horizon colour, so distant things fade into the sky behind them
    // without an edge.
    EXPECT_EQ(frame.fogColor, night.horizonColor);
    EXPECT_EQ(frame.skyPattern, SkyPattern::Stars);
    EXPECT_EQ(frame.skyPatternColor, Color::yellow());
}

TEST_F(RenderSceneTest, LiveParticlesInViewByBlendWithTheirSizeAndColourNow) {
    const auto emitter = [this](const char* name, Vector3 at, ParticleBlend blend) {
        GameObject* o = world.CreateGameObject(name);
        // The object stays inactive while it is set up, so the burst starts on activation with
        // these values and not with the defaults.
        o->SetActive(false);
        o->transform()->SetPosition(at);
        auto* e = o->AddComponent<ParticleEmitter>();
        e->burst = 3;
        // Without speed the particles stay at the emitter, so their position can be compared
        // exactly.
        e->speedMin = e->speedMax = 0;
        // Equal limits leave nothing to chance: each particle lives for exactly 2 seconds.
        e->lifetimeMin = e->lifetimeMax = 2;
        e->startSize = 1;
        e->endSize = 0.5f;
        e->startColor = Color(1, 1, 0, 1);
        e->endColor = Color(1, 0, 0, 0);
        e->blend = blend;
        o->SetActive(true);
        return e;
    };
    emitter("Glow", {1, 0, 10}, ParticleBlend::Additive);
    emitter("Smoke", {-1, 0, 10}, ParticleBlend::Alpha);
    emitter("Behind", {0, 0, -30}, ParticleBlend::Alpha);
    emitter("Off", {0, 0, 10}, ParticleBlend::Alpha)->gameObject()->SetActive(false);
    // Brings the particles to half their life, where size and colour are midway between start and
    // end.
    Frames(60);

    const RenderFrame frame = Gather();
    ASSERT_EQ(frame.additiveParticles.size(), 3u);
    ASSERT_EQ(frame.alphaParticles.size(), 3u) << "the ones behind the camera and the inactive ones are not";
    const RenderParticle& p = frame.additiveParticles[0];
    EXPECT_EQ(p.position, (Vector3{1, 0, 10}));
    // Halfway from 1 to 0.5 is 0.75; green and alpha, both going from 1 to 0, are at 0.5.
    EXPECT_NEAR(p.size, 0.75f, 1e-3);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-3);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-3);
    EXPECT_EQ(frame.instanceCount(), 0) << "particles are not meshes";

    // With the 60 frames before, this makes 121, one more than the lifetime needs, so the check
    // does not sit on the very moment of expiry.
    Frames(61);
    const RenderFrame later = Gather();
    EXPECT_TRUE(later.additiveParticles.empty() && later.alphaParticles.empty()) << "they lived their time";
}

}  // namespace
}  // namespace engine
