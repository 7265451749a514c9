// The default font's figures and UTF-8 decoding.
#include "engine/render/GlyphMetrics.h"

#include <array>

namespace engine {

namespace {

constexpr uint32_t kFirst = 32;

// DejaVu Sans Bold's advances for code points 32 to 255, read from the font with stb_truetype at a size
// of 1 (a desktop test checks them against the font file); 127 to 159 are the font's missing glyph.
constexpr std::array<float, 224> kAdvances = {
    0.2991f, 0.3918f, 0.4476f, 0.7198f, 0.5977f, 0.8607f, 0.7492f, 0.2630f, 0.3926f, 0.3926f,  //
    0.4492f, 0.7198f, 0.3263f, 0.3565f, 0.3263f, 0.3138f, 0.5977f, 0.5977f, 0.5977f, 0.5977f,  //
    0.5977f, 0.5977f, 0.5977f, 0.5977f, 0.5977f, 0.5977f, 0.3435f, 0.3435f, 0.7198f, 0.7198f,  //
    0.7198f, 0.4983f, 0.8591f, 0.6648f, 0.6548f, 0.6305f, 0.7131f, 0.5868f, 0.5868f, 0.7051f,  //
    0.7190f, 0.3196f, 0.3196f, 0.6657f, 0.5474f, 0.8549f, 0.7190f, 0.7303f, 0.6296f, 0.7303f,  //
    0.6615f, 0.6187f, 0.5860f, 0.6976f, 0.6648f, 0.9476f, 0.6623f, 0.6221f, 0.6229f, 0.3926f,  //
    0.3138f, 0.3926f, 0.7198f, 0.4295f, 0.4295f, 0.5797f, 0.6149f, 0.5092f, 0.6149f, 0.5826f,  //
    0.3737f, 0.6149f, 0.6116f, 0.2945f, 0.2945f, 0.5713f, 0.2945f, 0.8951f, 0.6116f, 0.5902f,  //
    0.6149f, 0.6149f, 0.4237f, 0.5113f, 0.4107f, 0.6116f, 0.5600f, 0.7936f, 0.5541f, 0.5600f,  //
    0.5000f, 0.6116f, 0.3138f, 0.6116f, 0.7198f, 0.5155f, 0.5155f, 0.5155f, 0.5155f, 0.5155f,  //
    0.5155f, 0.5155f, 0.5155f, 0.5155f, 0.5155f, 0.5155f, 0.5155f, 0.5155f, 0.5155f, 0.5155f,  //
    0.5155f, 0.5155f, 0.5155f, 0.5155f, 0.5155f, 0.5155f, 0.5155f, 0.5155f, 0.5155f, 0.5155f,  //
    0.5155f, 0.5155f, 0.5155f, 0.5155f, 0.5155f, 0.5155f, 0.5155f, 0.5155f, 0.2991f, 0.3918f,  //
    0.5977f, 0.5977f, 0.5466f, 0.5977f, 0.3138f, 0.4295f, 0.4295f, 0.8591f, 0.4845f, 0.5549f,  //
    0.7198f, 0.3565f, 0.8591f, 0.4295f, 0.4295f, 0.7198f, 0.3763f, 0.3763f, 0.4295f, 0.6321f,  //
    0.5466f, 0.3263f, 0.4295f, 0.3763f, 0.4845f, 0.5549f, 0.8893f, 0.8893f, 0.8893f, 0.4983f,  //
    0.6648f, 0.6648f, 0.6648f, 0.6648f, 0.6648f, 0.6648f, 0.9320f, 0.6305f, 0.5868f, 0.5868f,  //
    0.5868f, 0.5868f, 0.3196f, 0.3196f, 0.3196f, 0.3196f, 0.7198f, 0.7190f, 0.7303f, 0.7303f,  //
    0.7303f, 0.7303f, 0.7303f, 0.7198f, 0.7303f, 0.6976f, 0.6976f, 0.6976f, 0.6976f, 0.6221f,  //
    0.6338f, 0.6179f, 0.5797f, 0.5797f, 0.5797f, 0.5797f, 0.5797f, 0.5797f, 0.9002f, 0.5092f,  //
    0.5826f, 0.5826f, 0.5826f, 0.5826f, 0.2945f, 0.2945f, 0.2945f, 0.2945f, 0.5902f, 0.6116f,  //
    0.5902f, 0.5902f, 0.5902f, 0.5902f, 0.5902f, 0.7198f, 0.5902f, 0.6116f, 0.6116f, 0.6116f,  //
    0.6116f, 0.5600f, 0.6149f, 0.5600f};

class DefaultFont final : public GlyphMetrics {
public:
    float Advance(uint32_t codepoint) const override {
        // The table covers 32 to 255 and everything else takes the entry of '?', index 63 - 32 =
        // 31, which is 0.4983. That includes control characters: a newline passed here has a
        // width, so it has to be split off before a line is measured.
        if (codepoint < kFirst || codepoint - kFirst >= kAdvances.size()) codepoint = '?';
        return kAdvances[codepoint - kFirst];
    }
    // Leaves 0.2026 of the size below the baseline.
    float Ascent() const override { return 0.7974f; }
    float LineHeight() const override { return 1.0f; }
};

}  // namespace

// Built at the first call and kept until the program ends, so the pointer TextMeasure takes as its
// default stays valid. The object holds no state, so all callers can share it.
const GlyphMetrics& DefaultGlyphMetrics() {
    static const DefaultFont font;
    return font;
}

// Needs i < text.size(), as the first byte is read unchecked. Each call moves i by at least one
// byte, so a loop up to the text's end finishes even on broken input.
uint32_t NextCodepoint(std::string_view text, size_t& i) {
    // Through uint8_t because plain char may be signed, and a negative value would pass the ASCII
    // test below.
    const auto byte = [&](size_t k) { return static_cast<uint8_t>(text[k]); };
    const uint8_t b = byte(i++);
    if (b < 0x80) return b;
    // The lead byte says how many continuation bytes follow and carries the top bits.
    const int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : 0;
    // A continuation byte without a lead, or a byte from 0xF8 up, is used up alone and gives one
    // '?'.
    if (extra == 0) return '?';
    // Keeps the lead's payload: five bits with one byte to follow, four with two, three with
    // three.
    uint32_t cp = b & (0x3Fu >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so it is read afresh by the next
        // call: E2 82 41 gives '?' and then 'A'.
        if (i >= text.size() || (byte(i) & 0xC0) != 0x80) return '?';
        // Six more bits from each byte: E2 82 AC goes 0x2, 0x82, 0x20AC.
        cp = (cp << 6) | (byte(i++) & 0x3Fu);
    }
    return cp;
}

}  // namespace engine
