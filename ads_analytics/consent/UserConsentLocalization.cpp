/*
 * Maps the device's system language through a fixed table to a code such as "pt-br" and finds the
 * consent texts that fit it, trying English when nothing does. The code goes into currentLanguage
 * first, because GetLocalization reads it from there and currentLanguageIndex is derived from that
 * lookup. The text and flag getters go through Language(), so the wording and the layout flags
 * given to the popup come from the same entry.
 */
#include "ads_analytics/consent/UserConsentLocalization.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/SystemInfo.h"
#include "engine/ui/RichText.h"

namespace {

// Counted in decoded characters, not UTF-8 bytes; a text of exactly 18 already counts as long.
constexpr size_t kLongButtonTextLength = 18;

using Engine::SystemLanguage;

// Both views point at the string literals of the table below, so a copied Locale stays valid after
// DeviceLocale returns.
struct Locale {
    std::string_view language;
    std::string_view country;
};

// The locale an Android device set to each language reports (the Java side's legacy codes included:
// "iw" for Hebrew, "in" for Indonesian). A device of an unknown language reports none.
constexpr std::pair<SystemLanguage, Locale> kDeviceLocales[] = {
    {SystemLanguage::Afrikaans, {"af", "ZA"}},
    {SystemLanguage::Arabic, {"ar", "SA"}},
    {SystemLanguage::Basque, {"eu", "ES"}},
    {SystemLanguage::Belarusian, {"be", "BY"}},
    {SystemLanguage::Bulgarian, {"bg", "BG"}},
    {SystemLanguage::Catalan, {"ca", "ES"}},
    {SystemLanguage::Chinese, {"zh", "CN"}},
    {SystemLanguage::Czech, {"cs", "CZ"}},
    {SystemLanguage::Danish, {"da", "DK"}},
    {SystemLanguage::Dutch, {"nl", "NL"}},
    {SystemLanguage::English, {"en", "US"}},
    {SystemLanguage::Estonian, {"et", "EE"}},
    {SystemLanguage::Faroese, {"fo", "FO"}},
    {SystemLanguage::Finnish, {"fi", "FI"}},
    {SystemLanguage::French, {"fr", "FR"}},
    {SystemLanguage::German, {"de", "DE"}},
    {SystemLanguage::Greek, {"el", "GR"}},
    {SystemLanguage::Hebrew, {"iw", "IL"}},
    {SystemLanguage::Hungarian, {"hu", "HU"}},
    {SystemLanguage::Icelandic, {"is", "IS"}},
    {SystemLanguage::Indonesian, {"in", "ID"}},
    {SystemLanguage::Italian, {"it", "IT"}},
    {SystemLanguage::Japanese, {"ja", "JP"}},
    {SystemLanguage::Korean, {"ko", "KR"}},
    {SystemLanguage::Latvian, {"lv", "LV"}},
    {SystemLanguage::Lithuanian, {"lt", "LT"}},
    {SystemLanguage::Norwegian, {"nb", "NO"}},
    {SystemLanguage::Polish, {"pl", "PL"}},
    {SystemLanguage::Portuguese, {"pt", "BR"}},
    {SystemLanguage::Romanian, {"ro", "RO"}},
    {SystemLanguage::Russian, {"ru", "RU"}},
    {SystemLanguage::SerboCroatian, {"sr", "RS"}},
    {SystemLanguage::Slovak, {"sk", "SK"}},
    {SystemLanguage::Slovenian, {"sl", "SI"}},
    {SystemLanguage::Spanish, {"es", "ES"}},
    {SystemLanguage::Swedish, {"sv", "SE"}},
    {SystemLanguage::Thai, {"th", "TH"}},
    {SystemLanguage::Turkish, {"tr", "TR"}},
    {SystemLanguage::Ukrainian, {"uk", "UA"}},
    {SystemLanguage::Vietnamese, {"vi", "VN"}},
    {SystemLanguage::ChineseSimplified, {"zh", "CN"}},
    {SystemLanguage::ChineseTraditional, {"zh", "TW"}},
};

// Takes the first table row for the language; one that has no row gives nullopt, which
// GetLanguageIso turns into an empty code.
std::optional<Locale> DeviceLocale(SystemLanguage language) {
    for (const auto& [known, locale] : kDeviceLocales) {
        if (known == language) {
            return locale;
        }
    }
    return std::nullopt;
}

std::string ToLower(std::string_view text) {
    std::string lower(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes above 127.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

// The part of a language code before its first "-".
std::string_view LanguagePart(std::string_view code) {
    // Without a "-" find returns npos and substr keeps the whole code, so "ar" stays "ar" while
    // "pt-br" gives "pt".
    return code.substr(0, code.find('-'));
}

// The API level in the operating-system description ("Android OS 13 / API-33"); throws when it has none.
int32_t AndroidApiLevel(std::string_view description) {
    size_t start = 0;
    while (start <= description.size()) {
        // The last word has no space after it; the clamp ends it at the end of the text, and start
        // then moves past the size, which stops the loop.
        const size_t end = std::min(description.find(' ', start), description.size());
        const std::string word = ToLower(description.substr(start, end - start));
        if (word.starts_with("api-")) {
            // The digits start at index 4, after "api-", and end at a further "-" or the end of
            // the word: "api-33" and "api-33-x" both give 33.
            const size_t numberEnd = std::min(word.find('-', 4), word.size());
            int32_t level = 0;
            const auto [rest, error] = std::from_chars(word.data() + 4, word.data() + numberEnd, level);
            // Both checks are needed: from_chars reports an error for "api-" with no digits, but
            // for "api-33a" it succeeds and stops at the "a", which only the comparison of rest
            // catches.
            if (error != std::errc() || rest != word.data() + numberEnd) {
                throw std::invalid_argument("the API level \"" + word.substr(4) + "\" is not a number");
            }
            return level;
        }
        start = end + 1;
    }
    throw std::invalid_argument("no API level in \"" + std::string(description) + "\"");
}

}  // namespace

void UserConsentLocalization::OnAfterLoad() {
    currentLanguage = GetLanguageIso();
    currentLanguageIndex = IndexOf(GetLocalization());
    if (GetLocalization() == nullptr) {
        Engine::Log::Error("[UserConsentLocalization] No consent texts for the language \"" +
                           currentLanguage + "\", using " + std::string(EnglishIso));
        currentLanguage = EnglishIso;
        // The index has to follow the new code. It is -1 if the asset holds no English either, and
        // Language() then serves the first entry.
        currentLanguageIndex = IndexOf(GetLocalization());
    }
}

void UserConsentLocalization::SetLanguage(std::string_view languageIso) {
    // GetLocalization compares lower-cased asset codes with this value, so a code passed as
    // "pt-BR" must become "pt-br" to match exactly. Unlike OnAfterLoad, an unknown code brings no
    // switch to English: the index becomes -1 and the texts come from the asset's first entry.
    currentLanguage = ToLower(languageIso);
    currentLanguageIndex = IndexOf(GetLocalization());
}

std::string UserConsentLocalization::GetLanguageIso() const {
    std::string code;
    try {
        // The level itself is only logged, but a system description without one throws here, which
        // skips the locale lookup and leaves the code empty.
        const int32_t apiLevel = AndroidApiLevel(Engine::SystemInfo::operatingSystem());
        Engine::Log::Info("[UserConsentLocalization] Android API level " + std::to_string(apiLevel));
        // The device's locale; the platform layer knows the language it is set to.
        if (const auto locale = DeviceLocale(Engine::Application::systemLanguage())) {
            code = std::string(locale->language) + "-" + std::string(locale->country);
        } else {
            Engine::Log::Info("[UserConsentLocalization] The device has no locale");
        }
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[UserConsentLocalization] Reading the device's language failed: ") +
                           error.what());
    }
    // A code with a variant ("sr-rs-latn") keeps its language and country only.
    const size_t first = code.find('-');
    // In "sr-rs-latn" the dashes are at 2 and 5, so cutting at the second leaves the five
    // characters "sr-rs".
    const size_t second = first == std::string::npos ? std::string::npos : code.find('-', first + 1);
    if (second != std::string::npos) {
        code.resize(second);
    }
    Engine::Log::Info("[UserConsentLocalization] Device language code \"" + code + "\"");
    return ToLower(code);
}

// The exact pass runs over the whole list before the looser one, so an earlier entry of the same
// language cannot win over an exact match. With "pt-br" chosen and only "pt-PT" in the asset, the
// second pass matches on "pt"; among several such entries the asset's order decides. The pointer
// leads into localizations and is invalid once that vector reallocates.
const UserConsentLanguage* UserConsentLocalization::GetLocalization() const {
    for (const auto& language : localizations) {
        if (ToLower(language.languageIso) == currentLanguage) {
            return &language;
        }
    }
    for (const auto& language : localizations) {
        if (LanguagePart(language.languageIso) == LanguagePart(currentLanguage)) {
            return &language;
        }
    }
    return nullptr;
}

const UserConsentLanguage* UserConsentLocalization::Language() const {
    if (const UserConsentLanguage* chosen = GetLocalization()) {
        return chosen;
    }
    // Null only when the asset holds no language at all, which is the one case the getters below
    // have to check for.
    return localizations.empty() ? nullptr : &localizations.front();
}

int32_t UserConsentLocalization::IndexOf(const UserConsentLanguage* language) const {
    // The subtraction is defined only for a pointer to an element of localizations, as
    // GetLocalization returns; the third element gives 2.
    return language == nullptr ? -1 : static_cast<int32_t>(language - localizations.data());
}

bool UserConsentLocalization::IsOverflowRequired() const {
    // Asks the entry whose texts are shown rather than currentLanguage, so the layout still fits
    // when the first entry stands in for an unmatched code.
    const UserConsentLanguage* language = Language();
    return language != nullptr && language->GoesOverflow();
}

bool UserConsentLocalization::GetIsHindi() const {
    const UserConsentLanguage* language = Language();
    return language != nullptr && language->IsHindi();
}

bool UserConsentLocalization::GetIsThai() const {
    const UserConsentLanguage* language = Language();
    return language != nullptr && language->IsThai();
}

std::string UserConsentLocalization::GetGDPRHeaderLocalized(bool) const {
    const UserConsentLanguage* language = Language();
    return language == nullptr ? std::string() : language->Header();
}

std::string UserConsentLocalization::GetGDPRDescriptionLocalized(const std::string& companyName, bool) const {
    const UserConsentLanguage* language = Language();
    return language == nullptr ? std::string() : language->Description(companyName);
}

std::string UserConsentLocalization::GetGDPRTermsButtonTextLocalized(bool) const {
    const UserConsentLanguage* language = Language();
    return language == nullptr ? std::string() : BreakButtonText(language->Terms());
}

std::string UserConsentLocalization::GetGDPRPrivacyButtonTextLocalized(bool) const {
    const UserConsentLanguage* language = Language();
    return language == nullptr ? std::string() : BreakButtonText(language->Privacy());
}

std::string UserConsentLocalization::GetAcceptText(bool) const {
    const UserConsentLanguage* language = Language();
    // Short trims only texts that are neither Arabic nor Hebrew, so this trim covers those two.
    // The accept text is not broken onto two lines.
    return language == nullptr ? std::string() : TrimConsentText(language->Accept());
}

std::string UserConsentLocalization::BreakButtonText(const std::string& text) {
    // Counting bytes would break short texts in other scripts: ten Cyrillic letters take 20 bytes
    // but are only 10 characters.
    if (Engine::RichText::DecodeUtf8(text).size() < kLongButtonTextLength) {
        return TrimConsentText(text);
    }
    // Searching the bytes is enough, since in UTF-8 a space byte is never part of a longer
    // character.
    const size_t lastSpace = text.rfind(' ');
    if (lastSpace == std::string::npos) {
        return text;
    }
    std::string broken = text;
    // One byte replaces another, so the rest of the text keeps its place: "Read our Privacy
    // Policy", 23 characters, becomes "Read our Privacy" above "Policy". Had the text ended in a
    // space, the break would land at the very end and the trim would remove it.
    broken[lastSpace] = '\n';
    return TrimConsentText(broken);
}
