#include "engine/text/ArabicShaper.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include <fribidi.h>

#include "engine/ui/RichText.h"

namespace Engine {
namespace {

// The presentation forms of one letter; a letter that joins only the letter before it has no initial or
// medial form, and one that joins nothing has only its isolated form.
struct LetterForms {
    char32_t letter;
    char32_t isolated;
    char32_t final;
    char32_t initial;
    char32_t medial;
};

constexpr LetterForms Dual(char32_t letter, char32_t first) {
    return {letter, first, first + 1, first + 2, first + 3};
}
constexpr LetterForms Right(char32_t letter, char32_t first) {
    return {letter, first, first + 1, 0, 0};
}

constexpr std::array kLetters{
    LetterForms{0x0621, 0xFE80, 0, 0, 0},  // hamza
    Right(0x0622, 0xFE81),                 // alef with madda above
    Right(0x0623, 0xFE83),                 // alef with hamza above
    Right(0x0624, 0xFE85),                 // waw with hamza above
    Right(0x0625, 0xFE87),                 // alef with hamza below
    Dual(0x0626, 0xFE89),                  // yeh with hamza above
    Right(0x0627, 0xFE8D),                 // alef
    Dual(0x0628, 0xFE8F),                  // beh
    Right(0x0629, 0xFE93),                 // teh marbuta
    Dual(0x062A, 0xFE95),                  // teh
    Dual(0x062B, 0xFE99),                  // theh
    Dual(0x062C, 0xFE9D),                  // jeem
    Dual(0x062D, 0xFEA1),                  // hah
    Dual(0x062E, 0xFEA5),                  // khah
    Right(0x062F, 0xFEA9),                 // dal
    Right(0x0630, 0xFEAB),                 // thal
    Right(0x0631, 0xFEAD),                 // reh
    Right(0x0632, 0xFEAF),                 // zain
    Dual(0x0633, 0xFEB1),                  // seen
    Dual(0x0634, 0xFEB5),                  // sheen
    Dual(0x0635, 0xFEB9),                  // sad
    Dual(0x0636, 0xFEBD),                  // dad
    Dual(0x0637, 0xFEC1),                  // tah
    Dual(0x0638, 0xFEC5),                  // zah
    Dual(0x0639, 0xFEC9),                  // ain
    Dual(0x063A, 0xFECD),                  // ghain
    Dual(0x0641, 0xFED1),                  // feh
    Dual(0x0642, 0xFED5),                  // qaf
    Dual(0x0643, 0xFED9),                  // kaf
    Dual(0x0644, 0xFEDD),                  // lam
    Dual(0x0645, 0xFEE1),                  // meem
    Dual(0x0646, 0xFEE5),                  // noon
    Dual(0x0647, 0xFEE9),                  // heh
    Right(0x0648, 0xFEED),                 // waw
    Right(0x0649, 0xFEEF),                 // alef maksura
    Dual(0x064A, 0xFEF1),                  // yeh
    Dual(0x067E, 0xFB56),                  // peh
    Dual(0x0686, 0xFB7A),                  // tcheh
    Right(0x0698, 0xFB8A),                 // jeh
    Dual(0x06A9, 0xFB8E),                  // keheh
    Dual(0x06AF, 0xFB92),                  // gaf
    Dual(0x06CC, 0xFBFC),                  // farsi yeh
};

// Lam followed by one of these alefs becomes one ligature: its isolated form, the final form next.
struct LamAlef {
    char32_t alef;
    char32_t isolated;
};
constexpr std::array kLamAlefs{LamAlef{0x0622, 0xFEF5}, LamAlef{0x0623, 0xFEF7}, LamAlef{0x0625, 0xFEF9},
                               LamAlef{0x0627, 0xFEFB}};
constexpr char32_t kLam = 0x0644;
constexpr char32_t kTatweel = 0x0640;
constexpr char32_t kZeroWidthJoiner = 0x200D;

const LetterForms* FindLetter(char32_t c) {
    const auto* found = std::find_if(kLetters.begin(), kLetters.end(),
                                     [c](const LetterForms& forms) { return forms.letter == c; });
    return found == kLetters.end() ? nullptr : found;
}

std::optional<char32_t> LamAlefLigature(char32_t alef) {
    for (const LamAlef& entry : kLamAlefs) {
        if (entry.alef == alef) {
            return entry.isolated;
        }
    }
    return std::nullopt;
}

// Combining marks sit on a letter without breaking its joining.
bool IsDiacritic(char32_t c) {
    return (c >= 0x0610 && c <= 0x061A) || (c >= 0x064B && c <= 0x065F) || c == 0x0670 ||
           (c >= 0x06D6 && c <= 0x06DC) || (c >= 0x06DF && c <= 0x06E4) || c == 0x06E7 || c == 0x06E8 ||
           (c >= 0x06EA && c <= 0x06ED);
}

bool JoinsBothWaysWithoutForms(char32_t c) {
    return c == kTatweel || c == kZeroWidthJoiner;
}

bool JoinsPrevious(char32_t c) {
    if (JoinsBothWaysWithoutForms(c)) {
        return true;
    }
    const LetterForms* forms = FindLetter(c);
    return forms != nullptr && forms->final != 0;
}

bool JoinsNext(char32_t c) {
    if (JoinsBothWaysWithoutForms(c)) {
        return true;
    }
    const LetterForms* forms = FindLetter(c);
    return forms != nullptr && forms->initial != 0;
}

// The next character at or after `from` that is not a combining mark, or 0 at the end.
char32_t NextBase(std::u32string_view text, size_t from) {
    for (size_t i = from; i < text.size(); ++i) {
        if (!IsDiacritic(text[i])) {
            return text[i];
        }
    }
    return 0;
}

std::u32string JoinLetters(std::u32string_view text) {
    std::u32string shaped;
    shaped.reserve(text.size());
    bool previousJoinsNext = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (IsDiacritic(c)) {
            shaped.push_back(c);
            continue;
        }
        if (c == kLam && i + 1 < text.size()) {
            if (const auto ligature = LamAlefLigature(text[i + 1])) {
                shaped.push_back(previousJoinsNext ? *ligature + 1 : *ligature);
                previousJoinsNext = false;
                ++i;
                continue;
            }
        }
        const LetterForms* forms = FindLetter(c);
        if (forms == nullptr) {
            shaped.push_back(c);
            previousJoinsNext = JoinsBothWaysWithoutForms(c);
            continue;
        }
        const bool joinsBefore = previousJoinsNext && forms->final != 0;
        const bool joinsAfter = forms->initial != 0 && JoinsPrevious(NextBase(text, i + 1));
        if (joinsBefore && joinsAfter) {
            shaped.push_back(forms->medial);
        } else if (joinsBefore) {
            shaped.push_back(forms->final);
        } else if (joinsAfter) {
            shaped.push_back(forms->initial);
        } else {
            shaped.push_back(forms->isolated);
        }
        previousJoinsNext = JoinsNext(c);
    }
    return shaped;
}

// Orders one line for a label that lays its characters out left to right, by the standard bidirectional
// algorithm in a right-to-left paragraph: characters of odd levels are mirrored (brackets), runs are
// reversed level by level, and combining marks stay after the letter they sit on.
void ReorderLine(std::u32string& line) {
    if (line.empty()) {
        return;
    }
    const auto length = static_cast<FriBidiStrIndex>(line.size());
    std::vector<FriBidiChar> characters(line.begin(), line.end());
    std::vector<FriBidiCharType> types(line.size());
    std::vector<FriBidiBracketType> brackets(line.size());
    std::vector<FriBidiLevel> levels(line.size());
    fribidi_get_bidi_types(characters.data(), length, types.data());
    fribidi_get_bracket_types(characters.data(), length, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_RTL;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &direction,
                                            levels.data()) == 0) {
        // Only an allocation failure inside the library gets here; the line is left in its stored order.
        return;
    }
    for (size_t i = 0; i < characters.size(); ++i) {
        FriBidiChar mirrored = 0;
        if ((levels[i] & 1) != 0 && fribidi_get_mirror_char(characters[i], &mirrored)) {
            characters[i] = mirrored;
        }
    }
    if (fribidi_reorder_line(FRIBIDI_FLAG_REORDER_NSM, types.data(), length, 0, direction, levels.data(),
                             characters.data(), nullptr) == 0) {
        return;
    }
    line.assign(characters.begin(), characters.end());
}

