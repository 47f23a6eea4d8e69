#pragma once

#include <string>
#include <string_view>

namespace Engine {

struct ArabicShaperOptions {
    // Reorders each line for a label that lays text out left to right, by the standard bidirectional
    // algorithm in a right-to-left paragraph: Arabic runs from the last character to the first, runs of
    // Latin letters and numbers keep their own order, brackets are mirrored and vowel marks stay after
    // their letter.
    bool rightToLeft = false;
    // Drops the vowel marks (harakat) and the other combining Arabic marks.
    bool hideDiacritics = false;
    // Writes the digits 0 to 9 as the Arabic-Indic digits U+0660 to U+0669.
    bool hinduNumerals = false;
};

// Turns Arabic letters into the contextual presentation forms (isolated, initial, medial, final) that a
// font without shaping tables shows joined, with the lam-alef ligatures. Persian letters are shaped too;
// every other character passes through unchanged.
class ArabicShaper {
public:
    static std::u32string Shape(std::u32string_view text, const ArabicShaperOptions& options = {});
    // The same on UTF-8 text.
    static std::string Shape(std::string_view text, const ArabicShaperOptions& options = {});

    // The letter that a presentation form shows (the form itself for every other character), so that
    // shaped text can still be searched by letter.
    static char32_t BaseLetter(char32_t c);
};

}  // namespace Engine
