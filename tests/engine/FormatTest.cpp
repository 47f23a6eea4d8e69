/*
 * Pins down the exact text that Format writes and accepts for doubles, floats, integers and
 * composite strings with numbered items. Cases mostly sit in tables, and a failing row prints its
 * own text or format. G17 and Compose without a culture argument follow Culture::Current(), which
 * ScopedCulture replaces for the length of a block, so the tables pass a culture outright. Writing
 * and reading are also checked against each other: G17 text must parse back to the same bits. Bad
 * input shows up in two ways, as an empty optional from the plain Parse functions and as a
 * FormatException from the OrThrow ones, ToString and Compose.
 */
#include "engine/core/Format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/core/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/core/TimeSpan.h"

using namespace Engine;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

// A culture with a decimal comma and dots between groups, and its own names for the special values.
Culture CommaCulture() {
    // Six fields are overridden on a default Culture; the rest, such as the group size and the
    // signs, keep their defaults. The two separators trade places with the invariant ones, so
    // 1234567.891 under N2 becomes 1.234.567,89.
    Culture culture;
    culture.name = "de-DE";
    culture.numberDecimalSeparator = ",";
    culture.numberGroupSeparator = ".";
    culture.nanSymbol = "n. def.";
    culture.positiveInfinitySymbol = "∞";
    culture.negativeInfinitySymbol = "-∞";
    return culture;
}

struct DoubleCase {
    double value;
    const char* text;
};

}  // namespace

// --- Culture ---

TEST(Culture, TheInvariantCultureIsCurrentUntilAScopeReplacesIt) {
    EXPECT_EQ(Culture::Current()->numberDecimalSeparator, ".");
    EXPECT_EQ(Culture::Invariant().nanSymbol, "NaN");
    EXPECT_EQ(Culture::Invariant().negativeInfinitySymbol, "-Infinity");
    EXPECT_EQ(Culture::Invariant().numberGroupSize, 3);
    {
        // Scopes nest like a stack. Closing the inner block must bring back the outer culture and
        // not the invariant one, which is why 1.5 is composed as 1,5 between the two closing
        // braces.
        ScopedCulture outer(CommaCulture());
        EXPECT_EQ(Culture::Current()->name, "de-DE");
        EXPECT_EQ(Format::G17(0.5), "0,5");
        {
            ScopedCulture inner(Culture::Invariant());
            EXPECT_EQ(Format::G17(0.5), "0.5");
        }
        EXPECT_EQ(Format::Compose("{0}", 1.5), "1,5");
    }
    EXPECT_EQ(Culture::Current()->name, "");
    EXPECT_EQ(Format::G17(0.5), "0.5");
}

// --- Floating point ---

