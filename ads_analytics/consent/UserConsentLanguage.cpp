#include "ads_analytics/consent/UserConsentLanguage.h"

#include <vector>

#include "ads_analytics/consent/TextRtlConverter.h"
#include "engine/text/ArabicShaper.h"
#include "engine/ui/RichText.h"

namespace {

constexpr char32_t kTah = 0x0637;
constexpr size_t kLongCompanyNameLength = 12;

// The Hebrew description (agreeing to the terms of use and confirming the privacy policy was read), each
// line stored with its characters in display order for a label that lays text out left to right.
constexpr std::string_view kHebrewDescription =
    "שומישה יאנתל ה/םיכסמ ינא \"רושיא\" לע הציחלב\n"
    "יתארקש ת/רשאמו {publisher} לש\n"
    "ה/ןיבמ ינאו תויטרפה תוינידמ תא\n"
    ".ילש םינותנה םישמשמו םיפסאנ דציכ";

std::string ReplaceAll(std::string text, std::string_view find, std::string_view replace) {
    for (size_t at = text.find(find); at != std::string::npos; at = text.find(find, at + replace.size())) {
        text.replace(at, find.size(), replace);
    }
    return text;
}

bool IsWhiteSpace(char32_t c) {
    return c == U' ' || (c >= U'\t' && c <= U'\r') || c == 0x00A0 || c == 0x0085 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The company name goes on a line of its own (after it too when it is long), and a line starts before
// the first TAH; the lines of the right-to-left text are then stacked from the last to the first.
std::u32string BreakArabicDescription(std::u32string text, const std::u32string& companyName) {
    if (!companyName.empty()) {
        const size_t first = text.find(companyName.front());
        if (first != std::u32string::npos) {
            text.insert(first == 0 ? 0 : first - 1, 1, U'\n');
        }
        if (companyName.size() >= kLongCompanyNameLength) {
            const size_t last = text.rfind(companyName.back());
            if (last != std::u32string::npos) {
                text.insert(last + 1, 1, U'\n');
            }
        }
    }
    for (size_t i = 0; i < text.size(); ++i) {
        if (Engine::ArabicShaper::BaseLetter(text[i]) == kTah) {
            text.insert(i == 0 ? 0 : i - 1, 1, U'\n');
            break;
        }
    }
    std::vector<std::u32string> lines;
    size_t start = 0;
    for (size_t end = text.find(U'\n'); end != std::u32string::npos; end = text.find(U'\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    lines.push_back(text.substr(start));
    std::u32string result;
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        result += *line;
        result.push_back(U'\n');
    }
    return result;
}

}  // namespace

std::string TrimConsentText(std::string_view text) {
    const std::u32string characters = Engine::RichText::DecodeUtf8(text);
    size_t first = 0;
    size_t last = characters.size();
    while (first < last && IsWhiteSpace(characters[first])) {
        ++first;
    }
    while (last > first && IsWhiteSpace(characters[last - 1])) {
        --last;
    }
    return Engine::RichText::EncodeUtf8(std::u32string_view(characters).substr(first, last - first));
}

std::string UserConsentLanguage::Short(const std::string& text) const {
    if (IsArabic()) {
        // The popup's labels lay their characters out left to right, so the short texts are put in display
        // order too, as the description is; in stored order they would read letter-reversed.
        return Engine::ArabicShaper::Shape(
            text, {.rightToLeft = true, .hideDiacritics = true, .hinduNumerals = true});
    }
    if (IsHebrew()) {
        return TextRtlConverter::SwitchRTL(text);
    }
    return TrimConsentText(text);
}

std::string UserConsentLanguage::Description(const std::string& companyName) const {
    if (IsHebrew()) {
        return ReplaceAll(std::string(kHebrewDescription), HebrewPlaceholderPublisher, companyName);
    }
    const std::string withCompany = ReplaceAll(GDPRDescription, PlaceholderCompany, companyName);
    if (IsArabic()) {
        const std::u32string shaped =
            Engine::ArabicShaper::Shape(Engine::RichText::DecodeUtf8(withCompany), {.rightToLeft = true});
        return Engine::RichText::EncodeUtf8(
            BreakArabicDescription(shaped, Engine::RichText::DecodeUtf8(companyName)));
    }
    return TrimConsentText(withCompany);
}
