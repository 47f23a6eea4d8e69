#pragma once

#include <string>
#include <string_view>

// The consent popup's texts in one language, as authored in the localization asset, and the form each
// text takes on screen for that language.
struct UserConsentLanguage {
    static constexpr std::string_view PlaceholderCompany = "<companyname>";
    static constexpr std::string_view ArabicIso = "ar";
    static constexpr std::string_view ThaiIso = "th";
    static constexpr std::string_view HebrewIso = "iw-IL";
    static constexpr std::string_view HindiIso = "hi";
    // The Hebrew description's placeholder for the company name.
    static constexpr std::string_view HebrewPlaceholderPublisher = "{publisher}";

    std::string languageIso;
    std::string GDPRDescription;
    std::string GDPRAcceptButton;
    std::string GDPRHeader;
    std::string GDPRTermsButton;
    std::string GDPRPrivacyButton;

    bool IsArabic() const { return languageIso == ArabicIso; }
    bool IsThai() const { return languageIso == ThaiIso; }
    bool IsHindi() const { return languageIso == HindiIso; }
    bool IsHebrew() const { return languageIso == HebrewIso; }
    // Arabic and Hebrew lines are laid out without wrapping.
    bool GoesOverflow() const { return IsArabic() || IsHebrew(); }

    std::string Header() const { return Short(GDPRHeader); }
    std::string Terms() const { return Short(GDPRTermsButton); }
    std::string Privacy() const { return Short(GDPRPrivacyButton); }
    std::string Accept() const { return Short(GDPRAcceptButton); }
    // The description with the company name in place of the placeholder.
    std::string Description(const std::string& companyName) const;

private:
    // A header or button text as shown in this language.
    std::string Short(const std::string& text) const;
};

// The text without the white space at its ends.
std::string TrimConsentText(std::string_view text);
