#pragma once

#include <memory>
#include <string_view>

#include "ads_analytics/consent/UserConsentLocalization.h"
#include "ads_analytics/consent/UserConsentSettings.h"
#include "engine/core/Action.h"

// The user's answer to the terms-of-use and privacy popup. The answer lives in the preferences store as the
// int "cons": 1 once accepted, -1 once removed, absent while never answered; the user has consented exactly
// when it is greater than 0. On a first run HandleGdpr shows the popup and goes on only once it is accepted.
// Main thread only.
class UserConsentManager {
public:
    static constexpr std::string_view ManagerVersion = "3.1.3";
    static constexpr bool release = true;
    static constexpr std::string_view PrefsConsentKey = "cons";
    static constexpr std::string_view GDPRSettingsFileName = "UserConsentSettings";
    static constexpr std::string_view GDPRLocalizationFileName = "UserConsentLocalization";

    // Loads the popup's settings and texts from the packaged resources (choosing the language) and reads
    // whether the store ever held an answer; that result is fixed for this manager's life.
    UserConsentManager();

    // The process-wide manager, created on first access.
    static UserConsentManager& Instance();
    // Drops the process-wide manager; the next Instance makes a new one, which reads the store again. Part
    // of ResetAdsAnalyticsState.
    static void ResetInstance();

    [[nodiscard]] bool HasUserConsent() const { return _hasUserConsent; }
    // True when the store had no answer at all when this manager was created.
    [[nodiscard]] bool NoAnsweredBefore() const { return _noAnsweredBefore; }

    // Reads the stored answer; on a first run shows the popup, whose acceptance runs onConfirmed, otherwise
    // runs onConfirmed at once.
    void HandleGdpr(Engine::Action<> onConfirmed);
    // Builds and shows the popup. Accepting stores the consent (unless ignoreConsent), closes the popup
    // and then runs onConfirmed when one is given.
    void ShowGdprScreen(Engine::Action<> onConfirmed, bool ignoreConsent);
    // The popup without storing anything on accept.
    void ShowGdprWithoutConsent();
    // The same in the language of that code.
    void ShowGdprWithoutConsentWithLanguage(std::string_view languageIso);

    // Stores the acceptance and flushes the store at once.
    void SetConsent();
    // Stores the removal and flushes the store at once.
    void RemoveConsent();

    const std::shared_ptr<UserConsentSettings>& settings() const { return _userConsentSettings; }
    const std::shared_ptr<UserConsentLocalization>& localization() const { return _userConsentLocalization; }

private:
    bool _hasUserConsent = false;
    bool _noAnsweredBefore = false;
    std::shared_ptr<UserConsentSettings> _userConsentSettings;
    std::shared_ptr<UserConsentLocalization> _userConsentLocalization;
};
