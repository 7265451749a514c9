// Sprite recipes: shapes land where they are drawn, bad recipes are logged and skipped, sizes reach the
// engine, and the game's own recipe files all load.
#include <gtest/gtest.h>

#include "app/desktop/SpriteAtlas.h"
#include "engine/ui/Graphic.h"
#include "support/WorldFixture.h"

namespace desktop {
namespace {

using engine::testing::LogCapture;

// Premultiplied alpha of a pixel.
int Alpha(const SpriteImage& img, int x, int y) {
    // The index counts whole rows from the start, four bytes a pixel with alpha last. Row 0 is the
    // bottom row: the star below has its centre at y 16 and its upper tip at larger y.
    return img
        .rgba[(static_cast<size_t>(y) * static_cast<size_t>(img.width) + static_cast<size_t>(x)) * 4 + 3];
}

// Each probe pixel is chosen so that just one feature of the recipe decides its value. Shapes
// apply in list order, so the erasing circle has to come after the rect it cuts.
TEST(SpriteAtlas, ShapesPaintInsideTheirEdgesWithOutlinesAndCuts) {
    SpriteImage img;
    std::string error;
    ASSERT_TRUE(SpriteAtlas::Rasterize(R"({"size": [64, 32], "shapes": [
        {"shape": "rect", "center": [16, 16], "size": [28, 28], "radius": 6, "color": "#FF0000",
         "outline": "#0000FF", "outlineWidth": 3},
        {"shape": "circle", "center": [16, 16], "radius": 4, "erase": true},
        {"shape": "star", "center": [48, 16], "points": 5, "outerRadius": 15, "innerRadius": 6, "color": "#00FF00"}]})",
                                       img, error))
        << error;
    ASSERT_EQ(img.width, 64);
    ASSERT_EQ(img.height, 32);
    const auto px = [&](int x, int y, int k) {
        return img.rgba[(static_cast<size_t>(y) * 64 + static_cast<size_t>(x)) * 4 + static_cast<size_t>(k)];
    };
    // The rect's left edge is at 16 - 14 = 2. Pixel 8 is past the 3-pixel outline and still
    // outside the cut, which starts 4 pixels from the centre, at x = 12.
    EXPECT_EQ(px(8, 16, 0), 255);  // the fill
    EXPECT_EQ(px(3, 16, 2), 255);  // the outline along the left edge
    EXPECT_EQ(px(3, 16, 0), 0);
    EXPECT_EQ(Alpha(img, 16, 16), 0);            // the cut
    // The corner arc is centred on (8, 8) with radius 6, and this pixel lies about 8 away.
    EXPECT_EQ(Alpha(img, 2, 2), 0);              // outside the rounded corner
    EXPECT_EQ(px(48, 24, 1), 255);               // the top point of the star
    // The point is about 14 from the centre, inside the outer radius of 15, so only the dent
    // between the tips can leave it empty.
    EXPECT_EQ(Alpha(img, 48 + 10, 16 + 10), 0);  // between two tips
    // Edges are antialiased: some pixel on the star's edge is partly covered.
    bool partial = false;
    // The star reaches 15 pixels left of x = 48, so the scan starts at 33, and it stops at the
    // first partly covered pixel.
    for (int x = 33; x < 64 && !partial; ++x)
        partial = Alpha(img, x, 16) > 0 && Alpha(img, x, 16) < 255;
    EXPECT_TRUE(partial);
}

