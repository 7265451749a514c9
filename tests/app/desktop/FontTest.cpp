// Text layout with the Debian font: wrapping, fitting and alignment.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/desktop/Font.h"
#include "support/WorldFixture.h"

namespace desktop {
namespace {

class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::filesystem::exists(Font::kDefaultPath)) GTEST_SKIP() << "no font at " << Font::kDefaultPath;
        ASSERT_TRUE(font.Load(Font::kDefaultPath));
    }
    Font font;
};

TEST_F(FontTest, AMissingFontIsLoggedAndDrawsNothing) {
    engine::testing::LogCapture log;
    Font none;
    EXPECT_FALSE(none.Load("/nonexistent/font.ttf"));
    EXPECT_TRUE(log.Contains("/nonexistent/font.ttf"));
    std::vector<GlyphQuad> quads;
    none.Layout("Play", {0, 0, 100, 100}, 20, engine::TextAnchor::MiddleCenter, quads);
    EXPECT_TRUE(quads.empty());
}

TEST_F(FontTest, WidthsScaleWithSizeAndLinesWrapBetweenWords) {
    const float w20 = font.LineWidth("Tap to play", 20);
    EXPECT_GT(w20, 0);
    EXPECT_NEAR(font.LineWidth("Tap to play", 40), 2 * w20, 0.01f);
    EXPECT_EQ(font.WrapLines("Tap to play", 20, 0), std::vector<std::string>{"Tap to play"});
    EXPECT_EQ(font.WrapLines("Tap to\nplay", 20, 0), (std::vector<std::string>{"Tap to", "play"}));
    const std::vector<std::string> wrapped = font.WrapLines("Tap to play", 20, w20 * 0.7f);
    EXPECT_EQ(wrapped, (std::vector<std::string>{"Tap to", "play"}));
    // A word longer than the width stays whole on its own line.
    EXPECT_EQ(font.WrapLines("Congratulations", 20, 10), std::vector<std::string>{"Congratulations"});
    // Text that is not Latin-1 still lays out (as '?').
    EXPECT_NEAR(font.LineWidth("\xE2\x98\x85", 20), font.LineWidth("?", 20), 1e-4f);
}

// The engine measures the world's texts with its own copy of the default font's figures when there is no
// window: they must be the font's, or a headless run measures what the window does not draw.
TEST_F(FontTest, TheEnginesFiguresOfTheDefaultFontAreTheFonts) {
    const engine::GlyphMetrics& copy = engine::DefaultGlyphMetrics();
    for (uint32_t c = 0; c < 300; ++c)
        EXPECT_NEAR(font.Advance(c), copy.Advance(c), 1e-4f) << "code point " << c;
    EXPECT_NEAR(font.Ascent(), copy.Ascent(), 1e-4f);
    EXPECT_NEAR(font.LineHeight(), copy.LineHeight(), 1e-4f);
    EXPECT_NEAR(font.LineWidth("Star x3", 48),
                48 * (copy.Advance('S') + copy.Advance('t') + copy.Advance('a') + copy.Advance('r') +
                      copy.Advance(' ') + copy.Advance('x') + copy.Advance('3')),
                0.01f);
}

TEST_F(FontTest, BestFitPicksTheLargestSizeThatFits) {
    const engine::Vector2 area{200, 60};
    const float size = font.FitSize("100", area, 10, 80);
    EXPECT_LE(font.LineWidth("100", size), area.x);
    EXPECT_LE(font.BlockHeight(1, size), area.y);
    EXPECT_GT(font.BlockHeight(1, size + 1), area.y);  // one more pixel would not fit
    EXPECT_EQ(font.FitSize("A very long text that cannot fit at all", {20, 10}, 10, 80), 10);
}

TEST_F(FontTest, AlignmentPlacesTheTextInItsRectangle) {
    const engine::Rect area{100, 200, 300, 100};
    struct Case {
        engine::TextAnchor anchor;
        float left, right;  // expected side of the text's box, approximately
    };
    const float width = font.LineWidth("Play", 30);
    for (const Case c : {Case{engine::TextAnchor::UpperLeft, 100, 100 + width},
                         Case{engine::TextAnchor::MiddleCenter, 250 - width / 2, 250 + width / 2},
                         Case{engine::TextAnchor::LowerRight, 400 - width, 400}}) {
        SCOPED_TRACE(static_cast<int>(c.anchor));
        std::vector<GlyphQuad> quads;
        font.Layout("Play", area, 30, c.anchor, quads);
        ASSERT_EQ(quads.size(), 4u);
        float lo = 1e9f, hi = -1e9f, bottom = 1e9f, top = -1e9f;
        for (const GlyphQuad& q : quads) {
            lo = std::min(lo, q.screen.xMin());
            hi = std::max(hi, q.screen.xMax());
            bottom = std::min(bottom, q.screen.yMin());
            top = std::max(top, q.screen.yMax());
            EXPECT_GT(q.uv.width, 0);
        }
        EXPECT_NEAR(lo, c.left, 4);
        EXPECT_NEAR(hi, c.right, 4);
        EXPECT_GE(bottom, area.yMin() - 1);
        EXPECT_LE(top, area.yMax() + 1);
        if (c.anchor == engine::TextAnchor::MiddleCenter) {
            EXPECT_NEAR((bottom + top) / 2, 250, 6);
        }
    }
}

// Each glyph's quad reads its own letter from the page: white, premultiplied by coverage, and the page
// no taller than the glyphs reach.
TEST_F(FontTest, GlyphQuadsReadTheirLettersFromThePage) {
    const SpriteImage page = font.TakePage();
    ASSERT_EQ(page.width, Font::kAtlasSize);
    EXPECT_LT(page.height, Font::kAtlasSize);
    // Handed over once; the font still lays text out.
    EXPECT_EQ(font.TakePage().height, 0);
    EXPECT_TRUE(font.loaded());
    std::vector<GlyphQuad> quads;
    font.Layout("W.", {0, 0, 400, 100}, 48, engine::TextAnchor::LowerLeft, quads);
    ASSERT_EQ(quads.size(), 2u);
    std::vector<int> covered;
    for (const GlyphQuad& q : quads) {
        ASSERT_GE(q.uv.xMin(), 0);
        ASSERT_GE(q.uv.yMin(), 0);
        ASSERT_LE(q.uv.xMax(), 1);
        ASSERT_LE(q.uv.yMax(), 1);
        const auto w = static_cast<float>(page.width), h = static_cast<float>(page.height);
        int count = 0;
        for (auto y = static_cast<int>(q.uv.yMin() * h); y < static_cast<int>(q.uv.yMax() * h); ++y)
            for (auto x = static_cast<int>(q.uv.xMin() * w); x < static_cast<int>(q.uv.xMax() * w); ++x) {
                const uint8_t* p = &page.rgba[(static_cast<size_t>(y) * page.width + x) * 4];
                EXPECT_TRUE(p[0] == p[3] && p[1] == p[3] && p[2] == p[3]) << "not premultiplied white";
                count += p[3] > 128 ? 1 : 0;
            }
        covered.push_back(count);
    }
    // A wide letter covers many times the pixels of a full stop.
    EXPECT_GT(covered[0], 4 * covered[1]);
    EXPECT_GT(covered[1], 0);
}

}  // namespace
}  // namespace desktop
