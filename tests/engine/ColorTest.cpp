/*
 * Checks the float color, the byte color and the conversions between them. Byte results are
 * compared exactly, while float colors are compared with Color's own tolerant equality, which one
 * test pins down from both sides. The HSV tests run a table through both directions and then cover
 * hue wrapping and values above 1.
 */
#include "engine/math/Color.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <type_traits>

using namespace Engine;

// The layout test passes a Color32 to std::bit_cast, which accepts trivially copyable types only.
static_assert(std::is_trivially_copyable_v<Color> && std::is_trivially_copyable_v<Color32>);

TEST(Color32, FromColorClampsScalesAndRoundsHalvesToEven) {
    struct Case {
        float channel;
        uint8_t expected;
    };
    // 2.5 / 255 and 3.5 / 255 scale back to exact halves, so they show the tie rule.
    const Case cases[] = {{0.0f, 0},          {1.0f, 255}, {0.5f, 128},  {2.5f / 255.0f, 2},
                          {3.5f / 255.0f, 4}, {-0.25f, 0}, {1.75f, 255}, {0.2f, 51}};
    // Halves go to the even neighbor: 2.5 gives 2, 3.5 gives 4, and 0.5 * 255 = 127.5 gives 128.
    // Inputs below 0 or above 1 end at 0 and 255.
    for (const Case& c : cases) {
        const Color32 converted(Color(c.channel, c.channel, c.channel, c.channel));
        EXPECT_EQ(converted, Color32(c.expected, c.expected, c.expected, c.expected)) << c.channel;
    }
    EXPECT_EQ(Color32(Color(1, 0.5f, 0, 1)), Color32(255, 128, 0, 255));
}

TEST(Color32, EveryByteSurvivesARoundTripThroughColor) {
    for (int value = 0; value < 256; ++value) {
        const auto byte = static_cast<uint8_t>(value);
        // Green runs against red and blue, and 255 is odd, so green never equals them and a mix-up
        // with it shows.
        const Color32 original(byte, static_cast<uint8_t>(255 - value), byte, 7);
        const Color asColor = original;
        EXPECT_EQ(Color32(asColor), original) << value;
    }
    const Color white = Color32(255, 255, 255, 255);
    // This compares plain floats, so full white must come out as exactly 1, without the tolerance
    // of Color.
    EXPECT_EQ(white.r, 1.0f);
}

TEST(Color32, LaysOutRedAtTheLowestAddress) {
    const auto bytes = std::bit_cast<std::array<uint8_t, 4>>(Color32(1, 2, 3, 4));
    EXPECT_EQ(bytes, (std::array<uint8_t, 4>{1, 2, 3, 4}));
}

