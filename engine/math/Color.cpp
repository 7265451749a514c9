// Colour conversions: HSV and html hex notation.
#include "engine/math/Color.h"

#include <cmath>

namespace engine {

namespace {

// Returns -1 for a character that is not a hex digit, which callers must test before combining
// digits.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// High digit first: 171 gives 10 and 11, so "AB".
void AppendHexByte(std::string& out, std::uint8_t value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    out += kDigits[value >> 4];
    out += kDigits[value & 0xF];
}

}  // namespace

// For (1, 0.5, 0) the maximum is 1 and the spread 1, so s and v are 1, sixths is 0.5 and h is
// about 0.083.
void Color::RGBToHSV(Color c, float& h, float& s, float& v) {
    const float max = Mathf::Max(c.r, Mathf::Max(c.g, c.b));
    const float min = Mathf::Min(c.r, Mathf::Min(c.g, c.b));
    const float delta = max - min;
    v = max;
    // Leaves before either division below could have a zero divisor.
    if (max <= 0.0f || delta <= 0.0f) {
        h = 0.0f;
        s = 0.0f;
        return;
    }
    s = delta / max;
    // Hue in sixths of the circle: red at 0, green at 2, blue at 4.
    float sixths = 0.0f;
    // On a tie the earlier channel wins, with the same hue: yellow gives 1 here, and the green
    // branch would give 2 - 1.
    if (max == c.r) {
        sixths = (c.g - c.b) / delta;
    } else if (max == c.g) {
        sixths = 2.0f + (c.b - c.r) / delta;
    } else {
        sixths = 4.0f + (c.r - c.g) / delta;
    }
    h = sixths / 6.0f;
    // Hues between magenta and red come out negative: magenta gives -1/6, which becomes 5/6.
    if (h < 0.0f) h += 1.0f;
    // A hue a hair below 0 rounds up to exactly 1 above; that is red, 0.
    if (h >= 1.0f) h = 0.0f;
}

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    Color c(v, v, v, 1.0f);
    // A non-finite hue has no sector; such colours come out grey.
    if (s > 0.0f && std::isfinite(h)) {
        // Subtracting the floor wraps negative hues too: -0.25 becomes 0.75, so sixths is 4.5,
        // sector 4 with f 0.5.
        const float sixths = (h - std::floor(h)) * 6.0f;
        const float sector = std::floor(sixths);
        const float f = sixths - sector;
        // p is the lowest channel; across a sector q falls from v to p and t rises from p to v.
        // With sixths 0.5 and s and v both 1, p is 0 and t is 0.5, giving (1, 0.5, 0).
        const float p = v * (1.0f - s);
        const float q = v * (1.0f - s * f);
        const float t = v * (1.0f - s * (1.0f - f));
        // A hue a hair below 0 wraps to exactly 1.0, sector 6: that is red's sector, 0.
        switch (static_cast<int>(sector) % 6) {
            case 0:
                // Three values leave alpha at its default of 1, so the colour stays opaque.
                c = {v, t, p};
                break;
            case 1:
                c = {q, v, p};
                break;
            case 2:
                c = {p, v, t};
                break;
            case 3:
                c = {p, q, v};
                break;
            case 4:
                c = {t, p, v};
                break;
            default:
                c = {v, p, q};
                break;
        }
    }
    if (!hdr) {
        c.r = Mathf::Clamp01(c.r);
        c.g = Mathf::Clamp01(c.g);
        c.b = Mathf::Clamp01(c.b);
    }
    return c;
}

bool Color::TryParseHtmlString(std::string_view text, Color& color) {
    if (text.empty() || text[0] != '#') return false;
    const std::string_view hex = text.substr(1);
    const std::size_t n = hex.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return false;
    const bool shortForm = n <= 4;
    const std::size_t channels = shortForm ? n : n / 2;
    // Alpha starts at 255 and is overwritten only when the text has a fourth channel.
    std::uint8_t bytes[4] = {0, 0, 0, 255};
    for (std::size_t i = 0; i < channels; ++i) {
        int value = 0;
        if (shortForm) {
            const int d = HexDigit(hex[i]);
            if (d < 0) return false;
            // "#F80" means "#FF8800".
            value = d * 17;
        } else {
            // The length is 6 or 8 here, so the second digit of each pair exists.
            const int hi = HexDigit(hex[2 * i]);
            const int lo = HexDigit(hex[2 * i + 1]);
            if (hi < 0 || lo < 0) return false;
            value = hi * 16 + lo;
        }
        bytes[i] = static_cast<std::uint8_t>(value);
    }
    // The output is assigned only after every digit has passed, so a failure part way cannot leave
    // a half-read colour.
    color = Color(Color32(bytes[0], bytes[1], bytes[2], bytes[3]));
    return true;
}

// A channel of 0.2 becomes 51 and prints as "33". TryParseHtmlString needs a '#' put in front to
// read the result back.
std::string Color::ToHtmlStringRGB(Color c) {
    const Color32 c32(c);
    std::string out;
    AppendHexByte(out, c32.r);
    AppendHexByte(out, c32.g);
    AppendHexByte(out, c32.b);
    return out;
}

std::string Color::ToHtmlStringRGBA(Color c) {
    std::string out = ToHtmlStringRGB(c);
    AppendHexByte(out, Color32(c).a);
    return out;
}

}  // namespace engine