TEST(Format, G17WritesSeventeenSignificantDigitsWithoutTrailingZeros) {
    // The decimal exponent picks the notation: from -4 to 16 the digits are written out, outside
    // that range the text turns scientific with at least two exponent digits. Hence 1e16 is
    // spelled in full but 1e17 is 1E+17, and 0.0001 stays plain but 0.00001 does not. Seventeen
    // digits expose the stored binary value, so 0.1 ends in 01, while 1.5 is exact and loses its
    // zeros. Negative zero keeps its sign.
    const DoubleCase cases[] = {
        {0.1, "0.10000000000000001"},
        {1e20, "1E+20"},
        {std::ldexp(1.0, -20), "9.5367431640625E-07"},
        {0.0, "0"},
        {-0.0, "-0"},
        {1.0, "1"},
        {0.5, "0.5"},
        {1.5, "1.5"},
        {-1.5, "-1.5"},
        {123456789012345678.0, "1.2345678901234568E+17"},
        {1e16, "10000000000000000"},
        {1e17, "1E+17"},
        {0.0001, "0.0001"},
        {0.00001, "1.0000000000000001E-05"},
        {-60, "-60"},
        {1.0 / 3, "0.33333333333333331"},
        // An exact tie at the 17th digit goes to the even digit.
        {1 + std::ldexp(1.0, -17), "1.0000076293945312"},
        {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.9406564584124654E-324"},
        {kNaN, "NaN"},
        {kInfinity, "Infinity"},
        {-kInfinity, "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format::G17(c.value, Culture::Invariant()), c.text) << c.text;
    }
}

TEST(Format, G17UsesTheCulturesSeparatorSignsAndSymbols) {
    Culture culture = CommaCulture();
    // An unusual sign makes both of its places visible, before the number and inside the exponent.
    // The infinity symbol is taken whole from the culture, so no ~ appears in it.
    culture.negativeSign = "~";
    EXPECT_EQ(Format::G17(-0.1, culture), "~0,10000000000000001");
    EXPECT_EQ(Format::G17(1e-7, culture), "9,9999999999999995E~08");
    EXPECT_EQ(Format::G17(kNaN, culture), "n. def.");
    EXPECT_EQ(Format::G17(-kInfinity, culture), "-∞");
}

TEST(Format, G17TextReadsBackAsTheSameDouble) {
    // The fixed seed makes a failure repeatable. The generator runs on across both cultures, so
    // the second one is tried with fresh values.
    RandomSource random(17);
    for (const Culture& culture : {Culture::Invariant(), CommaCulture()}) {
        for (int i = 0; i < 2000; ++i) {
            const uint64_t bits = uint64_t{random.NextUInt32()} << 32 | random.NextUInt32();
            // Raw bit patterns reach subnormals, extreme exponents and both signs, which numbers
            // drawn from an ordinary range would hardly touch.
            const double value = std::bit_cast<double>(bits);
            // A NaN is written as a bare symbol, so its payload bits cannot come back from the
            // text. NaN is checked once on its own after the loops.
            if (std::isnan(value)) {
                continue;
            }
            const std::string text = Format::G17(value, culture);
            const std::optional<double> parsed = Format::ParseDouble(text, culture);
            ASSERT_TRUE(parsed) << text;
            // Comparing bits is stricter than comparing doubles, since 0.0 == -0.0 would hide a
            // lost sign.
            ASSERT_EQ(std::bit_cast<uint64_t>(*parsed), bits) << text;
        }
    }
    EXPECT_TRUE(std::isnan(Format::ParseDouble(Format::G17(kNaN)).value()));
}

TEST(Format, ShortestWritesTheFewestDigitsThatReadBack) {
    // Digits are added only until the text reads back as the same double, so 0.1 needs one digit
    // and 1.0 / 3 needs sixteen. The switch to scientific comes earlier than for G17: 1e14 is
    // written out, 1e15 is not.
    const DoubleCase cases[] = {
        {0.1, "0.1"},
        {1e20, "1E+20"},
        {1e15, "1E+15"},
        {1e14, "100000000000000"},
        {123456789012345678.0, "1.2345678901234568E+17"},
        {-60, "-60"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {-0.0, "-0"},
        {1.0 / 3, "0.3333333333333333"},
        {kInfinity, "Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format::Shortest(c.value, Culture::Invariant()), c.text) << c.text;
        // R, and G without a digit count, must give the same text as Shortest.
        EXPECT_EQ(Format::ToString(c.value, "R", Culture::Invariant()), c.text) << c.text;
        EXPECT_EQ(Format::ToString(c.value, "G", Culture::Invariant()), c.text) << c.text;
    }
    // The case of the format letter carries over to the exponent letter.
    EXPECT_EQ(Format::ToString(1e20, "g", Culture::Invariant()), "1e+20");
    // A digit count after G limits the significant digits and also sets the switch to scientific.
    // 1234.5678 has four integer digits and fits into six, while 1234567 has seven and turns into
    // 1.23457E+06.
    EXPECT_EQ(Format::ToString(1234.5678, "G6", Culture::Invariant()), "1234.57");
    EXPECT_EQ(Format::ToString(1234567.0, "G6", Culture::Invariant()), "1.23457E+06");
}

TEST(Format, ShortestFloatSwitchesToScientificPastSevenDigits) {
    struct Case {
        float value;
        const char* text;
    };
    // Both 1e7f and 12345678.0f have eight integer digits, yet only the first turns scientific.
    // The second needs all eight digits to read back, so an exponent would save nothing.
    const Case cases[] = {
        {0.1f, "0.1"},           {1e7f, "1E+07"},
        {1234567.0f, "1234567"}, {12345678.0f, "12345678"},
        {-2.5f, "-2.5"},         {std::numeric_limits<float>::max(), "3.4028235E+38"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format::Shortest(c.value, Culture::Invariant()), c.text) << c.text;
    }
    // A fixed format works from the exact stored value, not from the shortest text. 0.1f is really
    // 0.10000000149..., which shows at the tenth decimal.
    EXPECT_EQ(Format::ToString(0.1f, "F10", Culture::Invariant()), "0.1000000015");
}

TEST(Format, FixedFormatsRoundTheExactValueWithHalvesToEven) {
    struct Case {
        double value;
        const char* format;
        const char* text;
    };
    // Rounding looks at the exact binary value, so only true halves count as ties: 0.125 goes to
    // 0.12 and 0.375 to 0.38. A carry may add a digit, as 99.96 becomes 100.0. The sign survives
    // when the digits round to zero, giving -0.00. F and N without a count mean two decimals, and
    // F never turns scientific here, even for 1e20.
    const Case cases[] = {
        // Exact halves go to the even digit.
        {0.125, "F2", "0.12"},
        {0.375, "F2", "0.38"},
        {2.5, "F0", "2"},
        {-2.5, "F0", "-2"},
        {3.5, "F0", "4"},
        {0.5, "N0", "0"},
        {-1234.5, "N0", "-1,234"},
        {1.005, "F2", "1.00"},  // really 1.00499999999999989...
        {9.5, "F0", "10"},
        {99.96, "N1", "100.0"},
        {-0.0001, "F2", "-0.00"},
        {1.5, "f10", "1.5000000000"},
        {0.1, "F20", "0.10000000000000000555"},
        {1e20, "F0", "100000000000000000000"},
        {1234567.891, "N2", "1,234,567.89"},
        {1234567.891, "N", "1,234,567.89"},
        {1234567.891, "F", "1234567.89"},
        {123.0, "N0", "123"},
        {kNaN, "F2", "NaN"},
        {-kInfinity, "N2", "-Infinity"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format::ToString(c.value, c.format, Culture::Invariant()), c.text)
            << c.value << " " << c.format;
    }
    EXPECT_EQ(Format::ToString(1234567.891, "N2", CommaCulture()), "1.234.567,89");
}

TEST(Format, UnknownFloatingFormatsThrow) {
    // D and X belong to integers, 0.00 is a picture rather than a letter with a count, and Q is no
    // known letter. The rest have a known letter but a count that is negative, followed by junk or
    // too long.
    for (const char* format : {"0.00", "D2", "X", "Q", "F-1", "F1x", "N1234567890"}) {
        EXPECT_THROW(Format::ToString(1.5, format), FormatException) << format;
    }
}

// --- Integers ---

TEST(Format, IntegerFormatsPadGroupAndWriteHex) {
    struct Case {
        int64_t value;
        const char* format;
        const char* text;
    };
    // The number after D is a minimum of digits that leaves out the sign, so -5 under D2 is -05,
    // and longer numbers are not cut. N and F accept integers too and append zero decimals. The
    // case of X sets the case of the hex digits.
    const Case cases[] = {
        {5, "D2", "05"},
        {-5, "D2", "-05"},
        {123, "D2", "123"},
        {42, "D", "42"},
        {42, "", "42"},
        {42, "G", "42"},
        {INT64_MIN, "D", "-9223372036854775808"},
        {1234567, "N0", "1,234,567"},
        {-1234567, "N2", "-1,234,567.00"},
        {5, "F1", "5.0"},
        {5, "F", "5.00"},
        {255, "X2", "FF"},
        {255, "x4", "00ff"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Format::ToString(c.value, c.format, Culture::Invariant()), c.text)
            << c.value << " " << c.format;
    }
    // Hex shows the two's complement at the width of the argument's own type, so an int32_t gives
    // eight digits and not sixteen.
    EXPECT_EQ(Format::ToString(int32_t{-1}, "X"), "FFFFFFFF");
    // A uint8_t must count as a number here, not as a character.
    EXPECT_EQ(Format::ToString(uint8_t{10}, "D3"), "010");
    // This value does not fit a signed 64-bit integer, so a detour through int64_t would print -1.
    EXPECT_EQ(Format::ToString(UINT64_MAX, "N0"), "18,446,744,073,709,551,615");
    EXPECT_EQ(Format::ToString(1234567, "N0", CommaCulture()), "1.234.567");
    // E, and G with a count, are refused for integers, although G with a count works for doubles.
    EXPECT_THROW(Format::ToString(5, "E2"), FormatException);
    EXPECT_THROW(Format::ToString(5, "G3"), FormatException);
}

// --- Parsing ---

TEST(Format, ParseDoubleTakesTheDefaultNumberStyles) {
    struct Case {
        const char* text;
        double value;
    };
    // Group separators after the first digit are skipped without checking their spacing, so 1,,2
    // reads as 12. A number out of range is no failure: 1e400 becomes infinity and 1e-400 becomes
    // zero. Symbols match in either case and may carry a sign.
    const Case cases[] = {
        {"1.5", 1.5},
        {" \t1.5\n ", 1.5},
        {"+1.5", 1.5},
        {"-1.5", -1.5},
        {"1,234.5", 1234.5},
        {"1,,2", 12},
        {"1e3", 1000},
        {"1E-3", 0.001},
        {"2.5e+2", 250},
        {".5", 0.5},
        {"5.", 5},
        {"007", 7},
        {"1e400", kInfinity},
        {"-1e400", -kInfinity},
        {"1e-400", 0.0},
        {"Infinity", kInfinity},
        {"-infinity", -kInfinity},
        {"+Infinity", kInfinity},
        {"0.10000000000000001", 0.1},
        {"1.7976931348623157E+308", std::numeric_limits<double>::max()},
    };
    for (const auto& c : cases) {
        const std::optional<double> parsed = Format::ParseDouble(c.text, Culture::Invariant());
        ASSERT_TRUE(parsed) << c.text;
        EXPECT_EQ(*parsed, c.value) << c.text;
    }
    // The sign of a zero needs signbit, because == treats 0.0 and -0.0 as equal. It must survive
    // both underflow and a plain -0.
    EXPECT_TRUE(std::signbit(Format::ParseDouble("-1e-400").value()));
    EXPECT_TRUE(std::signbit(Format::ParseDouble("-0").value()));
    // NaN differs from itself, so these texts cannot join the table above, which compares with ==.
    for (const char* text : {"NaN", "nan", "-NaN", "+NaN"}) {
        EXPECT_TRUE(std::isnan(Format::ParseDouble(text).value())) << text;
    }
}

TEST(Format, ParseDoubleRejectsAnythingElse) {
    // The whole text has to be used up, so a number followed by junk fails. A separator may not
    // come first, an exponent needs digits, and hex, brackets, trailing signs and blanks between
    // digits are refused.
    for (const char* text : {"", " ", "-", ".", "1.5x", "1e", "1e+", "1.2.3", ",1", "e5", "--1", "+-1",
                             "1 000", "0x10", "Infinityx", "1.5-", "1,5e", "(1)", "1e5.5"}) {
        EXPECT_FALSE(Format::ParseDouble(text, Culture::Invariant())) << text;
    }
    try {
        Format::ParseDoubleOrThrow("twelve");
        // Reached only if nothing was thrown; without it a call that wrongly succeeds would pass
        // unnoticed.
        FAIL() << "parsed";
    } catch (const FormatException& e) {
        EXPECT_STREQ(e.what(), "Input string was not in a correct format.");
    }
    EXPECT_EQ(Format::ParseDoubleOrThrow("12"), 12);
}

TEST(Format, ParseDoubleReadsTheCulturesSeparatorsAndSymbols) {
    const Culture culture = CommaCulture();
    EXPECT_EQ(Format::ParseDouble("1,5", culture), 1.5);
    EXPECT_EQ(Format::ParseDouble("1.234,5", culture), 1234.5);
    // The dot separates groups in this culture and is skipped, so the text reads as fifteen rather
    // than failing.
    EXPECT_EQ(Format::ParseDouble("1.5", culture), 15);
    EXPECT_EQ(Format::ParseDouble("∞", culture), kInfinity);
    EXPECT_TRUE(std::isnan(Format::ParseDouble("N. DEF.", culture).value()));
    EXPECT_FALSE(Format::ParseDouble("1,2,3", culture));
    // The culture's own symbols replace the invariant ones instead of adding to them.
    EXPECT_FALSE(Format::ParseDouble("Infinity", culture));
}

TEST(Format, ParseFloatRoundsOnceToSinglePrecision) {
    // Range is judged against float, not double: 1e39 would fit a double but lies above the
    // largest float, about 3.4e38, and so becomes infinity. A C++ style suffix is not accepted.
    EXPECT_EQ(Format::ParseFloat("0.1"), 0.1f);
    EXPECT_EQ(Format::ParseFloat(Format::Shortest(3.4028235e38f)), std::numeric_limits<float>::max());
    EXPECT_EQ(Format::ParseFloat("1e39"), std::numeric_limits<float>::infinity());
    EXPECT_FALSE(Format::ParseFloat("1f"));
}

TEST(Format, ParseIntAcceptsWhiteSpaceAndASignOnly) {
    EXPECT_EQ(Format::ParseInt(" -42 "), -42);
    EXPECT_EQ(Format::ParseInt("+7"), 7);
    EXPECT_EQ(Format::ParseInt("-0"), 0);
    EXPECT_EQ(Format::ParseInt("2147483647"), INT32_MAX);
    EXPECT_EQ(Format::ParseInt("-2147483648"), INT32_MIN);
    // Overflow gives an empty optional here, just like malformed text. The first two values miss
    // the int32_t range by one, and the third does not even fit 64 bits. Unlike ParseDouble, group
    // separators, decimals and exponents are refused.
    for (const char* text : {"2147483648", "-2147483649", "99999999999999999999", "", " ", "-", "1.0",
                             "1,000", "- 5", "5-", "1e3", "0x1F", "12a"}) {
        EXPECT_FALSE(Format::ParseInt(text)) << text;
    }
    EXPECT_EQ(Format::ParseInt64("9223372036854775807"), INT64_MAX);
    EXPECT_EQ(Format::ParseInt64("-9223372036854775808"), INT64_MIN);
    EXPECT_FALSE(Format::ParseInt64("9223372036854775808"));
    EXPECT_EQ(Format::ParseInt64OrThrow(" -8585921476854775808 "), -8585921476854775808);
}

TEST(Format, ParseInt64OrThrowTellsOverflowFromMalformedText) {
    try {
        Format::ParseInt64OrThrow("9223372036854775808");
        FAIL() << "parsed";
    } catch (const FormatException& e) {
        EXPECT_STREQ(e.what(), "Value was either too large or too small for an Int64.");
    }
    try {
        // The digits overflow before the x is reached, yet the text counts as malformed. The scan
        // therefore has to run to the end before overflow is reported.
        Format::ParseInt64OrThrow("99999999999999999999x");
        FAIL() << "parsed";
    } catch (const FormatException& e) {
        EXPECT_STREQ(e.what(), "Input string was not in a correct format.");
    }
}

// --- Composite formatting ---

TEST(Format, ComposeFillsItemsWithSpecsAndAlignment) {
    EXPECT_EQ(Format::Compose("{0} of {1:D2}", 3, 5), "3 of 05");
    // Doubled braces stand for one literal brace. The text reads as {{, then the item {0}, then
    // }}, which gives {7}.
    EXPECT_EQ(Format::Compose("{{{0}}}", 7), "{7}");
    // A positive width pads on the left and a negative one on the right. The spec is applied
    // before the padding, so 5 becomes 05 and then fills three places.
    EXPECT_EQ(Format::Compose("[{0,5}|{0,-5}|{1,3:D2}]", "ab", 5), "[   ab|ab   | 05]");
    EXPECT_EQ(Format::Compose("{1}{0}{1}", 'a', "b"), "bab");
    EXPECT_EQ(Format::Compose("{0} {1} {2}", 0.1, true, false), "0.1 True False");
    EXPECT_EQ(Format::Compose("{0:N2} {1:G17} {2}", 1234.5, 0.1, 1e20), "1,234.50 0.10000000000000001 1E+20");
    EXPECT_EQ(Format::Compose("{0} {1}", 2.5f, uint64_t{18446744073709551615u}), "2.5 18446744073709551615");
    EXPECT_EQ(Format::Compose("{0}", TimeSpan::FromMinutes(1)), "00:01:00");
    EXPECT_EQ(Format::Compose("{0:D2}:{1:D2}:{2:D2}", 1, 2, 3), "01:02:03");
    // Blanks are allowed after the index and around the width, but not before the index, which the
    // next test rejects as { 0}.
    EXPECT_EQ(Format::Compose("{0 , 4 :D2}", 5), "  05");
    EXPECT_EQ(Format::Compose("no items"), "no items");
    // 2.75 is an exact tie between 2.7 and 2.8 and goes to the even digit, here with the decimal
    // comma of the culture passed in.
    EXPECT_EQ(Format::Compose(CommaCulture(), "{0:F1}", 2.75), "2,8");
}

TEST(Format, ComposeRejectsMalformedTextAndMissingArguments) {
    // The last entry is well formed but its index is too large to be accepted at all, so it gets
    // the malformed text message and not the one about the argument list.
    for (const char* format :
         {"{", "}", "{0", "{a}", "{ 0}", "{0:D2", "{0,}", "{0,x}", "a}b", "{0:{}}", "{1000000}"}) {
        try {
            Format::Compose(format, 1);
            FAIL() << format;
        } catch (const FormatException& e) {
            EXPECT_STREQ(e.what(), "Input string was not in a correct format.") << format;
        }
    }
    try {
        // The item itself is fine but only index 0 has an argument, and that case has its own
        // message.
        Format::Compose("{1}", 1);
        FAIL() << "an index past the arguments was accepted";
    } catch (const FormatException& e) {
        EXPECT_STREQ(e.what(),
                     "Index (zero based) must be greater than or equal to zero and less than the size of the "
                     "argument list.");
    }
    EXPECT_THROW(Format::Compose("{0:Q}", 1), FormatException);
}
