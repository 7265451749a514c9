// 9-slice borders cut sprites so that corners keep their size and only the middle stretches.
#include <gtest/gtest.h>

#include "app/desktop/NineSlice.h"

namespace desktop {
namespace {

// A 40 x 20 sprite with a border of 10 left, 4 bottom, 6 right, 8 top, over the whole atlas.
constexpr SpriteBorder kBorder{10, 4, 6, 8};
constexpr engine::Vector2 kSprite{40, 20};
const engine::Rect kUv{0, 0, 1, 1};

TEST(NineSlice, CornersKeepTheirSizeAtAnySizeAndOnlyTheMiddleStretches) {
    struct Case {
        engine::Rect screen;
        engine::Vector2 scale;  // screen pixels per sprite pixel
    };
    for (const Case c : {Case{{0, 0, 40, 20}, {1, 1}}, Case{{100, 50, 300, 36}, {1, 1}},
                         Case{{7, 9, 120, 400}, {2, 2}}, Case{{0, 0, 500, 60}, {1.5f, 0.5f}}}) {
        SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height);
        const SliceParts parts = NineSlice(c.screen, kUv, kSprite, kBorder, c.scale);
        ASSERT_EQ(parts.size(), 9u);
        // Row by row from the bottom: the corners are the border times the scale, wherever they sit.
        const float left = 10 * c.scale.x, right = 6 * c.scale.x, bottom = 4 * c.scale.y, top = 8 * c.scale.y;
        const engine::Rect& bottomLeft = parts[0].screen;
        const engine::Rect& topRight = parts[8].screen;
        EXPECT_EQ(bottomLeft, engine::Rect(c.screen.x, c.screen.y, left, bottom));
        EXPECT_EQ(topRight, engine::Rect(c.screen.xMax() - right, c.screen.yMax() - top, right, top));
        EXPECT_EQ(parts[4].screen,
                  engine::Rect(c.screen.x + left, c.screen.y + bottom, c.screen.width - left - right,
                               c.screen.height - bottom - top));
        // The corners show the sprite's corners and the middle its middle, whatever the size on screen.
        EXPECT_EQ(parts[0].uv, engine::Rect(0, 0, 10.0f / 40, 4.0f / 20));
        EXPECT_EQ(parts[8].uv, engine::Rect(34.0f / 40, 12.0f / 20, 6.0f / 40, 8.0f / 20));
        EXPECT_EQ(parts[4].uv, engine::Rect(10.0f / 40, 4.0f / 20, 24.0f / 40, 8.0f / 20));
        // Together the pieces cover the rectangle exactly.
        float area = 0;
        for (const SlicePart& part : parts)
            area += part.screen.width * part.screen.height;
        EXPECT_NEAR(area, c.screen.width * c.screen.height, 1e-2f);
    }
}

TEST(NineSlice, SmallRectanglesShrinkTheBordersAndNoBorderGivesOnePiece) {
    // 8 wide against borders of 10 + 6: both sides shrink to half and meet; no middle column is left.
    const SliceParts narrow = NineSlice({0, 0, 8, 40}, kUv, kSprite, kBorder, {1, 1});
    ASSERT_EQ(narrow.size(), 6u);
    EXPECT_EQ(narrow[0].screen, engine::Rect(0, 0, 5, 4));
    EXPECT_EQ(narrow[1].screen, engine::Rect(5, 0, 3, 4));
    EXPECT_EQ(narrow[1].uv, engine::Rect(34.0f / 40, 0, 6.0f / 40, 4.0f / 20));

    // A sprite without a border (or with a bad one, dropped when read) draws stretched: one piece.
    const engine::Rect uv{0.25f, 0.5f, 0.125f, 0.25f};
    const SliceParts whole = NineSlice({3, 4, 50, 60}, uv, kSprite, SpriteBorder{}, {1, 1});
    ASSERT_EQ(whole.size(), 1u);
    EXPECT_EQ(whole[0].screen, engine::Rect(3, 4, 50, 60));
    EXPECT_EQ(whole[0].uv, uv);
}

}  // namespace
}  // namespace desktop