TEST(SpriteAtlas, BadRecipesAreSkippedWithTheReason) {
    struct Case {
        const char* recipe;
        const char* reason;
    };
    // Each recipe breaks one rule, and the reason only has to occur somewhere in the error text,
    // so the rest of the wording may change.
    for (const Case c :
         {Case{R"({"size": [0, 8], "shapes": []})", "'size'"},
          Case{R"({"size": [8, 8], "shapes": [{"shape": "blob"}]})", "unknown shape 'blob'"},
          Case{R"({"size": [8, 8], "shapes": [{"shape": "circle", "radius": 2}]})", "center"},
          Case{R"({"size": [8, 8], "shapes": [{"shape": "polygon", "points": [[0, 0], [1, 1]]}]})",
               "at least 3 points"},
          Case{R"({"size": [8, 8], "shapes": [{"shape": "circle", "center": [1, 1], "radius": 1,
                                 "color": "pink"}]})",
               "colour"}}) {
        SCOPED_TRACE(c.recipe);
        SpriteImage img;
        std::string error;
        EXPECT_FALSE(SpriteAtlas::Rasterize(c.recipe, img, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }

    LogCapture log;
    SpriteAtlas atlas;
    // A bad or repeated entry costs only itself: the first 'Good' stays, and the two entries after
    // it are logged with their reasons.
    atlas.AddRecipes(R"({"sprites": [
        {"name": "Good", "size": [8, 8], "shapes": [{"shape": "circle", "center": [4, 4], "radius": 3}]},
        {"name": "Bad", "size": [8, 8], "shapes": [{"shape": "blob"}]},
        {"name": "Good", "size": [4, 4], "shapes": []}]})",
                     "icons.json");
    // A file that cannot be parsed adds nothing and leaves the sprites already loaded in place,
    // hence the size of 1 below.
    atlas.AddRecipes("not json", "broken.json");
    EXPECT_EQ(atlas.size(), 1u);
    EXPECT_TRUE(log.Contains("icons.json: sprite 'Bad': unknown shape 'blob'"));
    EXPECT_TRUE(log.Contains("sprite 'Good' is already known"));
    EXPECT_TRUE(log.Contains("broken.json is not a sprite recipe file"));
}

TEST(SpriteAtlas, SpritesArePackedApartAndTheirSizesRegistered) {
    engine::testing::FreshStatics fresh;
    SpriteAtlas atlas;
    atlas.AddRecipes(R"({"sprites": [
        {"name": "A", "size": [600, 40], "shapes": [{"shape": "rect", "center": [300, 20], "size": [600, 40]}]},
        {"name": "B", "size": [600, 30], "shapes": [{"shape": "rect", "center": [300, 15], "size": [600, 30]}]}]})",
                     "a.json");
    ASSERT_EQ(atlas.size(), 2u);
    // UvOf gives an empty result for an unknown name; otherwise the rectangle is in fractions of
    // the atlas, so its width times kWidth is the width in pixels again.
    const auto a = atlas.UvOf("A"), b = atlas.UvOf("B");
    ASSERT_TRUE(a && b);
    EXPECT_FALSE(atlas.UvOf("C"));
    // B did not fit beside A, so it sits on a shelf above, not overlapping.
    EXPECT_GE(b->yMin(), a->yMax());
    EXPECT_NEAR(a->width * SpriteAtlas::kWidth, 600, 1e-3);
    const SpriteImage& img = atlas.image();
    // The middle of A in atlas pixels. A's rect fills its whole recipe, so this pixel must be
    // fully opaque.
    const int x = static_cast<int>((a->x + a->width / 2) * static_cast<float>(img.width));
    const int y = static_cast<int>((a->y + a->height / 2) * static_cast<float>(img.height));
    EXPECT_EQ(Alpha(img, x, y), 255);

    // The registered size is the recipe's size in pixels, not the share of the atlas.
    atlas.RegisterSizes();
    EXPECT_EQ(engine::Sprites::SizeOf("B"), engine::Vector2(600, 30));
}

TEST(SpriteAtlas, TheGamesRecipesAllLoad) {
    LogCapture log;
    SpriteAtlas atlas;
    ASSERT_TRUE(atlas.LoadFolder(RUNNER_SOURCE_DIR "/content/sprites"));
    // Bad recipes are skipped with a log line, so a successful LoadFolder is not enough: every
    // logged line counts as a failure here.
    for (const auto& line : log.lines)
        ADD_FAILURE() << line.text;
    for (const char* name : {"IconCoin", "IconKey", "IconStar", "IconHat1", "ButtonGreen", "Checker"})
        EXPECT_TRUE(atlas.UvOf(name)) << name;
}

}  // namespace
}  // namespace desktop
