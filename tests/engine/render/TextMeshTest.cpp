// Text in the world: its box measured without a renderer, its characters placed by the anchor, and what
// the renderer reads of it (a plane facing the camera, left out when out of view).
#include <gtest/gtest.h>

#include <vector>

#include "engine/data/SceneLoader.h"
#include "engine/render/Camera.h"
#include "engine/render/GlyphMetrics.h"
#include "engine/render/RenderScene.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Transform.h"
#include "support/WorldFixture.h"

namespace engine {
namespace {

// Every character one unit wide, lines 1.5 apart (half a unit of gap, split above and below the letters).
class Monospace final : public GlyphMetrics {
public:
    float Advance(uint32_t) const override { return 1; }
    float Ascent() const override { return 0.75f; }
    float LineHeight() const override { return 1.5f; }
};

class TextMeshTest : public testing::WorldTest {
protected:
    TextMeshTest() { RegisterRenderComponents(); }

    TextMesh* Text(std::string text, Vector3 at = {}) {
        GameObject* o = world.CreateGameObject("Label");
        o->transform()->SetPosition(at);
        auto* mesh = o->AddComponent<TextMesh>();
        mesh->text = std::move(text);
        return mesh;
    }
    RenderFrame Gather() {
        RenderFrame frame;
        RenderScene::Gather(world, 0.5625f, frame);
        return frame;
    }
};

TEST_F(TextMeshTest, TheBoxIsMeasuredWithTheDefaultFontAndPlacedByTheAnchor) {
    TextMesh* label = Text("0000");
    label->characterSize = 0.5f;
    const float digit = DefaultGlyphMetrics().Advance('0');
    EXPECT_GT(digit, 0.5f);  // a bold digit is more than half as wide as the font is tall
    EXPECT_LT(digit, 0.7f);
    const float w = 4 * digit * 0.5f, h = 0.5f;
    struct Case {
        TextAnchor anchor;
        Rect box;
    };
    for (const Case& c :
         {Case{TextAnchor::MiddleCenter, {-w / 2, -h / 2, w, h}}, Case{TextAnchor::UpperLeft, {0, -h, w, h}},
          Case{TextAnchor::LowerRight, {-w, 0, w, h}}, Case{TextAnchor::MiddleLeft, {0, -h / 2, w, h}}}) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        label->anchor = c.anchor;
        const Rect box = label->Bounds();
        EXPECT_NEAR(box.x, c.box.x, 1e-5f);
        EXPECT_NEAR(box.y, c.box.y, 1e-5f);
        EXPECT_NEAR(box.width, c.box.width, 1e-5f);
        EXPECT_NEAR(box.height, c.box.height, 1e-5f);
    }
    // A wider text is a wider box; the font's narrow letters are narrower than its digits.
    label->anchor = TextAnchor::MiddleCenter;
    label->text = "00000";
    EXPECT_NEAR(label->Bounds().width, 5 * digit * 0.5f, 1e-5f);
    label->text = "iiiii";
    EXPECT_LT(label->Bounds().width, 0.6f * 5 * digit * 0.5f);
    // Nothing to show, or no size: an empty box.
    label->text = "";
    EXPECT_EQ(label->Bounds().width, 0);
    label->text = "0000";
    label->characterSize = 0;
    EXPECT_EQ(label->Bounds(), Rect{});
}

TEST_F(TextMeshTest, AProgramsOwnFontMeasuresTheWorldsTextsUntilItIsTakenBack) {
    TextMesh* label = Text("Star x0");
    const float defaultWidth = label->Bounds().width;
    const Monospace mono;
    world.Get<TextMeasure>().Use(&mono);
    EXPECT_EQ(label->Bounds().width, 7);
    world.Get<TextMeasure>().Use(nullptr);
    EXPECT_EQ(label->Bounds().width, defaultWidth);
}

TEST_F(TextMeshTest, LinesStackDownwardsEachAlignedInTheBoxAndSpacesAdvanceUnseen) {
    TextMesh* label = Text("Star x3\n0012");
    label->characterSize = 2;
    const Monospace mono;
    struct Case {
        TextAnchor anchor;
        float firstLeft, secondLeft, top;
    };
    // Box 14 wide (7 characters of 2) and 6 tall (two lines of 3); each baseline 2 below its line's top.
    for (const Case& c : {Case{TextAnchor::UpperLeft, 0, 0, 0}, Case{TextAnchor::MiddleCenter, -7, -4, 3},
                          Case{TextAnchor::LowerRight, -14, -8, 6}}) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        label->anchor = c.anchor;
        std::vector<TextMesh::Glyph> glyphs;
        const Rect box = label->Layout(mono, &glyphs);
        EXPECT_EQ(box.width, 14);
        EXPECT_EQ(box.height, 6);
        EXPECT_EQ(box.yMax(), c.top);
        ASSERT_EQ(glyphs.size(), 10u);  // the space is left out
        EXPECT_EQ(glyphs[0].codepoint, static_cast<uint32_t>('S'));
        EXPECT_EQ(glyphs[0].pen, Vector2(c.firstLeft, c.top - 2));
        EXPECT_EQ(glyphs[4].codepoint, static_cast<uint32_t>('x'));
        EXPECT_EQ(glyphs[4].pen.x, c.firstLeft + 10);  // after the space's advance
        EXPECT_EQ(glyphs[6].pen, Vector2(c.secondLeft, c.top - 5));
    }
}

