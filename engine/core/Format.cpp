/*
 * Turns numbers into text and text into numbers by the rules of a given culture, and fills in
 * composite format strings. Formatting parses the specifier first, then either lets the standard
 * library round to fixed decimals or lays out extracted digits in General. Parsing goes the other
 * way by rewriting the culture's text into the plain form that the standard library reads.
 * ComposeArguments sits on top and sends each item through FormatArgument. Nothing is kept between
 * calls; invalid specifiers throw, while the parsers returning an optional report failure as an
 * empty result.
 */
#include "engine/core/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Exceptions.h"

namespace Engine::Format {
namespace {

constexpr const char* kBadInput = "Input string was not in a correct format.";

[[noreturn]] void ThrowBadSpecifier() {
    throw FormatException("Format specifier was invalid.");
}

// --- Format specifiers --------------------------------------------------------------------------

struct Specifier {
    char letter;  // upper case
    // Chooses between 'e' and 'E' in exponents and between the two cases of hexadecimal digits.
    bool lowerCase;
    // Empty when no digits were given, which differs from zero: "F" takes the culture's number of
    // decimals, "F0" shows none.
    std::optional<int> precision;
};

// A standard specifier: one letter and up to nine digits. The empty text means "G".
Specifier ParseSpecifier(std::string_view format) {
    if (format.empty()) {
        return {'G', false, std::nullopt};
    }
    const char letter = format[0];
    const bool lowerCase = letter >= 'a' && letter <= 'z';
    if (!lowerCase && !(letter >= 'A' && letter <= 'Z')) {
        ThrowBadSpecifier();
    }
    // Clearing this bit turns an ASCII lower case letter into upper case, and is only valid
    // because other characters were refused above.
    const auto upper = static_cast<char>(letter & ~0x20);
    const std::string_view digits = format.substr(1);
    if (digits.empty()) {
        return {upper, lowerCase, std::nullopt};
    }
    // Nine digits give at most 999,999,999, so the sum below cannot overflow an int.
    if (digits.size() > 9) {
        ThrowBadSpecifier();
    }
    int precision = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') {
            ThrowBadSpecifier();
        }
        precision = precision * 10 + (c - '0');
    }
    return {upper, lowerCase, precision};
}

// --- Digits -------------------------------------------------------------------------------------

// A finite value as 0.d1d2d3... x 10^scale, trailing zeros removed; zero has no digits.
struct Significand {
    bool negative = false;
    std::string digits;
    // 1234.5 has the digits "12345" and scale 4; 0.00012 has the digits "12" and scale -3.
    int scale = 0;
};

// No binary fraction has more significant decimal digits than this (767 for a double), so asking for more
// only adds zeros.
constexpr int kMaxSignificantDigits = 800;

// The digits of |value| as the shortest round trip, or correctly rounded to `precision` significant digits.
template <class F>
Significand SignificandOf(F value, std::optional<int> precision) {
    Significand result;
    // Read from the sign bit rather than by comparison, so that negative zero keeps its sign.
    result.negative = std::signbit(value);
    if (value == 0) {
        return result;
    }
    // The extra room holds the decimal point and an exponent such as "e-324".
    char buffer[kMaxSignificantDigits + 16];
    const F magnitude = std::fabs(value);
    // In scientific notation the library counts digits after the point, hence one less than the
    // significant digits wanted. A given precision must be at least 1, which FormatFloating
    // ensures.
    const auto written =
        precision ? std::to_chars(buffer, std::end(buffer), magnitude, std::chars_format::scientific,
                                  std::min(*precision, kMaxSignificantDigits) - 1)
                  : std::to_chars(buffer, std::end(buffer), magnitude, std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<size_t>(written.ptr - buffer));
    const size_t e = text.find('e');
    for (const char c : text.substr(0, e)) {
        if (c != '.') {
            result.digits += c;
        }
    }
    // 150 at four digits arrives as "1.500e+02" and is left with "15"; the scale keeps the size of
    // the number.
    result.digits.erase(result.digits.find_last_not_of('0') + 1);
    int exponent = 0;
    // The integer reader does not accept a leading plus, so it is stepped over, while a minus
    // stays.
    const std::string_view exponentText = text.substr(e + (text[e + 1] == '+' ? 2 : 1));
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    // The library puts the point after the first digit and Significand puts it before, so the
    // power is one higher: 1.5e+02 becomes 0.15 x 10^3.
    result.scale = exponent + 1;
    return result;
}

