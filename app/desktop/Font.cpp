// Font baking with stb_truetype and text layout.
#include "app/desktop/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace desktop {

namespace {

constexpr uint32_t kFirst = 32;
constexpr uint32_t kCount = 224;  // 32..255

// Safe to ask of single bytes: in UTF-8 the bytes of a longer character are all 128 or more, so
// none can look like a space or a tab.
bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t';
}

using engine::NextCodepoint;

}  // namespace

// Packs the glyphs into a one-channel square, reads the metrics, then copies the used rows into an
// RGBA page. Both failures return before a member is written, so a failed load leaves the font as
// it was.
bool Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<unsigned char> file{std::istreambuf_iterator<char>(in),
                                          std::istreambuf_iterator<char>()};
    stbtt_fontinfo info;
    // An unreadable path gives an empty vector, which is tested first because stb_truetype gets no
    // length to check against. `info` keeps pointing into these bytes, so they must outlive it.
    if (file.empty() || !stbtt_InitFont(&info, file.data(), stbtt_GetFontOffsetForIndex(file.data(), 0))) {
        engine::Log::Error("Font: cannot read a TrueType font at '" + path + "'; texts are not drawn");
        return false;
    }
    std::vector<uint8_t> top(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    std::vector<stbtt_packedchar> packed(kCount);
    stbtt_pack_context pack;
    // The 2 is the padding between glyphs, which keeps a filtered glyph from picking up its
    // neighbour's edge.
    stbtt_PackBegin(&pack, top.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr);
    // Twice across, where the stems of the letters need it when scaled; once down keeps the page small.
    stbtt_PackSetOversampling(&pack, 2, 1);
    // The result is held until the packer is closed, so its memory is freed on failure too.
    const bool ok = stbtt_PackFontRange(&pack, file.data(), 0, kBakeSize, kFirst, kCount, packed.data()) != 0;
    stbtt_PackEnd(&pack);
    if (!ok) {
        engine::Log::Error("Font: '" + path + "' does not fit the glyph atlas; texts are not drawn");
        return false;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Metrics for a pixel size of 1, to be multiplied by the size in use. Ascent 1500, descent
    // -500 and gap 200 give a scale of 1/2000, so ascent_ is 0.75 and lineGap_ 1.1.
    const float scale = stbtt_ScaleForPixelHeight(&info, 1);
    ascent_ = static_cast<float>(ascent) * scale;
    lineGap_ = static_cast<float>(ascent - descent + gap) * scale;

    // The page keeps the rows down to the lowest glyph and the packing's padding below it.
    int rows = 0;
    for (const stbtt_packedchar& c : packed)
        rows = std::max(rows, static_cast<int>(c.y1) + 2);
    // The added padding can pass the last row, and the copy below would then read outside the
    // packed square.
    rows = std::min(rows, kAtlasSize);
    const float pageHeight = static_cast<float>(rows);
    // Indexed by codepoint directly; the entries below 32 stay blank and GlyphOf does not hand
    // them out.
    glyphs_.assign(256, {});
    for (uint32_t k = 0; k < kCount; ++k) {
        stbtt_aligned_quad q;
        float x = 0, y = 0;
        // With the pen at 0, 0 the box comes out relative to the baseline, and x ends up as the
        // advance, both at the baking size.
        stbtt_GetPackedQuad(packed.data(), kAtlasSize, kAtlasSize, static_cast<int>(k), &x, &y, &q, 0);
        // If the page keeps half of the square's rows this is 2, and a packed coordinate of 0.25
        // becomes 0.5.
        const float v = static_cast<float>(kAtlasSize) / pageHeight;  // from the packing's to the page's
        glyphs_[kFirst + k] = {q.x0, q.y0, q.x1, q.y1, q.s0, q.t0 * v, q.s1, q.t1 * v, x};
    }
    // The page goes up the other way round, as every texture here does.
    page_ = {kAtlasSize, rows, std::vector<uint8_t>(static_cast<size_t>(kAtlasSize) * rows * 4)};
    for (int row = 0; row < rows; ++row)
        for (int x = 0; x < kAtlasSize; ++x) {
            const uint8_t a = top[static_cast<size_t>(rows - 1 - row) * kAtlasSize + x];
            // Coverage goes into all four channels, which is white already multiplied by its
            // alpha.
            std::fill_n(&page_.rgba[(static_cast<size_t>(row) * kAtlasSize + x) * 4], 4, a);
        }
    return true;
}

const Font::Glyph& Font::GlyphOf(uint32_t codepoint) const {
    // Codepoints that were not baked, such as the euro sign at 8364, show as '?'. The table has to
    // be filled for this, so the callers check loaded() first.
    if (codepoint < kFirst || codepoint >= glyphs_.size()) codepoint = '?';
    return glyphs_[codepoint];
}

float Font::Advance(uint32_t codepoint) const {
    if (!loaded()) return engine::DefaultGlyphMetrics().Advance(codepoint);
    // Given for a size of 1. Without a font the engine's default metrics answer instead, whereas
    // LineWidth gives 0.
    return GlyphOf(codepoint).advance / kBakeSize;
}

bool Font::PlaceGlyph(uint32_t codepoint, engine::Vector2 pen, float size, GlyphQuad& out,
                      const engine::Rect& page) const {
    if (!loaded()) return false;
    const Glyph& g = GlyphOf(codepoint);
    // A space has an empty box: nothing to draw, though the caller still has to move its pen.
    if (!(g.x1 > g.x0)) return false;
    const float k = size / kBakeSize;
    // Glyph boxes are y-down from the baseline; the result is y-up.
    out.screen =
        engine::Rect::MinMax({pen.x + g.x0 * k, pen.y - g.y1 * k}, {pen.x + g.x1 * k, pen.y - g.y0 * k});
    // Maps the glyph into `page`, the part of a texture where the font's page lies. Its rows were
    // stored bottom up, so v is turned round: a glyph from 0.2 to 0.3 starts at 0.7 and is 0.1
    // high.
    out.uv = {page.x + g.u0 * page.width, page.y + (1 - g.v1) * page.height, (g.u1 - g.u0) * page.width,
              (g.v1 - g.v0) * page.height};
    return true;
}

// Adds up plain advances, just as Layout moves its pen; the two must agree or centred and
// right-aligned lines shift.
float Font::LineWidth(std::string_view line, float pixelSize) const {
    if (!loaded()) return 0;
    float width = 0;
    for (size_t i = 0; i < line.size();)
        width += GlyphOf(NextCodepoint(line, i)).advance;
    return width * pixelSize / kBakeSize;
}

// Calls onLine(line) for each line of the text, broken at '\n' and, when maxWidth > 0, before a word that
// would pass it; each line is a piece of `text`, so that laying out a text every frame allocates nothing.
template <class OnLine>
void Font::BreakLines(std::string_view text, float pixelSize, float maxWidth, OnLine onLine) const {
    size_t start = 0;
    while (true) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph = text.substr(start, end - start);
        // The line being filled is paragraph[lineStart, i).
        size_t lineStart = 0, i = 0;
        while (i < paragraph.size()) {
            // One word with the spaces before it.
            size_t j = i;
            while (j < paragraph.size() && IsSpace(static_cast<uint8_t>(paragraph[j])))
                ++j;
            while (j < paragraph.size() && !IsSpace(static_cast<uint8_t>(paragraph[j])))
                ++j;
            // A word too wide for a line of its own stays whole, since a break needs something
            // already on the line. With 10-pixel characters and a width of 50, "aa bb cc" keeps
            // "aa bb" at exactly 50, and " cc" would make 80, so "cc" starts the next line.
            if (maxWidth > 0 && i > lineStart &&
                LineWidth(paragraph.substr(lineStart, j - lineStart), pixelSize) > maxWidth) {
                onLine(paragraph.substr(lineStart, i - lineStart));
                // The next line starts at the word, without its spaces.
                const size_t first = paragraph.substr(i, j - i).find_first_not_of(" \t");
                lineStart = first == std::string_view::npos ? j : i + first;
            }
            i = j;
        }
        // Runs for empty paragraphs too: an empty text gives one line and "a\n" gives two.
        onLine(paragraph.substr(lineStart));
        if (end >= text.size()) break;
        start = end + 1;
    }
}

