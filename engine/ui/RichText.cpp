/*
 * Splits marked-up UTF-8 text into the characters to show and the links over them. Parse decodes
 * the text to code points first, so that link indices count characters and not bytes, then walks
 * it once, handing what stands between < and > to ReadTag. A recognised tag is dropped and
 * anything else is copied. Only link tags leave a trace in the result; the values of the other
 * tags are read to check their form and then discarded.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <optional>

namespace Engine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

struct Tag {
    std::u32string name;
    bool closing = false;
    std::u32string value;
};

// The comparison is exact, so <B> or <b > is not a tag and stays visible.
bool IsKnownTag(std::u32string_view name) {
    static constexpr std::array<std::u32string_view, 6> kNames{U"b",     U"i",        U"size",
                                                               U"color", U"material", U"link"};
    for (std::u32string_view known : kNames) {
        if (name == known) {
            return true;
        }
    }
    return false;
}

// The tag that `inside` (the characters between < and >) spells, if it is one.
std::optional<Tag> ReadTag(std::u32string_view inside) {
    Tag tag;
    if (!inside.empty() && inside.front() == U'/') {
        tag.closing = true;
        // The whole rest must be a name, so </link=x> is shown as text.
        tag.name = inside.substr(1);
        return IsKnownTag(tag.name) ? std::optional<Tag>(tag) : std::nullopt;
    }
    const size_t equals = inside.find(U'=');
    // Without an equals sign the count is npos and the name is all of `inside`.
    tag.name = inside.substr(0, equals);
    if (!IsKnownTag(tag.name)) {
        return std::nullopt;
    }
    // For the other four names a value is required: <size> alone is shown as text, and so is
    // <b=1>.
    const bool takesValue = tag.name != U"b" && tag.name != U"i";
    if (equals == std::u32string_view::npos) {
        return takesValue ? std::nullopt : std::optional<Tag>(tag);
    }
    if (!takesValue) {
        return std::nullopt;
    }
    std::u32string_view value = inside.substr(equals + 1);
    if (!value.empty() && (value.front() == U'"' || value.front() == U'\'')) {
        // The size test stops a lone quote from matching itself as both opening and closing quote.
        if (value.size() < 2 || value.back() != value.front()) {
            return std::nullopt;
        }
        value = value.substr(1, value.size() - 2);
    }
    tag.value = value;
    return tag;
}

// The length is the number of characters added since the link began, so a link around nothing is
// kept with a count of 0. Does nothing when no link is open.
void CloseLink(ParsedText& parsed, std::optional<TextLink>& open) {
    if (open) {
        open->characterCount = static_cast<int32_t>(parsed.characters.size()) - open->firstCharacterIndex;
        parsed.links.push_back(std::move(*open));
        open.reset();
    }
}

}  // namespace

std::string ParsedText::ToString() const {
    return RichText::EncodeUtf8(characters);
}

ParsedText RichText::Parse(std::string_view text) {
    const std::u32string source = DecodeUtf8(text);
    ParsedText parsed;
    std::optional<TextLink> open;
    size_t i = 0;
    while (i < source.size()) {
        if (source[i] == U'<') {
            const size_t end = source.find(U'>', i + 1);
            if (end != std::u32string::npos) {
                if (const std::optional<Tag> tag =
                        ReadTag(std::u32string_view(source).substr(i + 1, end - i - 1))) {
                    if (tag->name == U"link") {
                        // Runs for opening and closing tags alike, so links never nest or overlap.
                        CloseLink(parsed, open);
                        if (!tag->closing) {
                            open = TextLink{EncodeUtf8(tag->value),
                                            static_cast<int32_t>(parsed.characters.size()), 0};
                        }
                    }
                    i = end + 1;
                    continue;
                }
            }
        }
        // Only this one character is consumed, so a real tag after a stray < is still found: in "a
        // < b <b>c" the first try reads " b <b", which is no tag, and the later <b> is then
        // removed.
        parsed.characters.push_back(source[i]);
        ++i;
    }
    CloseLink(parsed, open);
    return parsed;
}

ParsedText RichText::Plain(std::string_view text) {
    return ParsedText{DecodeUtf8(text), {}};
}

std::u32string RichText::DecodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // Stays 0 for a byte that cannot start a character, which makes it invalid below.
        size_t length = 0;
        char32_t code = 0;
        if (lead < 0x80) {
            length = 1;
            code = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            code = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            code = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            code = lead & 0x07;
        }
        bool valid = length > 0 && i + length <= text.size();
        for (size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            // Each following byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
            code = (code << 6) | (next & 0x3F);
        }
        // The smallest code that needs each length, indexed by length. Longer spellings than
        // necessary are refused: C0 80 decodes to 0, below 0x80. Surrogates and codes above
        // 0x10FFFF are refused too.
        static constexpr std::array<char32_t, 5> kSmallest{0, 0, 0x80, 0x800, 0x10000};
        valid = valid && code >= kSmallest[length] && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        if (valid) {
            out.push_back(code);
            i += length;
        } else {
            out.push_back(kReplacement);
            // Moving on by one byte keeps a good character after a broken start: C3 41 gives
            // U+FFFD and then "A".
            ++i;
        }
    }
    return out;
}

std::string RichText::EncodeUtf8(std::u32string_view characters) {
    std::string out;
    out.reserve(characters.size());
    for (char32_t c : characters) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace Engine