TEST(Color, ConstantsAndEqualityWithinTheVectorTolerance) {
    EXPECT_EQ(Color32(Color::yellow()), Color32(255, 235, 4, 255));
    EXPECT_EQ(Color::grey(), Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(Color::clear().a, 0.0f);
    // A channel may differ by 0.000001 and still be equal, but not by 0.0001. The float color
    // comparisons in the other tests rely on this margin.
    EXPECT_EQ(Color(0.2f, 0.4f, 0.6f), Color(0.200001f, 0.4f, 0.6f));
    EXPECT_NE(Color(0.2f, 0.4f, 0.6f), Color(0.2001f, 0.4f, 0.6f));
    EXPECT_EQ(Color(0.1f, 0.2f, 0.3f).a, 1.0f);
}

TEST(Color, ArithmeticAndInterpolation) {
    const Color a(0.2f, 0.4f, 0.6f, 1.0f);
    const Color b(0.6f, 0.0f, 0.2f, 0.0f);
    EXPECT_EQ(a + b, Color(0.8f, 0.4f, 0.8f, 1.0f));
    // Results are not clamped: red is 0.2 - 0.6 = -0.4 here, and doubling below takes alpha to 2.
    EXPECT_EQ(a - b, Color(-0.4f, 0.4f, 0.4f, 1.0f));
    EXPECT_EQ(a * b, Color(0.12f, 0.0f, 0.12f, 0.0f));
    EXPECT_EQ(a * 2.0f, Color(0.4f, 0.8f, 1.2f, 2.0f));
    EXPECT_EQ(a / 2.0f, Color(0.1f, 0.2f, 0.3f, 0.5f));
    EXPECT_EQ(Color::Lerp(a, b, 0.5f), Color(0.4f, 0.2f, 0.4f, 0.5f));
    // Lerp limits the factor to 1 and so stops at b. LerpUnclamped goes on past it: red is 0.2 +
    // 0.4 * 2 = 1.0 and alpha is 1 - 1 * 2 = -1.
    EXPECT_EQ(Color::Lerp(a, b, 3.0f), b);
    EXPECT_EQ(Color::LerpUnclamped(a, b, 2.0f), Color(1.0f, -0.4f, -0.2f, -1.0f));
    EXPECT_FLOAT_EQ(Color::white().grayscale(), 1.0f);
    EXPECT_FLOAT_EQ(Color::red().grayscale(), 0.299f);
    EXPECT_FLOAT_EQ(a.maxColorComponent(), 0.6f);
}

TEST(Color, HsvConvertsBothWays) {
    struct Case {
        Color rgb;
        float h;
        float s;
        float v;
    };
    // In the last row the channels span 0.8 - 0.2 = 0.6, so saturation is 0.6 / 0.8 = 0.75 and hue
    // is (4 + (0.2 - 0.4) / 0.6) / 6 = 0.6111. Greys and black have no hue and report 0.
    const Case cases[] = {
        {Color::red(), 0.0f, 1.0f, 1.0f},
        {Color::green(), 1.0f / 3.0f, 1.0f, 1.0f},
        {Color::blue(), 2.0f / 3.0f, 1.0f, 1.0f},
        {Color(1, 1, 0), 1.0f / 6.0f, 1.0f, 1.0f},
        {Color::magenta(), 5.0f / 6.0f, 1.0f, 1.0f},
        {Color::gray(), 0.0f, 0.0f, 0.5f},
        {Color::black(), 0.0f, 0.0f, 0.0f},
        {Color(0.5f, 0.25f, 0.25f), 0.0f, 0.5f, 0.5f},
        {Color(0.2f, 0.4f, 0.8f), 0.6111111f, 0.75f, 0.8f},
    };
    for (const Case& c : cases) {
        // No expected value is -1, so an output that is left unwritten fails the checks.
        float h = -1;
        float s = -1;
        float v = -1;
        Color::RGBToHSV(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-5f) << c.rgb;
        EXPECT_NEAR(s, c.s, 1e-5f) << c.rgb;
        EXPECT_NEAR(v, c.v, 1e-5f) << c.rgb;
        EXPECT_EQ(Color::HSVToRGB(c.h, c.s, c.v), Color(c.rgb.r, c.rgb.g, c.rgb.b, 1.0f)) << c.rgb;
    }
}

TEST(Color, HsvHueWrapsAndHdrIsOptional) {
    EXPECT_EQ(Color::HSVToRGB(1.0f, 1.0f, 1.0f), Color::red());
    // A hue of -1/3 wraps to 2/3, which is blue.
    EXPECT_EQ(Color::HSVToRGB(-1.0f / 3.0f, 1.0f, 1.0f), Color::blue());
    // Value 2 with saturation 0.5 gives 2, 1, 1. Passing false for the last argument cuts the red
    // channel to 1, which leaves white.
    EXPECT_EQ(Color::HSVToRGB(0.0f, 0.5f, 2.0f), Color(2.0f, 1.0f, 1.0f));
    EXPECT_EQ(Color::HSVToRGB(0.0f, 0.5f, 2.0f, false), Color(1.0f, 1.0f, 1.0f));
}