std::vector<std::string> Font::WrapLines(std::string_view text, float pixelSize, float maxWidth) const {
    std::vector<std::string> lines;
    BreakLines(text, pixelSize, maxWidth, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

float Font::FitSize(std::string_view text, engine::Vector2 area, float minSize, float maxSize) const {
    // Tries whole sizes downwards and takes the first that fits. From 15.5 down to 12 it tests 15,
    // 14 and 13, then returns 12 untested, even if the text is too big for it.
    for (float size = std::floor(maxSize); size > minSize; size -= 1) {
        float widest = 0;
        int lines = 0;
        BreakLines(text, size, area.x, [&](std::string_view line) {
            widest = std::max(widest, LineWidth(line, size));
            ++lines;
        });
        // The width is checked as well because wrapping does not split a long word.
        if (widest <= area.x && BlockHeight(lines, size) <= area.y) return size;
    }
    return minSize;
}

void Font::Layout(std::string_view text, const engine::Rect& area, float pixelSize, engine::TextAnchor anchor,
                  std::vector<GlyphQuad>& out) const {
    if (!loaded() || pixelSize <= 0) return;
    using engine::TextAnchor;
    // Relies on the anchors being numbered row by row, three to a row: 5 is column 2, row 1, the
    // middle right.
    const int column = static_cast<int>(anchor) % 3;  // left, centre, right
    const int row = static_cast<int>(anchor) / 3;     // upper, middle, lower
    int lines = 0;
    // Counts the lines first, as the block's height decides where its top goes. Both passes need
    // the same size and width to break alike.
    BreakLines(text, pixelSize, area.width, [&](std::string_view) { ++lines; });
    const float lineHeight = pixelSize * lineGap_;
    const float block = lineHeight * static_cast<float>(lines);
    float top = area.yMax();
    // An area from 0 to 100 with a block of 40 gives a top of 70, so the text fills 30 to 70.
    if (row == 1) top = area.y + (area.height + block) / 2;
    if (row == 2) top = area.y + block;
    const float k = pixelSize / kBakeSize;
    int n = 0;
    BreakLines(text, pixelSize, area.width, [&](std::string_view line) {
        const float width = LineWidth(line, pixelSize);
        float pen = area.x;
        if (column == 1) pen = area.x + (area.width - width) / 2;
        if (column == 2) pen = area.xMax() - width;
        // Half of the font's extra line gap goes above the letters. At size 20, with ascent_ 0.75
        // and lineGap_ 1.1, the first baseline lies 15 + 1 = 16 pixels below the top.
        const float baseline =
            top - static_cast<float>(n++) * lineHeight - ascent_ * pixelSize - (lineGap_ - 1) * pixelSize / 2;
        for (size_t i = 0; i < line.size();) {
            const uint32_t codepoint = NextCodepoint(line, i);
            GlyphQuad quad;
            // Quads are added to what `out` already holds, so several texts can share one list.
            if (PlaceGlyph(codepoint, {pen, baseline}, pixelSize, quad)) out.push_back(quad);
            pen += GlyphOf(codepoint).advance * k;
        }
    });
}

}  // namespace desktop
