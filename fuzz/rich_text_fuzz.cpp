// Rich-text markup: any text parses; the links lie within the characters shown, and a text without any
// '<' is shown as it is.
#include <cstdint>
#include <string>

#include "engine/ui/RichText.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text = Fuzz::Text(data, size);
    const Engine::ParsedText parsed = Engine::RichText::Parse(text);
    const auto shown = static_cast<int32_t>(parsed.characters.size());
    for (const Engine::TextLink& link : parsed.links) {
        FUZZ_CHECK(link.firstCharacterIndex >= 0 && link.characterCount >= 0, link.id);
        FUZZ_CHECK(link.firstCharacterIndex <= shown && link.characterCount <= shown - link.firstCharacterIndex,
                   link.id);
    }
    const Engine::ParsedText plain = Engine::RichText::Plain(text);
    FUZZ_CHECK(plain.characters == Engine::RichText::DecodeUtf8(text), text);
    if (text.find('<') == std::string_view::npos) {
        FUZZ_CHECK(parsed.characters == plain.characters, text);
    }
    // Decoding what was encoded gives the same characters.
    const std::string encoded = Engine::RichText::EncodeUtf8(parsed.characters);
    FUZZ_CHECK(Engine::RichText::DecodeUtf8(encoded) == parsed.characters, encoded);
    return 0;
}
