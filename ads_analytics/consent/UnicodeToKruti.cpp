/*
 * Turns Unicode Devanagari into the character codes of a font that is not Unicode. Convert works
 * on whole code points: it pairs straight quotes, composes nukta letters, moves the short-i sign
 * and the reph to where the font draws them, and then runs a replacement table from top to bottom.
 * The reordering has to come before the table, because it recognises Devanagari consonants and
 * signs that the table replaces.
 */
#include "ads_analytics/consent/UnicodeToKruti.h"

#include <algorithm>
#include <utility>

#include "engine/ui/RichText.h"

namespace {

// Unicode stores the short-i sign after its consonant. The virama removes a consonant's vowel and
// joins it to the next one, and ra followed by virama is the reph.
constexpr char32_t kShortI = 0x093F;
constexpr char32_t kVirama = 0x094D;
constexpr char32_t kRa = 0x0930;
constexpr char32_t kNukta = 0x093C;

// The vowel signs and marks that belong to the syllable a reph is drawn after.
constexpr std::u32string_view kSyllableSigns =
    U"\u093E\u093F\u0940\u0941\u0942\u0943\u0947\u0948\u094B\u094C\u0902:\u0901\u0945";

// The search resumes behind each replacement, so one pass never looks inside text it has just
// inserted. The find text must not be empty: it would match at every position and the loop would
// not end.
void ReplaceAll(std::u32string& text, std::u32string_view find, std::u32string_view replace) {
    size_t at = text.find(find);
    while (at != std::u32string::npos) {
        text.replace(at, find.size(), replace);
        at = text.find(find, at + replace.size());
    }
}

bool ReplaceFirst(std::u32string& text, std::u32string_view find, std::u32string_view replace) {
    const size_t at = text.find(find);
    if (at == std::u32string::npos) {
        return false;
    }
    text.replace(at, find.size(), replace);
    return true;
}

// Pairs of straight quotes become the font's opening and closing marks; an unpaired last one opens.
void PairQuotes(std::u32string& text, char32_t quote, std::u32string_view opening,
                std::u32string_view closing) {
    // The marks must not contain the quote itself, or the loop would not end. With single quotes,
    // 'a' 'b becomes ^a* ^b: the last opening finds no partner and the second call changes
    // nothing.
    const std::u32string mark(1, quote);
    while (text.find(quote) != std::u32string::npos) {
        ReplaceFirst(text, mark, opening);
        ReplaceFirst(text, mark, closing);
    }
}

// Joins a consonant and a following nukta into one code point, for example 0x0915 and 0x093C into
// 0x0958. The later steps take exactly one character as the consonant, so a separate nukta would
// be mistaken for it.
void ComposeNuktaForms(std::u32string& text) {
    constexpr std::pair<char32_t, char32_t> kForms[] = {
        {0x0915, 0x0958}, {0x0916, 0x0959}, {0x0917, 0x095A}, {0x091C, 0x095B}, {0x0921, 0x095C},
        {0x0922, 0x095D}, {0x0928, 0x0929}, {0x092B, 0x095E}, {0x092F, 0x095F}, {0x0930, 0x0931}};
    for (const auto& [consonant, composed] : kForms) {
        ReplaceAll(text, std::u32string{consonant, kNukta}, std::u32string(1, composed));
    }
}

// The font draws the short-i sign ("f") before the consonant and any half consonants joined to it.
void MoveShortISigns(std::u32string& text) {
    size_t p = text.find(kShortI);
    while (p != std::u32string::npos) {
        // A sign at the very start has no consonant to move before, so it is skipped.
        if (p == 0) {
            p = text.find(kShortI, 1);
            continue;
        }
        const char32_t consonant = text[p - 1];
        // Every equal pair in the text is swapped at once. Both sides have two characters, so
        // positions found earlier stay valid.
        ReplaceAll(text, std::u32string{consonant, kShortI}, std::u32string{U'f', consonant});
        // q follows the moved sign to the left, two characters for each half consonant. For स्थि
        // the sign is at 3: the swap puts f at 2, the virama at 1 lets it pass स्, and the result
        // is fस्थ.
        size_t q = p - 1;
        while (q >= 2 && text[q - 1] == kVirama) {
            q -= 2;
            const std::u32string half{text[q], kVirama};
            ReplaceAll(text, half + U'f', U'f' + half);
        }
        p = text.find(kShortI, q + 1);
    }
}

// The font draws the reph ("Z") after the consonant and signs that follow it; one at the start stays.
void MoveRephs(std::u32string& text) {
    const std::u32string reph{kRa, kVirama};
    // The padding guarantees a character at p + 2 even when the reph ends the text.
    text += U"  ";
    size_t p = text.find(reph);
    while (p != std::u32string::npos && p > 0) {
        // The syllable is one character after the reph plus any signs behind it. In वर्षा the reph
        // is at 1, the syllable is षा, and the text becomes वषाZ.
        size_t k = std::min(p + 3, text.size());
        while (k < text.size() && kSyllableSigns.find(text[k]) != std::u32string_view::npos) {
            ++k;
        }
        const std::u32string syllable = text.substr(p + 2, k - (p + 2));
        ReplaceAll(text, reph + syllable, syllable + U'Z');
        p = text.find(reph);
    }
    text.resize(text.size() - 2);
}

}  // namespace

