// The placers and looks of a level's scenery, read back as the renderer reads the world.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderScene.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/Transform.h"
#include "game/track/Scenery.h"
#include "game/track/TrackSegments.h"
#include "game/track/TrackTypes.h"
#include "support/GameFixture.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::MeshRenderer;

// Checks scenery components by their effect on the world and on the frame the renderer would draw.
// A typical test makes an object, adds the component, lets a frame run or activates the object,
// then reads transforms or calls Gather. Random picks are tested by seeding engine::Random before
// the component acts and collecting the outcomes over many seeds in a set. Props are destroyed and
// a frame run between rounds, because the tests read the first instance drawn or expect exactly
// one.
class SceneryTest : public game::testing::GameTest {
protected:
    SceneryTest() {
        engine::RegisterRenderComponents();
        RegisterTrackTypes();
    }

    // A cube in view of the default camera (no camera in these worlds).
    MeshRenderer* Prop(const char* name) {
        GameObject* o = world.CreateGameObject(name);
        o->transform()->SetPosition({0, 0, 10});
        return o->AddComponent<MeshRenderer>();
    }

    // Fills a new frame on each call, so no batch from an earlier gather is left in the result.
    engine::RenderFrame Gather() {
        engine::RenderFrame frame;
        engine::RenderScene::Gather(world, 1, frame);
        return frame;
    }

    // Compares within 1e-5 a channel and ignores alpha.
    static bool SameRgb(Color a, Color b) {
        return std::abs(a.r - b.r) < 1e-5f && std::abs(a.g - b.g) < 1e-5f && std::abs(a.b - b.b) < 1e-5f;
    }
};

TEST_F(SceneryTest, GrassPiecesMadeInTurnStandOnAlternateSides) {
    struct Case {
        std::string kinds;  // '1' GrassRandom, '2' GrassRandom2, in the order they come alive
        std::vector<float> sides;
        int counter;
    };
    // Two kinds in turn swap sides each time and bring the counter to 4. A kind repeated does not
    // count every time: "11" stays on -3 with the counter at 0, and "22" reaches only 1.
    for (const Case& c : {Case{"2121", {-3, 3, -3, 3}, 4}, {"11", {-3, -3}, 0}, {"22", {-3, 3}, 1}}) {
        SCOPED_TRACE(c.kinds);
        // The counter is shared by all grass and outlives a case, so each case starts it from 0.
        // Pieces of earlier cases stay in the world and must not count again.
        WAY::chon = 0;
        for (size_t i = 0; i < c.kinds.size(); ++i) {
            GameObject* grass = world.CreateGameObject("Grass");
            // Starts off the expected x and y, so that both must be changed by the component: x to
            // a side, y to 0.
            grass->transform()->SetPosition({1, 2, 10.0f * static_cast<float>(i)});
            if (c.kinds[i] == '1')
                grass->AddComponent<GrassRandom>();
            else
                grass->AddComponent<GrassRandom2>();
            // A frame for each piece makes them come alive in the order of the string, and its
            // side is checked before the next one can move the counter.
            Frames(1);
            const engine::Vector3 at = grass->transform()->position();
            EXPECT_EQ(at.x, c.sides[i]) << "piece " << i;
            EXPECT_EQ(at.y, 0);
            EXPECT_EQ(at.z, 10.0f * static_cast<float>(i)) << "its own z stays";
        }
        EXPECT_EQ(WAY::chon, c.counter);
    }
}

TEST_F(SceneryTest, OneOfTheThreeSkiesBecomesTheScenesSkyAndFog) {
    auto* settings = world.CreateGameObject("Environment")->AddComponent<engine::RenderSettings>();
    // The three top colours differ, which lets the loop below tell from the drawn frame which sky
    // was picked.
    engine::SkyMaterial skies[3];
    skies[0].topColor = Color::blue();
    skies[1].topColor = Color::red();
    skies[1].pattern = engine::SkyPattern::Clouds;
    skies[2].topColor = Color::green();
    skies[2].horizonColor = Color(0.1f, 0.1f, 0.2f, 1);
    skies[2].pattern = engine::SkyPattern::Stars;
    skies[2].patternColor = Color::yellow();

    std::set<int> seen;
    for (std::uint32_t seed = 1; seed <= 30; ++seed) {
        engine::Random::InitState(seed);
        auto* sky = world.CreateGameObject("Sky")->AddComponent<changeskybox>();
        // The skies are assigned after AddComponent, so the pick has to wait for the first frame
        // to see them.
        sky->first = skies[0];
        sky->second = skies[1];
        sky->third = skies[2];
        Frames(1);
        const engine::RenderFrame frame = Gather();
        int drawn = -1;
        for (int i = 0; i < 3; ++i)
            if (SameRgb(frame.skyTop, skies[i].topColor)) drawn = i;
        // Stops the test here, since drawn is used as an index into skies below and -1 would read
        // outside the array.
        ASSERT_NE(drawn, -1) << "seed " << seed;
        seen.insert(drawn);
        EXPECT_TRUE(SameRgb(frame.skyHorizon, skies[drawn].horizonColor));
        EXPECT_TRUE(SameRgb(frame.fogColor, skies[drawn].horizonColor)) << "far things fade into the sky";
        EXPECT_EQ(frame.skyPattern, skies[drawn].pattern);
        EXPECT_TRUE(SameRgb(frame.skyPatternColor, skies[drawn].patternColor));
        engine::Destroy(sky->gameObject());
    }
    EXPECT_EQ(seen.size(), 3u) << "every sky comes up";
    EXPECT_TRUE(settings->enabled());
}

