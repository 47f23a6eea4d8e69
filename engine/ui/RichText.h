#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// A run of characters of a text that a <link="id"> tag marks. Indices count characters (code points) of the
// text as shown, without its tags.
struct TextLink {
    std::string id;
    int32_t firstCharacterIndex = 0;
    int32_t characterCount = 0;

    bool Contains(int32_t characterIndex) const {
        return characterIndex >= firstCharacterIndex && characterIndex < firstCharacterIndex + characterCount;
    }
    bool operator==(const TextLink&) const = default;
};

// A text as shown: its characters and the links over them.
struct ParsedText {
    std::u32string characters;
    std::vector<TextLink> links;

    // The characters as UTF-8.
    std::string ToString() const;
};

// The markup of rich texts. Tags are <b>, <i>, <size=N>, <color=C>, <material=M> and <link="id"> (a value may
// be quoted), each closed by </name>; they are removed from what is shown. Anything else between < and > is
// shown as it is. A link ends at </link>, at the next link, or at the end of the text.
class RichText {
public:
    static ParsedText Parse(std::string_view text);
    // The text shown as it is, tags and all.
    static ParsedText Plain(std::string_view text);

    // Bytes that are not valid UTF-8 become U+FFFD, one per byte.
    static std::u32string DecodeUtf8(std::string_view text);
    static std::string EncodeUtf8(std::u32string_view characters);
};

}  // namespace Engine