TEST_F(TextMeshTest, TheRendererGetsTextsInViewLaidOutInAPlaneFacingTheCamera) {
    GameObject* eye = world.CreateGameObject("Camera");
    eye->AddComponent<Camera>();
    eye->transform()->SetPosition({0, 8, -8});
    eye->transform()->SetEulerAngles({26, 30, 0});
    TextMesh* seen = Text("0007", {1, 3, 4});
    seen->color = Color::red();
    seen->transform()->SetLocalScale({2, 2, 2});
    Text("Star x1", {0, 3, -40});  // behind the camera
    Text("", {0, 3, 4});           // nothing to show
    Text("   ", {0, 3, 4});        // nothing visible either

    const RenderFrame frame = Gather();
    ASSERT_EQ(frame.texts.size(), 1u);
    EXPECT_EQ(frame.culled, 1);
    const RenderText& text = frame.texts[0];
    EXPECT_EQ(text.color, Color::red());
    EXPECT_EQ(text.size, seen->characterSize);
    ASSERT_EQ(text.glyphCount, 4u);
    EXPECT_EQ(frame.glyphs[text.firstGlyph + 3].codepoint, static_cast<uint32_t>('7'));
    // The plane's axes are the camera's right and up, at the object's scale; its origin the object.
    const Transform& camera = *eye->transform();
    const Vector3 right = text.model.MultiplyVector({1, 0, 0}), up = text.model.MultiplyVector({0, 1, 0});
    EXPECT_LT(Vector3::Distance(right, camera.right() * 2), 1e-4f);
    EXPECT_LT(Vector3::Distance(up, camera.up() * 2), 1e-4f);
    EXPECT_LT(Vector3::Distance(text.model.MultiplyPoint3x4({}), {1, 3, 4}), 1e-4f);
}

TEST_F(TextMeshTest, SceneDataGivesTheTextItsSizeAnchorAndColour) {
    LoadResult r = SceneLoader::LoadText(R"({"objects": [{"name": "Coins", "components": [
        {"type": "TextMesh", "fields": {"text": "0000", "characterSize": 0.8, "anchor": "LowerLeft",
         "color": "#FFD040"}}]}]})",
                                         "labels.json", world.resources());
    ASSERT_TRUE(r.ok()) << r.error;
    const auto* mesh = r.tree.roots()[0]->GetComponent<TextMesh>();
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->text, "0000");
    EXPECT_FLOAT_EQ(mesh->characterSize, 0.8f);
    EXPECT_EQ(mesh->anchor, TextAnchor::LowerLeft);
    EXPECT_NEAR(mesh->color.g, 0xD0 / 255.0f, 1e-3f);

    const LoadResult bad = SceneLoader::LoadText(
        R"({"objects": [{"name": "Coins", "components": [{"type": "TextMesh", "fields": {"anchor": "Middle"}}]}]})",
        "labels.json", world.resources());
    EXPECT_FALSE(bad.ok());
    EXPECT_NE(bad.error.find("anchor"), std::string::npos) << bad.error;
}

TEST(Utf8, DecodesLatin1AndReadsBadBytesAsAQuestionMark) {
    size_t i = 0;
    EXPECT_EQ(NextCodepoint("\xC3\xA9", i), 0xE9u);  // é
    EXPECT_EQ(i, 2u);
    i = 0;
    EXPECT_EQ(NextCodepoint("\xC3", i), static_cast<uint32_t>('?'));  // cut short
    i = 0;
    EXPECT_EQ(NextCodepoint("\xFF", i), static_cast<uint32_t>('?'));
    EXPECT_EQ(i, 1u);
}

}  // namespace
}  // namespace engine