// clang-format off
const std::array<std::string_view, UnicodeToKruti::kRowCount> UnicodeToKruti::array_one = {
    "‘", "’", "“", "”", "(", ")", "{", "}", "=", "।", "?", "-", "–", "॰", ",", ".", "् ",
    "०", "१", "२", "३", "४", "५", "६", "७", "८", "९", "॥",
    // The nukta forms as the single code points that the conversion composes them into.
    "\u095E\u094D", "\u0958", "\u0959", "\u095A", "\u095B\u094D", "\u095B", "\u095C", "\u095D",
    "\u095E", "\u095F", "\u0931", "\u0929",
    "त्त्", "त्त", "क्त", "दृ", "कृ",
    "ह्न", "ह्य", "हृ", "ह्म", "ह्र", "ह्", "द्द", "क्ष्", "क्ष", "त्र्", "त्र", "ज्ञ",
    "छ्य", "ट्य", "ठ्य", "ड्य", "ढ्य", "द्य", "द्व",
    "श्र", "ट्र", "ड्र", "ढ्र", "छ्र", "क्र", "फ्र", "द्र", "प्र", "ग्र", "रु", "रू",
    "्र",
    "ओ", "औ", "आ", "अ", "ई", "इ", "उ", "ऊ", "ऐ", "ए", "ऋ",
    "क्", "क", "क्क", "ख्", "ख", "ग्", "ग", "घ्", "घ", "ङ",
    "चै", "च्", "च", "छ", "ज्", "ज", "झ्", "झ", "ञ",
    "ट्ट", "ट्ठ", "ट", "ठ", "ड्ड", "ड्ढ", "ड", "ढ", "ण्", "ण",
    "त्", "त", "थ्", "थ", "द्ध", "द", "ध्", "ध", "न्", "न",
    "प्", "प", "फ्", "फ", "ब्", "ब", "भ्", "भ", "म्", "म",
    "य्", "य", "र", "ल्", "ल", "ळ", "व्", "व",
    "श्", "श", "ष्", "ष", "स्", "स", "ह",
    "ऑ", "ॉ", "ो", "ौ", "ा", "ी", "ु", "ू", "ृ", "े", "ै",
    "ं", "ँ", "ः", "ॅ", "ऽ", "् ", "्",
};

// Matched to array_one by position: the 15th entries turn a comma into "]". Both lists need
// kRowCount entries, since a short list compiles and leaves empty strings at its end.
const std::array<std::string_view, UnicodeToKruti::kRowCount> UnicodeToKruti::array_two = {
    "^", "*", "Þ", "ß", "¼", "½", "¿", "À", "¾", "A", "\\", "&", "&", "Œ", "]", "-", "~ ",
    "å", "ƒ", "„", "…", "†", "‡", "ˆ", "‰", "Š", "‹", "AA",
    "¶", "d", "[k", "x", "T", "t", "M+", "<+", "Q", ";", "j", "u",
    "Ù", "Ùk", "Dr", "–", "—",
    "à", "á", "â", "ã", "ºz", "º", "í", "{", "{k", "«", "=", "K",
    "Nî", "Vî", "Bî", "Mî", "<î", "|", "}",
    "J", "Vª", "Mª", "<ª", "Nª", "Ø", "Ý", "æ", "ç", "xz", "#", ":",
    "z",
    "vks", "vkS", "vk", "v", "bZ", "b", "m", "Å", ",s", ",", "_",
    "D", "d", "ô", "[", "[k", "X", "x", "?", "?k", "³",
    "pkS", "P", "p", "N", "T", "t", "÷", ">", "¥",
    "ê", "ë", "V", "B", "ì", "ï", "M", "<", ".", ".k",
    "R", "r", "F", "Fk", ")", "n", "/", "/k", "U", "u",
    "I", "i", "¶", "Q", "C", "c", "H", "Hk", "E", "e",
    "¸", ";", "j", "Y", "y", "G", "O", "o",
    "'", "'k", "\"", "\"k", "L", "l", "g",
    "v‚", "‚", "ks", "kS", "k", "h", "q", "w", "`", "s", "S",
    "a", "¡", "%", "W", "·", "~ ", "~",
};
// clang-format on

std::string UnicodeToKruti::Convert(std::string_view unicode_substring) {
    std::u32string text = Engine::RichText::DecodeUtf8(unicode_substring);
    PairQuotes(text, U'\'', U"^", U"*");
    PairQuotes(text, U'"', U"ß", U"Þ");
    ComposeNuktaForms(text);
    MoveShortISigns(text);
    MoveRephs(text);
    // Row order matters. The comma row comes before the row that turns ए into a comma; the other
    // way round, that new comma would become "]". Likewise क्ष stands before क् and ष, which would
    // otherwise split it.
    for (size_t row = 0; row < kRowCount; ++row) {
        const std::u32string find = Engine::RichText::DecodeUtf8(array_one[row]);
        const std::u32string replace = Engine::RichText::DecodeUtf8(array_two[row]);
        // A replacement can join its neighbours into a new occurrence, so the row runs until none is left.
        while (text.find(find) != std::u32string::npos) {
            // A row's replacement must not contain the row's own find text, or this loop would
            // never finish.
            ReplaceAll(text, find, replace);
        }
    }
    return Engine::RichText::EncodeUtf8(text);
}

// Works on UTF-8 bytes without decoding; in valid UTF-8 a whole character can match only at a
// character boundary.
std::string UnicodeToKruti::ReplaceFirstOccurrence(std::string_view Source, std::string_view Find,
                                                   std::string_view Replace) {
    std::string result(Source);
    // An empty search text would be found at 0 and put the replacement in front, so it is treated
    // as not found and the source comes back unchanged.
    const size_t at = Find.empty() ? std::string::npos : result.find(Find);
    if (at != std::string::npos) {
        result.replace(at, Find.size(), Replace);
    }
    return result;
}
