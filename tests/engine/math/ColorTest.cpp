/*
 * Checks Color and Color32: conversion to and from HSV, tolerant equality, rounding to bytes, HTML
 * hex text and arithmetic. Most tests walk a table of inputs with hand-worked results, and others
 * send a value through a conversion and back. Color's own == does much of the comparing and allows
 * a tiny difference, so the equality test underpins the others. Exact results are checked through
 * Color32 bytes or strings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/MathTestSupport.h"

namespace engine {
namespace {

// Hue is a fraction of a full turn. For (0.5, 0.25, 0) the spread is 0.5, so hue is 0.25 / 0.5 / 6
// = 1/12, saturation is 0.5 / 0.5 = 1 and value is the largest channel, 0.5.
TEST(Color, RGBToHSVKnownValues) {
    struct Case {
        Color c;
        float h, s, v;
    };
    const Case cases[] = {
        {Color::red(), 0.0f, 1.0f, 1.0f},
        {Color::green(), 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::blue(), 2.0f / 3.0f, 1.0f, 1.0f},
        {Color::magenta(), 5.0f / 6.0f, 1.0f, 1.0f},
        {Color(0.5f, 0.25f, 0.0f), 1.0f / 12.0f, 1.0f, 0.5f},
        {Color(0.2f, 0.4f, 0.4f), 0.5f, 0.5f, 0.4f},
        {Color::gray(), 0.0f, 0.0f, 0.5f},  // no hue, no saturation
        {Color::black(), 0.0f, 0.0f, 0.0f},
        {Color(2.0f, 1.0f, 1.0f), 0.0f, 0.5f, 2.0f},  // HDR value above 1
    };
    for (const Case& c : cases) {
        // Starts outside the valid range, so an output left unset fails even where 0 is expected.
        float h = -1, s = -1, v = -1;
        Color::RGBToHSV(c.c, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-6f) << testing::PrintToString(c.c);
        EXPECT_NEAR(s, c.s, 1e-6f) << testing::PrintToString(c.c);
        EXPECT_NEAR(v, c.v, 1e-6f) << testing::PrintToString(c.c);
    }
    // Red with a trace of blue sits just below a full turn, never at or past 1.
    float h = 0, s = 0, v = 0;
    // The raw hue is -0.001 / 6, about -0.00017, and a full turn is added to make it about 0.9998.
    Color::RGBToHSV(Color(1.0f, 0.0f, 0.001f), h, s, v);
    EXPECT_GT(h, 0.99f);
    EXPECT_LT(h, 1.0f);
    // Here the raw hue is so small that adding 1 rounds to exactly 1.0 in a float. The result must
    // still be below 1, and 0 is accepted.
    Color::RGBToHSV(Color(1.0f, 0.0f, 1e-9f), h, s, v);
    EXPECT_GE(h, 0.0f);
    EXPECT_LT(h, 1.0f);
}

TEST(Color, HSVToRGBWrapsHueAndClampsOnlyWithoutHdr) {
    EXPECT_TRUE(Color::HSVToRGB(0.0f, 1.0f, 1.0f) == Color::red());
    EXPECT_TRUE(Color::HSVToRGB(1.0f, 1.0f, 1.0f) == Color::red());
    // The largest float below 1 must still land in the last sixth of the colour wheel and come out
    // red.
    EXPECT_TRUE(Color::HSVToRGB(std::nextafter(1.0f, 0.0f), 1.0f, 1.0f) == Color::red());
    EXPECT_TRUE(Color::HSVToRGB(-1e-9f, 1.0f, 1.0f) == Color::red());  // wraps to exactly 1.0
    // Spelled out as (1, 1, 0) because Color::yellow() is a different shade, FFEB04.
    EXPECT_TRUE(Color::HSVToRGB(1.0f / 6.0f, 1.0f, 1.0f) == Color(1.0f, 1.0f, 0.0f));
    EXPECT_TRUE(Color::HSVToRGB(1.25f, 1.0f, 1.0f) == Color::HSVToRGB(0.25f, 1.0f, 1.0f));
    EXPECT_TRUE(Color::HSVToRGB(-0.25f, 1.0f, 1.0f) == Color::HSVToRGB(0.75f, 1.0f, 1.0f));
    EXPECT_TRUE(Color::HSVToRGB(0.7f, 0.0f, 0.3f) == Color(0.3f, 0.3f, 0.3f));  // no saturation: grey
    // Value 2 at half saturation gives channels between 1 and 2. Without HDR, as in the next
    // check, they are cut to 1 and the colour turns white.
    EXPECT_TRUE(Color::HSVToRGB(0.5f, 0.5f, 2.0f) == Color(1.0f, 2.0f, 2.0f));
    EXPECT_TRUE(Color::HSVToRGB(0.5f, 0.5f, 2.0f, false) == Color(1.0f, 1.0f, 1.0f));
    // A NaN hue is treated as having no hue, giving a grey of the requested value.
    EXPECT_TRUE(Color::HSVToRGB(std::numeric_limits<float>::quiet_NaN(), 1.0f, 0.5f) ==
                Color(0.5f, 0.5f, 0.5f));
}

TEST(Color, HSVRoundTripsAcrossTheCube) {
    // Six steps per channel give 216 colours. The greys among them have no real hue, yet they
    // survive because their saturation is 0.
    const float steps[] = {0.0f, 0.1f, 0.35f, 0.5f, 0.8f, 1.0f};
    for (float r : steps) {
        for (float g : steps) {
            for (float b : steps) {
                const Color c(r, g, b);
                float h = 0, s = 0, v = 0;
                Color::RGBToHSV(c, h, s, v);
                EXPECT_TRUE(Color::HSVToRGB(h, s, v) == c) << testing::PrintToString(c);
            }
        }
    }
}

// The limit applies to the squared difference: 0.99999e-5 squared is just under 1e-10 and
// 1.00001e-5 squared just over. Alpha starts at 0 because near 1 a float is too coarse to hold
// such steps precisely.
TEST(Color, EqualityIncludesAlphaAtOneInTenBillion) {
    const Color c(0.2f, 0.4f, 0.6f, 0.0f);
    EXPECT_TRUE(c == Color(0.2f, 0.4f, 0.6f, 0.99999e-5f));
    EXPECT_FALSE(c == Color(0.2f, 0.4f, 0.6f, 1.00001e-5f));
    EXPECT_TRUE(Color::clear() != Color::black());
}

TEST(Color, Color32ConversionRoundsAndClamps) {
    struct Case {
        float in;
        std::uint8_t out;
    };
    const Case cases[] = {{0.0f, 0},     {1.0f, 255},        {0.5f, 128},
                          {0.498f, 127}, {1.0f / 255.0f, 1}, {2.0f, 255},
                          {-0.3f, 0},    {0.2f, 51},         {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(Color32(Color(c.in, c.in, c.in, c.in)).r, c.out) << c.in;
    }
    const Color32 c32(Color(1.0f, 0.5f, 0.0f, 0.25f));
    EXPECT_TRUE(c32 == Color32(255, 128, 0, 64));
    EXPECT_TRUE(Color(Color32(255, 51, 0, 102)) == Color(1.0f, 0.2f, 0.0f, 0.4f));
    // Every byte survives the trip through float.
    for (int i = 0; i < 256; ++i) {
        const auto byte = static_cast<std::uint8_t>(i);
        EXPECT_EQ(Color32(Color(Color32(byte, byte, byte, byte))).g, byte);
    }
}

// In the short forms each digit is doubled, so 8 becomes 0x88 = 136. Without alpha digits the
// colour is opaque, 255.
TEST(Color, ParsesHtmlHexInAllFourLengths) {
    struct Case {
        const char* text;
        Color32 expected;
    };
    const Case cases[] = {
        {"#FF8000", {255, 128, 0, 255}}, {"#ff800080", {255, 128, 0, 128}}, {"#F80", {255, 136, 0, 255}},
        {"#f808", {255, 136, 0, 136}},   {"#0a0B0c", {10, 11, 12, 255}},
    };
    for (const Case& c : cases) {
        Color color;
        ASSERT_TRUE(Color::TryParseHtmlString(c.text, color)) << c.text;
        EXPECT_TRUE(Color32(color) == c.expected) << c.text << " gave " << testing::PrintToString(color);
    }
}

TEST(Color, RejectsMalformedHtmlAndLeavesTheColourAlone) {
    // Covers a missing hash, wrong digit counts (0, 2, 5, 7 and 9), letters that are not hex, and
    // spaces. "#FF 000" has the right length, so only the check of each character can reject it.
    for (const char* text : {"", "#", "FF8000", "#FF", "#FF800", "#FF80001", "#FF8000FF0", "#GG0000",
                             "#12345z", " #FF8000", "#FF 000"}) {
        // Four distinct values, so that even a partly written result would be noticed.
        Color color(0.1f, 0.2f, 0.3f, 0.4f);
        EXPECT_FALSE(Color::TryParseHtmlString(text, color)) << '"' << text << '"';
        EXPECT_TRUE(color == Color(0.1f, 0.2f, 0.3f, 0.4f)) << text;
    }
}

TEST(Color, FormatsHtmlHexUpperCaseWithoutHash) {
    EXPECT_EQ(Color::ToHtmlStringRGB(Color::red()), "FF0000");
    EXPECT_EQ(Color::ToHtmlStringRGB(Color(0.0f, 0.5f, 1.0f, 0.0f)), "0080FF");
    EXPECT_EQ(Color::ToHtmlStringRGBA(Color(1.0f, 0.5f, 0.0f, 0.25f)), "FF800040");
    EXPECT_EQ(Color::ToHtmlStringRGBA(Color(2.0f, -1.0f, 0.0f, 1.0f)), "FF0000FF");  // clamped
    EXPECT_EQ(Color::ToHtmlStringRGB(Color::yellow()), "FFEB04");

    const Color original(Color32(18, 52, 86, 120));
    Color parsed;
    // The formatter leaves out the hash that the parser insists on, so it is put back here.
    std::string html = "#";
    html += Color::ToHtmlStringRGBA(original);
    ASSERT_TRUE(Color::TryParseHtmlString(html, parsed));
    EXPECT_TRUE(parsed == original);
}

TEST(Color, ArithmeticAndLerpCoverAlpha) {
    const Color a(0.2f, 0.4f, 0.6f, 1.0f);
    const Color b(0.6f, 0.0f, 0.2f, 0.0f);
    EXPECT_TRUE(Color::Lerp(a, b, 0.5f) == Color(0.4f, 0.2f, 0.4f, 0.5f));
    EXPECT_TRUE(Color::Lerp(a, b, 4.0f) == b);
    // At t = -1 the result is 2a - b, so red is 0.4 - 0.6 = -0.2 and alpha is 2. Nothing is
    // clamped.
    EXPECT_TRUE(Color::LerpUnclamped(a, b, -1.0f) == Color(-0.2f, 0.8f, 1.0f, 2.0f));
    EXPECT_TRUE(a * Color(0.5f, 0.5f, 1.0f, 0.5f) == Color(0.1f, 0.2f, 0.6f, 0.5f));
    EXPECT_TRUE(a * 2.0f == Color(0.4f, 0.8f, 1.2f, 2.0f));
    EXPECT_TRUE(a + b - a == b);
    EXPECT_TRUE(Color::grey() == Color::gray());
}

}  // namespace
}  // namespace engine
