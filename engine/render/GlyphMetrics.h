// How far a font's characters advance the pen, so that texts in the world are measured without a
// renderer. Sizes are in units of the font's size (the height from its lowest descender to its highest
// ascender). The engine carries the figures of the desktop's default font, so a headless world measures
// a text as the window draws it; a program that draws with another font gives the world its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/scene/WorldSystem.h"

namespace engine {

class GlyphMetrics {
public:
    virtual ~GlyphMetrics() = default;
    // The pen's advance over the character; one the font lacks advances as '?'.
    virtual float Advance(uint32_t codepoint) const = 0;
    // The share of the size above the baseline.
    virtual float Ascent() const = 0;
    // The distance from one line's baseline to the next.
    virtual float LineHeight() const = 0;
};

// DejaVu Sans Bold's (the desktop's default font), for Latin-1; other characters advance as '?'.
const GlyphMetrics& DefaultGlyphMetrics();

// The next code point of UTF-8 text from `i` (moved on); a bad byte reads as '?'.
uint32_t NextCodepoint(std::string_view text, size_t& i);

// The metrics a world measures its texts with: the default font's unless a program gave its own.
class TextMeasure final : public WorldSystem {
public:
    explicit TextMeasure(World&) {}

    const GlyphMetrics& metrics() const { return *metrics_; }
    // `metrics` must outlive its use; nullptr goes back to the default font's.
    void Use(const GlyphMetrics* metrics) { metrics_ = metrics ? metrics : &DefaultGlyphMetrics(); }

private:
    const GlyphMetrics* metrics_ = &DefaultGlyphMetrics();
};

}  // namespace engine
