// Text standing in the world, such as a score label over the track. Its lines (broken at '\n') lie in the
// plane through its object's position that faces the camera, `characterSize` world units per font size
// (times the object's scale), placed around that position by the anchor as a text is in its rectangle:
// UpperLeft hangs the text's box from the point, MiddleCenter centres it there. Drawn unlit in its colour,
// fogged as the meshes are.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/data/FieldsFwd.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Rect.h"

namespace engine {

class GlyphMetrics;

class TextMesh final : public Component {
public:
    std::string text;
    float characterSize = 1;  // world units per font size; 0 or less shows nothing
    TextAnchor anchor = TextAnchor::MiddleCenter;
    Color color = Color::white();

    // A character as the layout placed it: the pen's place on the baseline, in world units of the
    // text's plane (x right, y up) from the object's position, before the object's scale.
    struct Glyph {
        uint32_t codepoint = 0;
        Vector2 pen;
    };

    // Lays the text out with these metrics, appending its visible characters to `glyphs` when given; the
    // box the lines fill (each line's advance wide, a line height per line tall), in the same units.
    Rect Layout(const GlyphMetrics& metrics, std::vector<Glyph>* glyphs = nullptr) const;
    // The box measured with the world's metrics (TextMeasure), as the renderer lays it out.
    Rect Bounds() const;

    static void BindFields(Fields<TextMesh>& f);
};

}  // namespace engine
