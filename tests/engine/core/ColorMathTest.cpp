// Colour maths: HSV conversions at the boundary hues and channel ties, blends, hex text for content files,
// and gradient evaluation over unsorted, out-of-range and missing keys.
#include "engine/core/ColorMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>

#include "FloatMatchers.h"

using engine::Color;
using engine::Gradient;
namespace ColorMath = engine::ColorMath;

namespace engine {
// The test framework finds this printer through the namespace of Color, so it has to be in engine
// and not in the unnamed namespace below.
void PrintTo(const Color& c, std::ostream* os) { *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }
}  // namespace engine

namespace {
::testing::AssertionResult ColorNear(const Color& actual, const Color& expected) {
    const float d[] = {actual.r - expected.r, actual.g - expected.g, actual.b - expected.b, actual.a - expected.a};
    // The comparison is written as "not within the limit" so that a NaN channel, for which each
    // comparison is false, counts as a difference.
    for (const float x : d)
        if (!(std::fabs(x) <= 1e-5f))
            return ::testing::AssertionFailure() << ::testing::PrintToString(actual) << " is not "
                                                 << ::testing::PrintToString(expected);
    return ::testing::AssertionSuccess();
}
}  // namespace

TEST(ColorMath, HSVToRGBWrapsOneSixthBeyondTheHueRangeThenGivesBlack) {
    struct Case {
        const char* what;
        float h, s, v;
        bool hdr;
        Color expected;
    };
    // The hue may overshoot 0 to 1 by up to one sixth on either side. Hue 1.1 is read as 0.1,
    // which is 0.6 of the way from red to yellow, but 1.2 is too far and gives black. Saturation 0
    // has to be handled before the hue is looked at, or the grey with hue 5 would be black too.
    // For the orange the channels lie between 0.8 and 0.8 * (1 - 0.5) = 0.4, with green halfway at
    // 0.6.
    const Case cases[] = {
        {"red", 0, 1, 1, true, {1, 0, 0}},
        {"yellow", 1.0f / 6, 1, 1, true, {1, 1, 0}},
        {"green", 1.0f / 3, 1, 1, true, {0, 1, 0}},
        {"blue", 2.0f / 3, 1, 1, true, {0, 0, 1}},
        {"orange, half saturated and dim", 1.0f / 12, 0.5f, 0.8f, true, {0.8f, 0.6f, 0.4f}},
        {"hue 1 is red", 1, 1, 1, true, {1, 0, 0}},
        {"hue 1.1 wraps once", 1.1f, 1, 1, true, {1, 0.6f, 0}},
        {"hue -0.1 wraps once", -0.1f, 1, 1, true, {1, 0, 0.6f}},
        {"hue 1.2 is black", 1.2f, 1, 1, true, {0, 0, 0}},
        {"hue 3 is black", 3, 1, 1, true, {0, 0, 0}},
        {"hue -0.2 is black", -0.2f, 1, 1, true, {0, 0, 0}},
        {"no saturation is grey whatever the hue", 5, 0, 0.7f, true, {0.7f, 0.7f, 0.7f}},
        {"no value is black", 0.5f, 1, 0, true, {0, 0, 0}},
        {"hdr keeps bright channels", 0, 0.5f, 2, true, {2, 1, 1}},
        {"ldr clamps them", 0, 0.5f, 2, false, {1, 1, 1}},
        {"ldr clamps a bright grey", 0, 0, 3, false, {1, 1, 1}},
    };
    for (const Case& c : cases) EXPECT_TRUE(ColorNear(ColorMath::HSVToRGB(c.h, c.s, c.v, c.hdr), c.expected)) << c.what;
}

