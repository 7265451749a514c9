// World text layout.
#include "engine/render/TextMesh.h"

#include <algorithm>
#include <string_view>

#include "engine/data/FieldTable.h"
#include "engine/render/GlyphMetrics.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

float LineWidth(std::string_view line, const GlyphMetrics& metrics) {
    float width = 0;
    for (size_t i = 0; i < line.size();)
        width += metrics.Advance(NextCodepoint(line, i));
    return width;
}

// Calls onLine(line) for each line of the text, split at '\n'; a text laid out every frame allocates
// nothing.
template <class OnLine>
void ForEachLine(std::string_view all, OnLine onLine) {
    for (size_t start = 0;;) {
        const size_t end = std::min(all.find('\n', start), all.size());
        onLine(all.substr(start, end - start));
        if (end >= all.size()) break;
        start = end + 1;
    }
}

}  // namespace

Rect TextMesh::Layout(const GlyphMetrics& metrics, std::vector<Glyph>* glyphs) const {
    if (!(characterSize > 0)) return {};
    float widest = 0;
    int lines = 0;
    ForEachLine(text, [&](std::string_view line) {
        widest = std::max(widest, LineWidth(line, metrics));
        ++lines;
    });
    const float size = characterSize;
    const float lineHeight = metrics.LineHeight() * size;
    const Vector2 box{widest * size, lineHeight * static_cast<float>(lines)};
    const int column = static_cast<int>(anchor) % 3;  // left, centre, right
    const int row = static_cast<int>(anchor) / 3;     // upper, middle, lower
    const float left = -box.x * static_cast<float>(column) / 2;
    const float top = box.y * static_cast<float>(row) / 2;
    if (glyphs) {
        int n = 0;
        ForEachLine(text, [&](std::string_view line) {
            // Each line aligned in the box as the anchor's column says, as a UI text is.
            float pen = left + (box.x - LineWidth(line, metrics) * size) * static_cast<float>(column) / 2;
            // The line's letters sit in the middle of its height, as the UI's do.
            const float baseline = top - static_cast<float>(n++) * lineHeight - metrics.Ascent() * size -
                                   (metrics.LineHeight() - 1) * size / 2;
            for (size_t i = 0; i < line.size();) {
                const uint32_t codepoint = NextCodepoint(line, i);
                if (codepoint != ' ') glyphs->push_back({codepoint, {pen, baseline}});
                pen += metrics.Advance(codepoint) * size;
            }
        });
    }
    return {left, top - box.y, box.x, box.y};
}

Rect TextMesh::Bounds() const {
    return Layout(World::Current().Get<TextMeasure>().metrics());
}

void TextMesh::BindFields(Fields<TextMesh>& f) {
    f.Field("text", &TextMesh::text)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("anchor", &TextMesh::anchor)
        .Field("color", &TextMesh::color);
}

}  // namespace engine