// The general format: fixed notation unless the exponent is beyond what maxDigits can show.
std::string General(const Significand& number, int maxDigits, char exponentLetter, const Culture& culture) {
    std::string out;
    if (number.negative) {
        out += culture.negativeSign;
    }
    int pointPosition = number.scale;
    // With 15 digits allowed, 0.0001 has scale -3 and stays fixed, while 0.00001 has scale -4 and
    // becomes "1E-05". At the upper end, scale 16 is the first to switch.
    const bool scientific = pointPosition > maxDigits || pointPosition < -3;
    if (scientific) {
        pointPosition = 1;
    }
    size_t next = 0;
    // Places beyond the stored digits are filled with zeros, which restores those removed earlier:
    // digits "6" with scale 2 give "60".
    if (pointPosition > 0) {
        for (int i = 0; i < pointPosition; ++i) {
            out += next < number.digits.size() ? number.digits[next++] : '0';
        }
    } else {
        out += '0';
    }
    if (next < number.digits.size() || pointPosition < 0) {
        out += culture.numberDecimalSeparator;
        // A negative scale counts the zeros between the point and the first digit, so digits "1"
        // with scale -3 give "0.0001".
        out.append(static_cast<size_t>(std::max(0, -pointPosition)), '0');
        out.append(number.digits, next);
    }
    if (scientific) {
        const int exponent = number.scale - 1;
        out += exponentLetter;
        out += exponent < 0 ? culture.negativeSign : culture.positiveSign;
        // The exponent has at least two digits and grows when needed: "E-05", "E+100".
        const std::string digits = std::to_string(std::abs(exponent));
        if (digits.size() < 2) {
            out += '0';
        }
        out += digits;
    }
    return out;
}

// Groups are counted from the right by looking at how many digits remain. For "1234567" in threes,
// separators go in where 6 and 3 remain, giving 1,234,567. A group size of zero or less turns
// grouping off.
void AppendGrouped(std::string& out, std::string_view digits, const Culture& culture) {
    const auto size = static_cast<int>(culture.numberGroupSize);
    if (size <= 0) {
        out += digits;
        return;
    }
    for (size_t i = 0; i < digits.size(); ++i) {
        // The test for the first digit keeps "123456" from starting with a separator.
        if (i != 0 && (digits.size() - i) % static_cast<size_t>(size) == 0) {
            out += culture.numberGroupSeparator;
        }
        out += digits[i];
    }
}

// Integer digits, then the decimal separator and the fraction when there is one.
std::string FixedText(bool negative, std::string_view integerDigits, std::string_view fraction, bool grouped,
                      const Culture& culture) {
    std::string out;
    if (negative) {
        out += culture.negativeSign;
    }
    if (grouped) {
        AppendGrouped(out, integerDigits, culture);
    } else {
        out += integerDigits;
    }
    if (!fraction.empty()) {
        out += culture.numberDecimalSeparator;
        out += fraction;
    }
    return out;
}

