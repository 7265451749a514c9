// The game's font: a TrueType file baked once into a glyph page (stb_truetype) at a fixed pixel size,
// and laid out into glyph quads at any size: lines broken at '\n' and, with a width, between words;
// aligned in a rectangle by a TextAnchor. Text is UTF-8; characters outside Latin-1 show as '?'. Its
// advances are the engine's GlyphMetrics, so the world's texts are measured as they are drawn.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/desktop/SpriteAtlas.h"
#include "engine/render/GlyphMetrics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace desktop {

struct GlyphQuad {
    engine::Rect screen;  // pixels, y up
    engine::Rect uv;      // in the glyph page, v up (row 0 is the page's bottom)
};

class Font final : public engine::GlyphMetrics {
public:
    static constexpr int kAtlasSize = 1024;
    static constexpr float kBakeSize = 48;
    // The page's name as a sprite of the atlas; no recipe may start a name with '@'.
    static constexpr const char* kPageSprite = "@glyphs";

    // The usual place of the font on Debian (fonts-dejavu-core).
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

    // Reads and bakes the font; false (logged) when the file is missing or not a font.
    bool Load(const std::string& path);
    bool loaded() const { return !glyphs_.empty(); }

    // Hands over the glyphs as a sprite (once; empty after): white, premultiplied by their coverage,
    // kAtlasSize wide and only as high as the packed glyphs reach, rows from the bottom. They are drawn
    // from the sprite atlas with everything else, so that the UI's pixels each read one texture.
    SpriteImage TakePage() { return std::exchange(page_, {}); }

    // The width in pixels of one line of text at `pixelSize`.
    float LineWidth(std::string_view line, float pixelSize) const;
    // The height of `lines` lines at `pixelSize`.
    float BlockHeight(int lines, float pixelSize) const {
        return static_cast<float>(lines) * pixelSize * lineGap_;
    }
    // Lines of the text, broken at '\n' and, when maxWidth > 0, before a word that would pass it.
    std::vector<std::string> WrapLines(std::string_view text, float pixelSize, float maxWidth) const;
    // The largest size from `maxSize` down to `minSize` (whole pixels) at which the wrapped text fits
    // the rectangle; minSize when none does.
    float FitSize(std::string_view text, engine::Vector2 area, float minSize, float maxSize) const;
    // Glyph quads of the text laid out in `area` at `pixelSize`, appended to `out`.
    void Layout(std::string_view text, const engine::Rect& area, float pixelSize, engine::TextAnchor anchor,
                std::vector<GlyphQuad>& out) const;
    // The quad of one character at `size` with the pen at `pen` on the baseline (y up), its uv in the
    // glyph page placed at `page` of a larger texture (the whole of it by default); false for one with
    // nothing to draw (a space).
    bool PlaceGlyph(uint32_t codepoint, engine::Vector2 pen, float size, GlyphQuad& out,
                    const engine::Rect& page = {0, 0, 1, 1}) const;

    // GlyphMetrics, in units of the size; the default figures until a font is loaded.
    float Advance(uint32_t codepoint) const override;
    float Ascent() const override { return ascent_; }
    float LineHeight() const override { return lineGap_; }

private:
    struct Glyph {
        float x0, y0, x1, y1;  // box relative to the pen on the baseline, y down, at kBakeSize
        float u0, v0, u1, v1;  // page coordinates, v down
        float advance;
    };
    const Glyph& GlyphOf(uint32_t codepoint) const;
    template <class OnLine>
    void BreakLines(std::string_view text, float pixelSize, float maxWidth, OnLine onLine) const;

    SpriteImage page_;
    std::vector<Glyph> glyphs_;                                   // Latin-1, by code point
    float ascent_ = engine::DefaultGlyphMetrics().Ascent();       // share of the size above the baseline
    float lineGap_ = engine::DefaultGlyphMetrics().LineHeight();  // line height as a share of the size
};

}  // namespace desktop
