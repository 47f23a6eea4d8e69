/*
 * Shortens, filters, renames and parses text, working byte by byte where it looks at characters.
 * The editing functions build a new string and leave their input alone; the parsing ones fall back
 * to the caller's default instead of reporting a failure.
 */
#include "framework/extensions/StringExtension.h"

#include <limits>

#include "engine/core/Format.h"

namespace Modules::General {

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

bool IsUpper(char c) {
    return c >= 'A' && c <= 'Z';
}

// Shortens the run of `length` digits that starts at `start`.
void ShortenRun(std::string& text, size_t start, size_t length) {
    // Seven digits or more use millions: "1234567" becomes "1.2M" and "1234567890" becomes
    // "1234M", while "123456" becomes "123k".
    const bool millions = length >= 7;
    size_t cut = millions ? 6 : 3;
    size_t position = start + (length - cut);
    // With one or two digits left, one decimal stays unless it would be a zero.
    if (length - cut <= 2 && text[position] != '0') {
        // For "12345" the point goes in at index 2, giving "12.345"; position then moves past the
        // point and the kept digit to 4, and the remaining two digits are replaced, giving
        // "12.3k". "1000" skips this and becomes "1k".
        text.insert(position, ".");
        position += 2;
        cut -= 1;
    }
    text.replace(position, cut, millions ? "M" : "k");
}

}  // namespace

std::string StringExtension::GetShortNumberForm(std::string_view s) {
    std::string text(s);
    size_t run = 0;
    // Walking backwards keeps the positions of the runs still to come valid while a run is rewritten.
    for (size_t i = text.size(); i-- > 0;) {
        const bool digit = IsDigit(text[i]);
        if (digit) {
            ++run;
        }
        // A run ends at a non-digit or at the start of the text. In the first case it begins one
        // place after i, in the second at i itself.
        if (!digit || i == 0) {
            if (run >= 4) {
                ShortenRun(text, digit ? i : i + 1, run);
            }
            run = 0;
        }
    }
    return text;
}

std::string StringExtension::RemoveCharsControl(std::string_view s) {
    std::string result;
    result.reserve(s.size());
    for (char c : s) {
        // The cast matters where char is signed: bytes of multi-byte UTF-8 characters would be
        // negative and be dropped as control characters.
        if (static_cast<unsigned char>(c) >= 32 || c == ASCII_NL) {
            result.push_back(c);
        }
    }
    return result;
}

std::string StringExtension::RemoveChars(std::string_view s, char removeChar) {
    std::string result;
    result.reserve(s.size());
    for (char c : s) {
        if (c != removeChar) {
            result.push_back(c);
        }
    }
    return result;
}

std::string StringExtension::PascalToSnakeCase(std::string_view s) {
    std::string result;
    // Room for the worst case, in which nearly every letter gains an underscore.
    result.reserve(s.size() * 2);
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (IsUpper(c)) {
            // Looks only at the position, not at the previous character, so "A_B" gives "a__b".
            if (i > 0) {
                result.push_back(UNDERSCORE_SYMBOL);
            }
            result.push_back(static_cast<char>(c - 'A' + 'a'));
        } else {
            result.push_back(c);
        }
    }
    return result;
}

std::string StringExtension::ReplaceLastOccurrence(std::string_view source, std::string_view find,
                                                   std::string_view replace) {
    // An empty find matches at the end of the source, so replace is then appended.
    const size_t place = source.rfind(find);
    std::string result(source);
    if (place != std::string_view::npos) {
        result.replace(place, find.size(), replace);
    }
    return result;
}

float StringExtension::ParseFloat(std::string_view str, float defaultValue) {
    return Engine::Format::ParseFloat(str).value_or(defaultValue);
}

int32_t StringExtension::ParseInt(std::string_view str, int32_t defaultValue) {
    return Engine::Format::ParseInt(str).value_or(defaultValue);
}

uint16_t StringExtension::ParseUShort(std::string_view str, uint16_t defaultValue) {
    const auto value = Engine::Format::ParseInt(str);
    // Checked before narrowing, since a cast would wrap 70000 to 4464; 65535 is still accepted.
    if (!value || *value < 0 || *value > std::numeric_limits<uint16_t>::max()) {
        return defaultValue;
    }
    return static_cast<uint16_t>(*value);
}

}  // namespace Modules::General