// |value| correctly rounded to `decimals` places from its exact binary value, an exact half going to the
// even digit (2.5 gives 2, 0.125 gives 0.12), as the .NET Core formatter does.
template <class F>
std::string FixedFloating(F value, int decimals, bool grouped, const Culture& culture) {
    // Large enough for the widest value: the largest double has 309 digits before the point, to
    // which the decimals and the point are added.
    std::string text(static_cast<size_t>(decimals) + std::numeric_limits<F>::max_exponent10 + 8, '\0');
    const auto written = std::to_chars(text.data(), text.data() + text.size(), std::fabs(value),
                                       std::chars_format::fixed, decimals);
    text.resize(static_cast<size_t>(written.ptr - text.data()));
    const size_t point = text.find('.');
    const std::string_view digits(text);
    // The sign comes from the value before rounding, so -0.4 with no decimals gives "-0". With
    // zero decimals there is no point in the text, and the empty fraction makes FixedText leave
    // out the separator.
    return FixedText(std::signbit(value), digits.substr(0, point),
                     point == std::string::npos ? std::string_view() : digits.substr(point + 1), grouped,
                     culture);
}

// Handles G, R, F and N in either case. "R" ignores any precision, and "G0" behaves like "G": both
// print the shortest digits that read back as the same value.
template <class F>
std::string FormatFloating(F value, std::string_view format, int shortestMinDigits, const Culture& culture) {
    const Specifier specifier = ParseSpecifier(format);
    // Checked before the special values, so a bad specifier throws even for NaN or an infinity.
    if (specifier.letter != 'G' && specifier.letter != 'R' && specifier.letter != 'F' &&
        specifier.letter != 'N') {
        ThrowBadSpecifier();
    }
    if (std::isnan(value)) {
        return culture.nanSymbol;
    }
    if (std::isinf(value)) {
        return value > 0 ? culture.positiveInfinitySymbol : culture.negativeInfinitySymbol;
    }
    if (specifier.letter == 'F' || specifier.letter == 'N') {
        return FixedFloating(value, specifier.precision.value_or(culture.numberDecimalDigits),
                             specifier.letter == 'N', culture);
    }
    const char exponentLetter = specifier.lowerCase ? 'e' : 'E';
    if (specifier.letter == 'G' && specifier.precision.value_or(0) > 0) {
        return General(SignificandOf(value, specifier.precision), *specifier.precision, exponentLetter,
                       culture);
    }
    // Shortest digits; short numbers such as -60 still print in full rather than as -6E+01.
    const Significand number = SignificandOf(value, std::nullopt);
    // Fixed notation is kept while the integer part fits the larger of the two limits. As doubles,
    // 1234567890123456 has 16 digits and prints in full, but 1e15 has one digit and scale 16,
    // above 15, and prints as "1E+15".
    return General(number, std::max(static_cast<int>(number.digits.size()), shortestMinDigits),
                   exponentLetter, culture);
}

constexpr int kDoubleShortestDigits = 15;
// Only moves the switch to scientific notation and never drops digits: 1000000 as a float prints
// in full, ten times as much gives "1E+07".
constexpr int kFloatShortestDigits = 7;

// --- Parsing ------------------------------------------------------------------------------------

bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhite(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

// Folds ASCII letters only; all other bytes, such as those of a UTF-8 infinity sign, must match
// exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x >= 'A' && x <= 'Z' ? x | 0x20 : x) == (y >= 'A' && y <= 'Z' ? y | 0x20 : y);
           });
}

