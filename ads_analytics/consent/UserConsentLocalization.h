#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "ads_analytics/consent/UserConsentLanguage.h"
#include "engine/resources/ScriptableObject.h"

// The consent popup's texts in every language it offers, and the language chosen for this device: the
// device's code ("pt-br") when a language matches it, else "en-US". The popup takes every text from the
// chosen language, in the form that language is shown in.
class UserConsentLocalization : public Engine::ScriptableObject {
public:
    static constexpr std::string_view EnglishIso = "en-US";

    std::vector<UserConsentLanguage> localizations;
    // The chosen code, lower-cased, or "en-US" after the fallback.
    std::string currentLanguage;
    // The chosen language's index in localizations; -1 when none matches.
    int32_t currentLanguageIndex = -1;

    // Chooses the language once the asset is read.
    void OnAfterLoad() override;

    // Chooses the language of that code from now on.
    void SetLanguage(std::string_view languageIso);
    // The device's language code, "language-country" lower-cased; empty when the device tells none.
    std::string GetLanguageIso() const;
    std::string GetCurrentLanguage() const { return GetLanguageIso(); }
    // The language of currentLanguage: the exact code first, else the first one of the same language part
    // ("pt" of "pt-br"); null when there is none.
    const UserConsentLanguage* GetLocalization() const;

    bool IsOverflowRequired() const;
    bool GetIsHindi() const;
    bool GetIsThai() const;
    // The flags are accepted for the callers' sake and change nothing.
    std::string GetGDPRHeaderLocalized(bool fromSettings = false) const;
    std::string GetGDPRDescriptionLocalized(const std::string& companyName, bool fromSettings = false) const;
    // A long button text (18 characters or more) is broken onto two lines at its last space.
    std::string GetGDPRTermsButtonTextLocalized(bool forceNotNative = false) const;
    std::string GetGDPRPrivacyButtonTextLocalized(bool forceNotNative = false) const;
    std::string GetAcceptText(bool fromSettings = false) const;

    // The button text as the popup shows it: from 18 characters on, the last space becomes a line break.
    static std::string BreakButtonText(const std::string& text);

private:
    // The chosen language; when none matches, the asset's first, so that the popup can still be answered.
    const UserConsentLanguage* Language() const;
    int32_t IndexOf(const UserConsentLanguage* language) const;
};