TEST_F(SceneryTest, ASkyWithoutRenderSettingsIsLoggedAndChangesNothing) {
    world.CreateGameObject("Sky")->AddComponent<changeskybox>()->first.topColor = Color::red();
    Frames(1);
    EXPECT_TRUE(log.Contains("changeskybox on 'Sky': the loaded scenes have no RenderSettings"));
    // With no settings in the world, the frame shows the colours of a default RenderSettings
    // rather than the red given to the sky.
    EXPECT_TRUE(SameRgb(Gather().skyTop, engine::RenderSettings{}.skyTopColor));
}

TEST_F(SceneryTest, APickedMaterialIsDrawnAndItsRendererSwitchedOn) {
    std::vector<engine::Material> materials(3);
    materials[0].color = Color::red();
    materials[1].color = Color::green();
    materials[2].texture = "Checker";
    std::set<std::string> drawn;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        engine::Random::InitState(seed);
        MeshRenderer* renderer = Prop("Rock");
        renderer->SetEnabled(false);
        renderer->gameObject()->AddComponent<randommas>()->x = materials;
        Frames(1);
        ASSERT_TRUE(renderer->enabled());
        const engine::RenderFrame frame = Gather();
        ASSERT_EQ(frame.instanceCount(), 1);
        // Texture and colour together name the material: the first two have no texture, and the
        // third keeps the default white, giving "Checker/FFFFFF". Comparing the whole set shows
        // that each is picked and nothing else is drawn.
        for (const engine::RenderBatch& b : frame.batches)
            if (!b.instances.empty())
                drawn.insert(b.texture + "/" + Color::ToHtmlStringRGB(b.instances[0].color));
        engine::Destroy(renderer->gameObject());
        // Lets the destroyed rock leave the world, as the next round expects a single instance.
        Frames(1);
    }
    EXPECT_EQ(drawn, (std::set<std::string>{"/FF0000", "/00FF00", "Checker/FFFFFF"}));

    MeshRenderer* keeps = Prop("Keeps");
    keeps->material.color = Color::blue();
    keeps->SetEnabled(false);
    keeps->gameObject()->AddComponent<randommas>();
    Frames(1);
    EXPECT_TRUE(keeps->enabled()) << "an empty list still switches the renderer on";
    EXPECT_EQ(keeps->material.color, Color::blue());
}

TEST_F(SceneryTest, ATintGoesToThePropertyBlockWithTheBaseSaturationAndValue) {
    // Only the hue may vary from this base; the checks below read the drawn colour back as HSV and
    // expect 0.5 and 0.8 again.
    const Color base = Color::HSVToRGB(0.6f, 0.5f, 0.8f);
    std::set<int> hues;
    for (std::uint32_t seed = 1; seed <= 10; ++seed) {
        engine::Random::InitState(seed);
        MeshRenderer* renderer = Prop("Crate");
        renderer->material.color = Color(0.3f, 0.3f, 0.3f, 0.5f);
        // Added inactive, so the tint is made from the base the test sets, as scene data would.
        renderer->gameObject()->SetActive(false);
        auto* tint = renderer->gameObject()->AddComponent<MaterialModifier>();
        tint->mainColor = base;
        renderer->gameObject()->SetActive(true);
        EXPECT_EQ(renderer->material.color, Color(0.3f, 0.3f, 0.3f, 0.5f)) << "the material is shared";
        // No frame runs between activation and this gather, so the tint has to be in place as soon
        // as the object is activated.
        const Color drawn = Gather().batches.at(0).instances.at(0).color;
        float h = 0, s = 0, v = 0;
        Color::RGBToHSV(drawn, h, s, v);
        EXPECT_NEAR(s, 0.5f, 1e-4f);
        EXPECT_NEAR(v, 0.8f, 1e-4f);
        // Alpha comes with the tint, not from the material, whose alpha is 0.5.
        EXPECT_EQ(drawn.a, 1);
        // Sorts hues into tenths, so 0.63 and 0.68 both count as 6; ten seeds must reach at least
        // four different tenths.
        hues.insert(static_cast<int>(h * 10));
        engine::Destroy(renderer->gameObject());
        Frames(1);
    }
    EXPECT_GE(hues.size(), 4u) << "hues are drawn";

    MeshRenderer* fixed = Prop("Fixed");
    fixed->gameObject()->SetActive(false);
    auto* tint = fixed->gameObject()->AddComponent<MaterialModifier>();
    // Without the random hue the main colour is drawn exactly as given, its alpha of 0.5 included.
    tint->isRandom = false;
    tint->mainColor = Color(0.2f, 0.4f, 0.6f, 0.5f);
    fixed->gameObject()->SetActive(true);
    EXPECT_EQ(Gather().batches.at(0).instances.at(0).color, Color(0.2f, 0.4f, 0.6f, 0.5f));
}

}  // namespace