TEST(ColorMath, RGBToHSVBreaksTiesTowardsRedThenGreen) {
    struct Case {
        const char* what;
        Color rgb;
        float h, s, v;
    };
    // For the blue-dominant colour the channels span 0.8 - 0.2 = 0.6, so saturation is 0.6 / 0.8 =
    // 0.75 and hue is (4 + (0.2 - 0.4) / 0.6) / 6 = 0.6111. Magenta measured from red comes out at
    // -1/6 and is wrapped to 5/6.
    const Case cases[] = {
        {"red", {1, 0, 0}, 0, 1, 1},
        {"green", {0, 1, 0}, 1.0f / 3, 1, 1},
        {"blue", {0, 0, 1}, 2.0f / 3, 1, 1},
        {"magenta: red/blue tie goes to red", {1, 0, 1}, 5.0f / 6, 1, 1},
        {"yellow: red/green tie goes to red", {1, 1, 0}, 1.0f / 6, 1, 1},
        {"cyan: green/blue tie goes to green", {0, 1, 1}, 0.5f, 1, 1},
        {"grey", {0.5f, 0.5f, 0.5f}, 0, 0, 0.5f},
        {"black", {0, 0, 0}, 0, 0, 0},
        {"blue dominant", {0.2f, 0.4f, 0.8f}, 0.6111111f, 0.75f, 0.8f},
        {"hdr", {2, 1, 1}, 0, 0.5f, 2},
    };
    for (const Case& c : cases) {
        // Starting from -1 shows up an output that was not written; a leftover 0 could pass for a
        // right answer.
        float h = -1, s = -1, v = -1;
        ColorMath::RGBToHSV(c.rgb, h, s, v);
        EXPECT_FLOAT_REL(h, c.h) << c.what;
        EXPECT_FLOAT_REL(s, c.s) << c.what;
        EXPECT_FLOAT_REL(v, c.v) << c.what;
    }
    // Steps of 0.25 are exact in binary, so each loop does reach 1. The 125 colours include greys
    // and black, which lose their hue but must still come back unchanged.
    for (float r = 0; r <= 1; r += 0.25f)
        for (float g = 0; g <= 1; g += 0.25f)
            for (float b = 0; b <= 1; b += 0.25f) {
                float h, s, v;
                ColorMath::RGBToHSV({r, g, b}, h, s, v);
                EXPECT_TRUE(ColorNear(ColorMath::HSVToRGB(h, s, v), {r, g, b})) << "round trip";
            }
}

TEST(ColorMath, LerpBlendsAllChannels) {
    const Color a(0, 0, 0, 0), b(1, 0.5f, 0.25f, 1);
    EXPECT_TRUE(ColorNear(ColorMath::Lerp(a, b, 0.5f), {0.5f, 0.25f, 0.125f, 0.5f}));
    // A factor of 3 is clamped to 1 and gives b itself, while the unclamped form below carries on
    // past b, alpha included.
    EXPECT_TRUE(ColorNear(ColorMath::Lerp(a, b, 3), b));
    EXPECT_TRUE(ColorNear(ColorMath::LerpUnclamped(a, b, 2), {2, 1, 0.5f, 2}));
}

TEST(ColorMath, HexTextParsesTheLongAndShortFormsAndRoundTrips) {
    // Six digits leave alpha at 1, eight set it, and the case of the letters does not matter. Two
    // digits are one channel over 255, so 80 is 128 / 255.
    EXPECT_EQ(ColorMath::ParseHex("#FF8000"), Color(1, 128 / 255.0f, 0, 1));
    EXPECT_EQ(ColorMath::ParseHex("#ff800040"), Color(1, 128 / 255.0f, 0, 64 / 255.0f));
    // The short forms write each channel with one digit, which stands for itself twice (#F80 is #FF8800).
    struct Case {
        const char* text;
        Color expected;
    };
    const Case shortForms[] = {
        {"#F80", Color(1, 136 / 255.0f, 0, 1)},
        {"#f80", Color(1, 136 / 255.0f, 0, 1)},
        {"#000", Color(0, 0, 0, 1)},
        {"#F804", Color(1, 136 / 255.0f, 0, 68 / 255.0f)},
        {"#1abF", Color(17 / 255.0f, 170 / 255.0f, 187 / 255.0f, 1)},
        {"#0000", Color(0, 0, 0, 0)},
    };
    for (const Case& c : shortForms) EXPECT_EQ(ColorMath::ParseHex(c.text), c.expected) << c.text;
    // Some of these have an accepted length but a wrong character: "#FF8000-1" has eight
    // characters after the mark and "#F8-0" has four. A number parser that takes a sign would let
    // them through, so each character has to be a hex digit.
    for (const char* bad : {"", "#", "FF8000", "#FF800", "#FF80000", "#FF8000 ", "#GG8000", "#FF8000-1", "0xFF8000",
                            "#F", "#F8", "#G80", "#F80 ", "F80", "#F8-0"})
        EXPECT_EQ(ColorMath::ParseHex(bad), std::nullopt) << '"' << bad << '"';

    EXPECT_EQ(ColorMath::ToHex({1, 0.5f, 0}), "#FF8000");  // 127.5 rounds to the even 128
    // Channels outside 0 to 1 are clamped to FF and 00. The alpha of 0.25 is 63.75 out of 255 and
    // rounds to 64, which is 40 in hex.
    EXPECT_EQ(ColorMath::ToHex({2, -1, 0, 0.25f}, true), "#FF000040");
    EXPECT_EQ(ColorMath::ToHex(*ColorMath::ParseHex("#12AbEf"), false), "#12ABEF");
}