// Moves the view forward only on a match. An empty prefix never matches; otherwise a culture with
// an empty group separator would keep ParseFloating looping without progress.
bool Skip(std::string_view& text, std::string_view prefix) {
    if (!prefix.empty() && text.starts_with(prefix)) {
        text.remove_prefix(prefix.size());
        return true;
    }
    return false;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The culture's names for NaN and the infinities, also with an explicit sign before them.
template <class F>
std::optional<F> ParseSymbol(std::string_view text, const Culture& culture) {
    if (EqualsIgnoreCase(text, culture.positiveInfinitySymbol)) {
        return std::numeric_limits<F>::infinity();
    }
    if (EqualsIgnoreCase(text, culture.negativeInfinitySymbol)) {
        return -std::numeric_limits<F>::infinity();
    }
    if (EqualsIgnoreCase(text, culture.nanSymbol)) {
        return std::numeric_limits<F>::quiet_NaN();
    }
    // The whole text is tried first because the negative infinity symbol can itself begin with the
    // sign. After a stripped minus only the NaN symbol is accepted, and it gives an ordinary NaN.
    std::string_view rest = text;
    if (Skip(rest, culture.positiveSign)) {
        if (EqualsIgnoreCase(rest, culture.positiveInfinitySymbol)) {
            return std::numeric_limits<F>::infinity();
        }
        if (EqualsIgnoreCase(rest, culture.nanSymbol)) {
            return std::numeric_limits<F>::quiet_NaN();
        }
    } else if (Skip(rest, culture.negativeSign) && EqualsIgnoreCase(rest, culture.nanSymbol)) {
        return std::numeric_limits<F>::quiet_NaN();
    }
    return std::nullopt;
}

// Rewrites the culture's number text as "[-]digits[.digits]e<exponent>" and reads that exactly.
template <class F>
std::optional<F> ParseFloating(std::string_view original, const Culture& culture) {
    // Kept whole beside the shrinking view, since ParseSymbol needs the sign that is about to be
    // removed.
    const std::string_view text = Trim(original);
    std::string_view rest = text;
    std::string normalized;
    if (Skip(rest, culture.negativeSign)) {
        normalized += '-';
    } else {
        // A plus is dropped rather than copied, because the library's reader does not accept one.
        Skip(rest, culture.positiveSign);
    }
    int64_t integerDigits = 0;
    int64_t fractionDigits = 0;
    int64_t firstNonZero = -1;  // index among all the digits
    bool inFraction = false;
    while (!rest.empty()) {
        if (IsDigit(rest.front())) {
            normalized += rest.front();
            if (rest.front() != '0' && firstNonZero < 0) {
                // Used only to find the size of a number that is out of range. In "0.00012" the
                // first non-zero digit has index 4.
                firstNonZero = integerDigits + fractionDigits;
            }
            ++(inFraction ? fractionDigits : integerDigits);
            rest.remove_prefix(1);
        } else if (!inFraction && Skip(rest, culture.numberDecimalSeparator)) {
            normalized += '.';
            inFraction = true;
        } else if (!inFraction && integerDigits > 0 && Skip(rest, culture.numberGroupSeparator)) {
            // The separator is dropped and group sizes are not checked, so "1,2,3" reads as 123
            // where the comma separates groups. After the decimal separator it is no longer
            // accepted and ends the number.
            continue;
        } else {
            break;
        }
    }
    if (integerDigits + fractionDigits == 0) {
        return ParseSymbol<F>(text, culture);
    }
    int64_t exponent = 0;
    if (!rest.empty() && (rest.front() == 'e' || rest.front() == 'E')) {
        std::string_view exponentText = rest.substr(1);
        bool negativeExponent = false;
        if (Skip(exponentText, culture.negativeSign)) {
            negativeExponent = true;
        } else {
            Skip(exponentText, culture.positiveSign);
        }
        // Without digits the 'e' is not part of the number, and so is left over as garbage.
        if (!exponentText.empty() && IsDigit(exponentText.front())) {
            while (!exponentText.empty() && IsDigit(exponentText.front())) {
                // Capped so that a long row of exponent digits cannot overflow; the cap is already
                // far outside the range of both floating types.
                exponent = std::min<int64_t>(exponent * 10 + (exponentText.front() - '0'), 1'000'000'000);
                exponentText.remove_prefix(1);
            }
            rest = exponentText;
            exponent = negativeExponent ? -exponent : exponent;
        }
    }
    if (!rest.empty()) {
        return std::nullopt;
    }
    normalized += 'e';
    normalized += std::to_string(exponent);

    F value{};
    const auto [end, error] =
        std::from_chars(normalized.data(), normalized.data() + normalized.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too far from zero: an infinity when the number is at least 1, else a zero, each with its sign.
        const int64_t decimalExponent = integerDigits - 1 - firstNonZero + exponent;
        value = decimalExponent >= 0 ? std::numeric_limits<F>::infinity() : F{0};
        return normalized[0] == '-' ? -value : value;
    }
    if (error != std::errc() || end != normalized.data() + normalized.size()) {
        return std::nullopt;
    }
    return value;
}

enum class IntegerParse { Ok, Malformed, Overflow };

// Accepts a sign and plain digits, with white space around them, but no group separators, decimals
// or exponent. The result is written only on Ok.
IntegerParse ParseInteger(std::string_view text, const Culture& culture, int64_t min, int64_t max,
                          int64_t& result) {
    std::string_view rest = Trim(text);
    bool negative = false;
    if (Skip(rest, culture.negativeSign)) {
        negative = true;
    } else {
        Skip(rest, culture.positiveSign);
    }
    if (rest.empty()) {
        return IntegerParse::Malformed;
    }
    // Negated as unsigned because the smallest int64_t has no positive counterpart: its limit is
    // 2^63, one more than for positive numbers.
    const uint64_t limit = negative ? uint64_t{0} - static_cast<uint64_t>(min) : static_cast<uint64_t>(max);
    uint64_t magnitude = 0;
    bool overflow = false;
    for (const char c : rest) {
        if (!IsDigit(c)) {
            return IntegerParse::Malformed;
        }
        const auto digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, so the magnitude cannot wrap. With the limit 2147483647 and
        // 214748364 read so far, a 7 still passes, but an 8 gives (2147483647 - 8) / 10 =
        // 214748363 and overflows.
        if (overflow || magnitude > (limit - digit) / 10) {
            overflow = true;  // keep scanning: bad characters later still make the text malformed
            continue;
        }
        magnitude = magnitude * 10 + digit;
    }
    if (overflow) {
        return IntegerParse::Overflow;
    }
    // The negation is unsigned too, so that a magnitude of 2^63 becomes the smallest int64_t.
    result = negative ? static_cast<int64_t>(uint64_t{0} - magnitude) : static_cast<int64_t>(magnitude);
    return IntegerParse::Ok;
}

// --- Composite formatting -----------------------------------------------------------------------

[[noreturn]] void ThrowBadComposite() {
    throw FormatException(kBadInput);
}

// Booleans and texts ignore the specifier, even an invalid one; for numbers it is checked and can
// throw.
std::string FormatArgument(const Argument& argument, std::string_view specifier, const Culture& culture) {
    return std::visit(
        [&](const auto& value) -> std::string {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::same_as<T, bool>) {
                return value ? "True" : "False";
            } else if constexpr (std::same_as<T, std::string>) {
                return value;
            } else if constexpr (std::floating_point<T>) {
                return specifier.empty() ? Shortest(value, culture) : ToString(value, specifier, culture);
            } else {
                return ToString(value, specifier, culture);
            }
        },
        argument);
}

// Reads a run of decimal digits as a number below one million, the base library's limit for
// indices and widths.
bool ReadSmallNumber(std::string_view format, size_t& position, int& value) {
    if (position >= format.size() || !IsDigit(format[position])) {
        return false;
    }
    value = 0;
    while (position < format.size() && IsDigit(format[position])) {
        value = value * 10 + (format[position++] - '0');
        // Checked after each digit, so the value never exceeds 9,999,999 and cannot overflow. On
        // failure the position may already have moved, which is harmless to callers that throw.
        if (value >= 1'000'000) {
            return false;
        }
    }
    return true;
}

void SkipSpaces(std::string_view format, size_t& position) {
    while (position < format.size() && format[position] == ' ') {
        ++position;
    }
}

}  // namespace

