// Colours: linear float RGBA (components nominally 0..1, HDR values above 1 allowed), 8-bit Color32,
// HSV conversion and "#RRGGBB" html notation.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/math/Mathf.h"

namespace engine {

struct Color;

// 8 bits per channel, 0..255.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha)
        : r(red), g(green), b(blue), a(alpha) {}
    // Each component clamped to [0, 1], scaled by 255 and rounded to the nearest step (NaN gives 0).
    explicit Color32(const Color& c);
};

constexpr bool operator==(Color32 a, Color32 b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    // Each channel divided by 255.
    explicit constexpr Color(Color32 c)
        : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

    static constexpr Color white() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    // The engine's traditional warm yellow, (255, 235, 4), not pure (1, 1, 0).
    static constexpr Color yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
    static constexpr Color cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color grey() { return gray(); }
    // Fully transparent black.
    static constexpr Color clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    constexpr Color& operator+=(Color o) {
        r += o.r;
        g += o.g;
        b += o.b;
        a += o.a;
        return *this;
    }
    constexpr Color& operator-=(Color o) {
        r -= o.r;
        g -= o.g;
        b -= o.b;
        a -= o.a;
        return *this;
    }
    constexpr Color& operator*=(float s) {
        r *= s;
        g *= s;
        b *= s;
        a *= s;
        return *this;
    }

    // All four components, t clamped to [0, 1].
    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, Mathf::Clamp01(t)); }
    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }

    // Hue, saturation and value of c's RGB, each in [0, 1] (h in [0, 1)); h = 0 for greys, s = 0 for
    // black.
    static void RGBToHSV(Color c, float& h, float& s, float& v);
    // Opaque colour from hue (wrapped into [0, 1), so 1 is red again; a non-finite hue gives grey),
    // saturation and value. With hdr false the channels are clamped to [0, 1]; with hdr true a value above
    // 1 gives channels above 1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);

    // Parses "#RGB", "#RGBA", "#RRGGBB" or "#RRGGBBAA" (hex, either case; alpha defaults to opaque).
    // On anything else returns false and leaves color untouched.
    static bool TryParseHtmlString(std::string_view text, Color& color);
    // "RRGGBB" in upper-case hex, without the '#'; channels clamped and rounded as in Color32.
    static std::string ToHtmlStringRGB(Color c);
    // "RRGGBBAA" in upper-case hex, without the '#'.
    static std::string ToHtmlStringRGBA(Color c);
};

constexpr Color operator+(Color x, Color y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(Color x, Color y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
// Component-wise product (tinting).
constexpr Color operator*(Color x, Color y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(Color c, float s) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator*(float s, Color c) {
    return {c.r * s, c.g * s, c.b * s, c.a * s};
}
constexpr Color operator/(Color c, float s) {
    return {c.r / s, c.g / s, c.b / s, c.a / s};
}
// Approximate: equal when the summed squared differences of all four components are below 1e-10.
constexpr bool operator==(Color x, Color y) {
    const Color d = x - y;
    return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-5f * 1e-5f;
}

namespace detail {
// v clamped to [0, 1], scaled to 0..255 and rounded; NaN gives 0.
inline std::uint8_t UnitToByte(float v) {
    if (!(v > 0.0f)) return 0;
    if (v >= 1.0f) return 255;
    return static_cast<std::uint8_t>(Mathf::Round(v * 255.0f));
}
}  // namespace detail

inline Color32::Color32(const Color& c)
    : r(detail::UnitToByte(c.r)),
      g(detail::UnitToByte(c.g)),
      b(detail::UnitToByte(c.b)),
      a(detail::UnitToByte(c.a)) {}

}  // namespace engine
