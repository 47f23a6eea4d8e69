#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Modules::General {

// Text that may be absent. The operations for which an absent text means something take it in this
// form as well as plain text.
template <class S>
concept OptionalText = std::same_as<std::remove_cvref_t<S>, std::optional<std::string>>;

// Operations on texts (UTF-8; the character tests look at single bytes, so letters and digits are the
// ASCII ones).
class StringExtension {
public:
    static constexpr char UNDERSCORE_SYMBOL = '_';
    static constexpr int32_t STANDARD_VARIABLE_NAME_MAX_WORDS_COUNT = 5;
    static constexpr char ASCII_NL = 10;
    static constexpr char ASCII_WS = 32;

    // Shortens every run of four or more digits to thousands ("k") or millions ("M"), keeping one
    // truncated decimal when one or two digits stay: "Score 12345" gives "Score 12.3k".
    static std::string GetShortNumberForm(std::string_view s);

    // Keeps the characters with a code of 32 or more and the newline; drops the other control characters.
    static std::string RemoveCharsControl(std::string_view s);
    template <OptionalText S>
    static std::optional<std::string> RemoveCharsControl(const S& s) {
        return s ? std::optional(RemoveCharsControl(std::string_view(*s))) : std::nullopt;
    }

    static std::string RemoveChars(std::string_view s, char removeChar);
    template <OptionalText S>
    static std::optional<std::string> RemoveChars(const S& s, char removeChar) {
        return s ? std::optional(RemoveChars(std::string_view(*s), removeChar)) : std::nullopt;
    }

    static std::string RemoveCharsNewline(std::string_view s) { return RemoveChars(s, ASCII_NL); }
    template <OptionalText S>
    static std::optional<std::string> RemoveCharsNewline(const S& s) {
        return RemoveChars(s, ASCII_NL);
    }

    // Removes the plain space only.
    static std::string RemoveCharsWhiteSpace(std::string_view s) { return RemoveChars(s, ASCII_WS); }
    template <OptionalText S>
    static std::optional<std::string> RemoveCharsWhiteSpace(const S& s) {
        return RemoveChars(s, ASCII_WS);
    }

    // Lower-cases every upper-case letter and puts '_' before it unless it starts the text:
    // "PlayerScore" gives "player_score", "URL" gives "u_r_l".
    static std::string PascalToSnakeCase(std::string_view s);

    // The last occurrence of find replaced by replace; the source itself when find does not occur.
    static std::string ReplaceLastOccurrence(std::string_view source, std::string_view find,
                                             std::string_view replace);

    // The number in the current culture, or defaultValue when the text (or its absence) does not parse.
    static float ParseFloat(std::string_view str, float defaultValue);
    template <OptionalText S>
    static float ParseFloat(const S& str, float defaultValue) {
        return str ? ParseFloat(std::string_view(*str), defaultValue) : defaultValue;
    }
    static int32_t ParseInt(std::string_view str, int32_t defaultValue);
    template <OptionalText S>
    static int32_t ParseInt(const S& str, int32_t defaultValue) {
        return str ? ParseInt(std::string_view(*str), defaultValue) : defaultValue;
    }
    static uint16_t ParseUShort(std::string_view str, uint16_t defaultValue);
    template <OptionalText S>
    static uint16_t ParseUShort(const S& str, uint16_t defaultValue) {
        return str ? ParseUShort(std::string_view(*str), defaultValue) : defaultValue;
    }

    static bool IsNullOrEmpty(std::string_view s) { return s.empty(); }
    template <OptionalText S>
    static bool IsNullOrEmpty(const S& s) {
        return !s || s->empty();
    }

    // The index of the first (last) character for which the predicate holds, or -1.
    template <class P>
    static int32_t IndexOf(std::string_view s, const P& callback) {
        for (size_t i = 0; i < s.size(); ++i) {
            if (callback(s[i])) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    }
    template <class P>
    static int32_t LastIndexOf(std::string_view s, const P& callback) {
        for (size_t i = s.size(); i-- > 0;) {
            if (callback(s[i])) {
                return static_cast<int32_t>(i);
            }
        }
        return -1;
    }
};

}  // namespace Modules::General