// --- Public entry points ------------------------------------------------------------------------

std::string G17(double value, const Culture& culture) {
    // Seventeen significant digits are enough to read any double back exactly, at the cost of
    // longer text: 0.1 gives "0.10000000000000001".
    return FormatFloating(value, "G17", kDoubleShortestDigits, culture);
}

std::string Shortest(double value, const Culture& culture) {
    return FormatFloating(value, "R", kDoubleShortestDigits, culture);
}

std::string Shortest(float value, const Culture& culture) {
    // Stays in float throughout: 0.1f gives "0.1", while widening it to double first would give
    // "0.10000000149011612".
    return FormatFloating(value, "R", kFloatShortestDigits, culture);
}

std::string ToString(double value, std::string_view format, const Culture& culture) {
    return FormatFloating(value, format, kDoubleShortestDigits, culture);
}

std::string ToString(float value, std::string_view format, const Culture& culture) {
    return FormatFloating(value, format, kFloatShortestDigits, culture);
}

// The sign and magnitude come separately so that the smallest int64_t can be shown. Only 'X' uses
// `bits`, and it prints them without a sign.
std::string Detail::FormatInteger(bool negative, uint64_t magnitude, uint64_t bits, std::string_view format,
                                  const Culture& culture) {
    const Specifier specifier = ParseSpecifier(format);
    switch (specifier.letter) {
        case 'G':
            // Integers take "G" and "G0" as plain decimal; any other precision with G is refused.
            if (specifier.precision.value_or(0) != 0) {
                ThrowBadSpecifier();
            }
            [[fallthrough]];
        case 'D': {
            std::string digits = std::to_string(magnitude);
            const auto width = static_cast<size_t>(specifier.precision.value_or(0));
            if (digits.size() < width) {
                // The width counts digits without the sign, so -5 with "D3" gives "-005".
                digits.insert(0, width - digits.size(), '0');
            }
            return (negative ? culture.negativeSign : std::string()) + digits;
        }
        case 'N':
        case 'F': {
            const auto decimals =
                static_cast<size_t>(specifier.precision.value_or(culture.numberDecimalDigits));
            // An integer has no fraction to round, so the decimals are simply zeros.
            return FixedText(negative, std::to_string(magnitude), std::string(decimals, '0'),
                             specifier.letter == 'N', culture);
        }
        case 'X': {
            // Sixteen hexadecimal digits cover all 64 bits, and the library adds no terminator.
            char buffer[16];
            const auto written = std::to_chars(buffer, std::end(buffer), bits, 16);
            std::string digits(buffer, written.ptr);
            if (!specifier.lowerCase) {
                std::transform(digits.begin(), digits.end(), digits.begin(),
                               [](char c) { return c >= 'a' ? static_cast<char>(c - 'a' + 'A') : c; });
            }
            const auto width = static_cast<size_t>(specifier.precision.value_or(0));
            if (digits.size() < width) {
                digits.insert(0, width - digits.size(), '0');
            }
            return digits;
        }
        default:
            ThrowBadSpecifier();
    }
}

