#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/core/Culture.h"

// Number texts and composite formatting with the rules of the managed base library, in the given culture
// (the current one when none is given). Only the standard format letters are understood; a custom
// pattern such as "0.00" throws FormatException.
namespace Engine::Format {

// --- Floating point ---

// 17 significant digits, trailing zeros dropped; scientific ("1E+20", "9.5367431640625E-07") when the
// decimal exponent is 17 or more, or -5 or less. Reads back as the same double.
std::string G17(double value, const Culture& culture = *Culture::Current());
// The fewest digits that read back as the same value, the default text of a number: "0.1", "1E+20".
// Scientific when the decimal exponent is -5 or less, or at least the larger of the digit count and 15
// (7 for float), so 1E+15 but 123456789012345.
std::string Shortest(double value, const Culture& culture = *Culture::Current());
std::string Shortest(float value, const Culture& culture = *Culture::Current());
// "G" or "R" (shortest), "G<n>" (n significant digits), "F<n>" (fixed) and "N<n>" (fixed with group
// separators). Every rounding starts from the exact binary value and sends an exact half to the even
// digit, as the .NET Core formatter does (0.125 "F2" is 0.12); letters may be lower case ("g" writes a
// lower-case "e").
std::string ToString(double value, std::string_view format, const Culture& culture = *Culture::Current());
std::string ToString(float value, std::string_view format, const Culture& culture = *Culture::Current());

// --- Integers ---

namespace Detail {
std::string FormatInteger(bool negative, uint64_t magnitude, uint64_t bits, std::string_view format,
                          const Culture& culture);
}

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>;

// "G" (plain), "D<n>" (at least n digits), "N<n>" and "F<n>" (n decimal places, zeros), "X<n>"/"x<n>"
// (hexadecimal of the value's own width, so int32 -1 is FFFFFFFF).
template <Integer T>
std::string ToString(T value, std::string_view format, const Culture& culture = *Culture::Current()) {
    const auto bits = static_cast<uint64_t>(static_cast<std::make_unsigned_t<T>>(value));
    if constexpr (std::is_signed_v<T>) {
        if (value < 0) {
            const uint64_t magnitude = uint64_t{0} - static_cast<uint64_t>(static_cast<int64_t>(value));
            return Detail::FormatInteger(true, magnitude, bits, format, culture);
        }
    }
    return Detail::FormatInteger(false, static_cast<uint64_t>(value), bits, format, culture);
}

// --- Parsing ---

// The number styles of the base library's default parse: surrounding white space, a leading sign, the
// culture's decimal and group separators, an exponent, and the culture's NaN and infinity symbols (any
// case). Values too large become infinities. Anything else in the text fails.
std::optional<double> ParseDouble(std::string_view text, const Culture& culture = *Culture::Current());
std::optional<float> ParseFloat(std::string_view text, const Culture& culture = *Culture::Current());
// As ParseDouble, throwing FormatException when the text is not a number.
double ParseDoubleOrThrow(std::string_view text, const Culture& culture = *Culture::Current());

// Decimal integers: surrounding white space and a leading sign; none on overflow.
std::optional<int32_t> ParseInt(std::string_view text, const Culture& culture = *Culture::Current());
std::optional<int64_t> ParseInt64(std::string_view text, const Culture& culture = *Culture::Current());
// As ParseInt64, throwing FormatException for text that is not an integer or is out of range.
int64_t ParseInt64OrThrow(std::string_view text, const Culture& culture = *Culture::Current());

// --- Composite formatting ---

// One value handed to Compose: numbers keep their type so that a format item can apply its specifier.
using Argument = std::variant<int64_t, uint64_t, double, float, bool, std::string>;

template <class T>
concept HasToString = requires(const T& value) {
    { value.ToString() } -> std::convertible_to<std::string>;
};

template <class T>
Argument ToArgument(const T& value) {
    if constexpr (std::same_as<T, bool> || std::same_as<T, double> || std::same_as<T, float>) {
        return value;
    } else if constexpr (std::same_as<T, char>) {
        return std::string(1, value);
    } else if constexpr (std::signed_integral<T>) {
        return static_cast<int64_t>(value);
    } else if constexpr (std::unsigned_integral<T>) {
        return static_cast<uint64_t>(value);
    } else if constexpr (std::convertible_to<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else {
        static_assert(HasToString<T>, "Compose takes numbers, bools, texts and types with ToString()");
        return std::string(value.ToString());
    }
}

// Replaces each format item of the text: "{n}", "{n:specifier}", "{n,width}" and "{n,width:specifier}" (a
// negative width aligns left); "{{" and "}}" stand for braces. Doubles without a specifier use the shortest
// form, bools read "True" or "False". A malformed text or an index past the arguments throws FormatException.
std::string ComposeArguments(const Culture& culture, std::string_view format,
                             std::span<const Argument> arguments);

template <class... Args>
std::string Compose(const Culture& culture, std::string_view format, const Args&... args) {
    const std::array<Argument, sizeof...(Args)> arguments{ToArgument(args)...};
    return ComposeArguments(culture, format, arguments);
}

template <class... Args>
std::string Compose(std::string_view format, const Args&... args) {
    return Compose(*Culture::Current(), format, args...);
}

}  // namespace Engine::Format