std::u32string ReorderLines(const std::u32string& text) {
    std::u32string result;
    result.reserve(text.size());
    size_t start = 0;
    while (true) {
        const size_t end = text.find(U'\n', start);
        std::u32string line =
            text.substr(start, end == std::u32string::npos ? std::u32string::npos : end - start);
        ReorderLine(line);
        result += line;
        if (end == std::u32string::npos) {
            return result;
        }
        result.push_back(U'\n');
        start = end + 1;
    }
}

}  // namespace

std::u32string ArabicShaper::Shape(std::u32string_view text, const ArabicShaperOptions& options) {
    std::u32string prepared;
    prepared.reserve(text.size());
    for (char32_t c : text) {
        if (options.hideDiacritics && IsDiacritic(c)) {
            continue;
        }
        if (options.hinduNumerals && c >= U'0' && c <= U'9') {
            c = 0x0660 + (c - U'0');
        }
        prepared.push_back(c);
    }
    std::u32string shaped = JoinLetters(prepared);
    return options.rightToLeft ? ReorderLines(shaped) : shaped;
}

std::string ArabicShaper::Shape(std::string_view text, const ArabicShaperOptions& options) {
    return RichText::EncodeUtf8(Shape(RichText::DecodeUtf8(text), options));
}

char32_t ArabicShaper::BaseLetter(char32_t c) {
    for (const LetterForms& forms : kLetters) {
        if (c == forms.isolated || c == forms.final ||
            (forms.initial != 0 && (c == forms.initial || c == forms.medial))) {
            return forms.letter;
        }
    }
    return c;
}

}  // namespace Engine