// A number too large or too small for the type is not a failure: it comes back as an infinity or a
// zero.
std::optional<double> ParseDouble(std::string_view text, const Culture& culture) {
    return ParseFloating<double>(text, culture);
}

// Read directly as a float, since going through double could round twice.
std::optional<float> ParseFloat(std::string_view text, const Culture& culture) {
    return ParseFloating<float>(text, culture);
}

double ParseDoubleOrThrow(std::string_view text, const Culture& culture) {
    if (auto value = ParseDouble(text, culture)) {
        return *value;
    }
    throw FormatException(kBadInput);
}

std::optional<int32_t> ParseInt(std::string_view text, const Culture& culture) {
    int64_t value = 0;
    // Malformed text and overflow look the same to the caller here; ParseInt64OrThrow tells them
    // apart.
    if (ParseInteger(text, culture, INT32_MIN, INT32_MAX, value) != IntegerParse::Ok) {
        return std::nullopt;
    }
    return static_cast<int32_t>(value);
}

std::optional<int64_t> ParseInt64(std::string_view text, const Culture& culture) {
    int64_t value = 0;
    if (ParseInteger(text, culture, INT64_MIN, INT64_MAX, value) != IntegerParse::Ok) {
        return std::nullopt;
    }
    return value;
}

int64_t ParseInt64OrThrow(std::string_view text, const Culture& culture) {
    int64_t value = 0;
    switch (ParseInteger(text, culture, INT64_MIN, INT64_MAX, value)) {
        case IntegerParse::Ok:
            return value;
        case IntegerParse::Overflow:
            throw FormatException("Value was either too large or too small for an Int64.");
        case IntegerParse::Malformed:
            break;
    }
    throw FormatException(kBadInput);
}

