#include "ads_analytics/consent/TextRtlConverter.h"

#include <algorithm>

#include "engine/ui/RichText.h"

std::string TextRtlConverter::SwitchRTL(std::string_view input) {
    if (input.empty()) {
        return std::string(input);
    }
    std::u32string text = Engine::RichText::DecodeUtf8(input);
    // Reversing each word and then the whole text reverses the word order only.
    auto wordStart = text.begin();
    while (wordStart != text.end()) {
        const auto wordEnd = std::find(wordStart, text.end(), U' ');
        std::reverse(wordStart, wordEnd);
        wordStart = wordEnd == text.end() ? wordEnd : wordEnd + 1;
    }
    std::reverse(text.begin(), text.end());
    return Engine::RichText::EncodeUtf8(text);
}