TEST(Gradient, BlendsBetweenSortedKeysAndHoldsTheEnds) {
    // The colour keys are given out of order on purpose, and the checks below expect them sorted
    // by time.
    const Gradient g({{Color::Red(), 1.0f}, {Color::Blue(), 0.0f}, {Color::Green(), 0.5f}},
                     {{0.0f, 0.0f}, {1.0f, 1.0f}});
    ASSERT_EQ(g.colorKeys().size(), 3u);
    EXPECT_EQ(g.colorKeys()[0].color, Color::Blue());
    EXPECT_EQ(g.colorKeys()[2].color, Color::Red());

    struct Case {
        float time;
        Color expected;
    };
    // Colour and alpha come from separate key lists. At 0.25 the colour is halfway from blue to
    // green, whose key is at 0.5, while alpha is a quarter of the way along its own 0 to 1.
    const Case cases[] = {
        {-1.0f, {0, 0, 1, 0}}, {0.0f, {0, 0, 1, 0}},         {0.25f, {0, 0.5f, 0.5f, 0.25f}},
        {0.5f, {0, 1, 0, 0.5f}}, {0.75f, {0.5f, 0.5f, 0, 0.75f}}, {1.0f, {1, 0, 0, 1}}, {7.0f, {1, 0, 0, 1}},
    };
    for (const Case& c : cases) EXPECT_TRUE(ColorNear(g.Evaluate(c.time), c.expected)) << "time " << c.time;
}

TEST(Gradient, DefaultsAndUnusualKeys) {
    // A default gradient is not an empty one: it has two colour keys, and both are white.
    EXPECT_TRUE(ColorNear(Gradient().Evaluate(0.3f), Color::White()));
    EXPECT_EQ(Gradient().colorKeys().size(), 2u);

    // No keys at all: white and opaque. Key colours' own alpha never shows; alpha keys decide it.
    Gradient empty({}, {});
    EXPECT_TRUE(ColorNear(empty.Evaluate(0.5f), Color::White()));
    // A single key gives its colour at all times. The colour's own alpha of 0 is ignored, and as
    // there are still no alpha keys the result is opaque.
    empty.setColorKeys({{Color(1, 0, 0, 0.0f), 0.2f}});
    EXPECT_TRUE(ColorNear(empty.Evaluate(0.9f), {1, 0, 0, 1}));

    // Times outside 0..1 are clamped; keys at the same time keep their given order.
    Gradient g;
    // Blue's time of 2 becomes 1 and the alpha key's -3 becomes 0. Green and red share a time, so
    // the sort has to be stable to keep green first.
    g.SetKeys({{Color::Green(), 0.5f}, {Color::Red(), 0.5f}, {Color::Blue(), 2.0f}}, {{0.5f, -3.0f}});
    EXPECT_EQ(g.colorKeys()[0].color, Color::Green());
    EXPECT_EQ(g.colorKeys()[2].time, 1.0f);
    EXPECT_EQ(g.alphaKeys()[0].time, 0.0f);
    // Halfway between 0.5 and 1 the blend starts from red, the later of the two keys at 0.5, and
    // so contains no green.
    EXPECT_TRUE(ColorNear(g.Evaluate(0.75f), {0.5f, 0, 0.5f, 0.5f}));
}
