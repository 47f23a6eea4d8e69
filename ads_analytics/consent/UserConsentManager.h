#pragma once

#include <string_view>

// The user's answer to the terms-of-use and privacy popup. The answer lives in the preferences store as the
// int "cons": 1 once accepted, -1 once removed, absent while never answered; the user has consented exactly
// when it is greater than 0. Main thread only.
class UserConsentManager {
public:
    static constexpr std::string_view ManagerVersion = "3.1.3";
    static constexpr bool release = true;
    static constexpr std::string_view PrefsConsentKey = "cons";
    static constexpr std::string_view GDPRSettingsFileName = "UserConsentSettings";
    static constexpr std::string_view GDPRLocalizationFileName = "UserConsentLocalization";

    // Reads whether the store ever held an answer; the result is fixed for this manager's life.
    UserConsentManager();

    // The process-wide manager, created on first access.
    static UserConsentManager& Instance();

    [[nodiscard]] bool HasUserConsent() const { return _hasUserConsent; }
    // True when the store had no answer at all when this manager was created.
    [[nodiscard]] bool NoAnsweredBefore() const { return _noAnsweredBefore; }

    // Stores the acceptance and flushes the store at once.
    void SetConsent();
    // Stores the removal and flushes the store at once.
    void RemoveConsent();

private:
    bool _hasUserConsent = false;
    bool _noAnsweredBefore = false;
};