// Copies plain text and replaces each item with its argument. Arguments may be used repeatedly, in
// any order or not at all.
std::string ComposeArguments(const Culture& culture, std::string_view format,
                             std::span<const Argument> arguments) {
    std::string out;
    size_t position = 0;
    while (position < format.size()) {
        const char c = format[position];
        // Outside an item a closing brace must be doubled, and the pair prints as one.
        if (c == '}') {
            if (position + 1 >= format.size() || format[position + 1] != '}') {
                ThrowBadComposite();
            }
            out += '}';
            position += 2;
            continue;
        }
        if (c != '{') {
            out += c;
            ++position;
            continue;
        }
        if (position + 1 < format.size() && format[position + 1] == '{') {
            out += '{';
            position += 2;
            continue;
        }

        // A format item: {index[,width][:specifier]}
        ++position;
        // In "{0,-8:F2}" the index is 0, the width 8 on the left and the specifier "F2", so
        // 3.14159 gives "3.14" and four spaces. No space may come before the index, though spaces
        // may follow it.
        int index = 0;
        if (!ReadSmallNumber(format, position, index)) {
            ThrowBadComposite();
        }
        SkipSpaces(format, position);
        int width = 0;
        bool leftAligned = false;
        if (position < format.size() && format[position] == ',') {
            ++position;
            SkipSpaces(format, position);
            if (position < format.size() && format[position] == '-') {
                leftAligned = true;
                ++position;
            }
            if (!ReadSmallNumber(format, position, width)) {
                ThrowBadComposite();
            }
            SkipSpaces(format, position);
        }
        // Stays empty for both "{0}" and "{0:}", which therefore print alike.
        std::string_view specifier;
        if (position < format.size() && format[position] == ':') {
            const size_t start = ++position;
            // The first closing brace ends the specifier, so it cannot contain braces; spaces
            // inside it are kept.
            while (position < format.size() && format[position] != '}') {
                if (format[position] == '{') {
                    ThrowBadComposite();
                }
                ++position;
            }
            specifier = format.substr(start, position - start);
        }
        if (position >= format.size() || format[position] != '}') {
            ThrowBadComposite();
        }
        ++position;
        // Checked once the item has been read in full, so broken syntax is reported before a
        // missing argument.
        if (static_cast<size_t>(index) >= arguments.size()) {
            throw FormatException(
                "Index (zero based) must be greater than or equal to zero and less than the size of the "
                "argument "
                "list.");
        }

        const std::string text = FormatArgument(arguments[static_cast<size_t>(index)], specifier, culture);
        // The width is a minimum, and longer text is kept whole. The comparison comes first
        // because the unsigned subtraction would otherwise wrap.
        const size_t padding =
            text.size() < static_cast<size_t>(width) ? static_cast<size_t>(width) - text.size() : 0;
        if (!leftAligned) {
            out.append(padding, ' ');
        }
        out += text;
        if (leftAligned) {
            out.append(padding, ' ');
        }
    }
    return out;
}

}  // namespace Engine::Format
