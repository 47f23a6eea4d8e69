/*
 * Keeps the user's consent answer in the preferences store and puts up the popup that asks for it.
 * HandleGdpr either runs the caller's continuation at once or passes it to ShowGdprScreen, which
 * checks the loaded assets, instantiates the popup and wires its accept button to SetConsent. The
 * cached consent flag changes together with the store in SetConsent and RemoveConsent, while
 * whether an answer existed is read once, at construction.
 */
#include "ads_analytics/consent/UserConsentManager.h"

#include <string>

#include "ads_analytics/consent/GDPRWindowController.h"
#include "engine/core/Log.h"
#include "engine/resources/Instantiate.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Objects.h"
#include "framework/prefs/CustomPrefs.h"

using Modules::General::CustomPrefs;

namespace {

constexpr int32_t kAccepted = 1;
// Stored as a value instead of deleting the key, so a removal still counts as an answer and the
// next start does not ask again.
constexpr int32_t kRemoved = -1;

// ShowGdprScreen returns after logging, without running onConfirmed.
void LogUnbuilt(const std::string& reason) {
    Engine::Log::Error("[UserConsentManager] The consent popup cannot be built: " + reason);
}

}  // namespace

// The consent flag is not read here: HasUserConsent stays false until HandleGdpr reads the store
// or SetConsent is called.
UserConsentManager::UserConsentManager()
    : _noAnsweredBefore(!CustomPrefs::HasKey(PrefsConsentKey)),
      _userConsentSettings(Engine::Resources::Load<UserConsentSettings>(GDPRSettingsFileName)),
      _userConsentLocalization(Engine::Resources::Load<UserConsentLocalization>(GDPRLocalizationFileName)) {
    Engine::Log::Info("[UserConsentManager] version " + std::string(ManagerVersion) +
                      ", answer received: " + (_noAnsweredBefore ? "false" : "true"));
}

namespace {

std::unique_ptr<UserConsentManager>& TheInstance() {
    // Held by pointer so that ResetInstance can destroy the manager and a later Instance can build
    // another; references obtained before the reset are then invalid.
    static std::unique_ptr<UserConsentManager> instance;
    return instance;
}

}  // namespace

UserConsentManager& UserConsentManager::Instance() {
    std::unique_ptr<UserConsentManager>& instance = TheInstance();
    if (!instance) {
        instance.reset(new UserConsentManager());
    }
    return *instance;
}

void UserConsentManager::ResetInstance() {
    TheInstance().reset();
}

void UserConsentManager::HandleGdpr(Engine::Action<> onConfirmed) {
    _hasUserConsent = CustomPrefs::GetInt(PrefsConsentKey, 0) > 0;
    // Decided by the value fixed at construction, not by the one just read. A stored -1 therefore
    // goes straight on to onConfirmed, with the consent flag false.
    if (_noAnsweredBefore) {
        ShowGdprScreen(std::move(onConfirmed), false);
    } else if (onConfirmed) {
        onConfirmed();
    }
}

void UserConsentManager::ShowGdprScreen(Engine::Action<> onConfirmed, bool ignoreConsent) {
    if (!_userConsentSettings) {
        LogUnbuilt("the settings asset \"" + std::string(GDPRSettingsFileName) + "\" is missing");
        return;
    }
    if (!_userConsentLocalization || _userConsentLocalization->localizations.empty()) {
        LogUnbuilt("the localization asset \"" + std::string(GDPRLocalizationFileName) +
                   "\" is missing or holds no language");
        return;
    }
    const UserConsentSettings& settings = *_userConsentSettings;
    if (!settings.PopupTemplate()) {
        LogUnbuilt("the settings name no popup template");
        return;
    }
    const Engine::Ref<Engine::GameObject> popup = Engine::Instantiate(settings.PopupTemplate());
    // A null popup gives a null controller, so a failed instantiation ends in the same branch as a
    // template without the component.
    const Engine::Ref<GDPRWindowController> controller =
        popup ? popup->GetComponent<GDPRWindowController>() : Engine::Ref<GDPRWindowController>();
    if (!controller) {
        LogUnbuilt("the popup template has no GDPRWindowController");
        Engine::Destroy(popup);
        return;
    }
    if (!controller->_acceptButton) {
        // A popup that cannot be accepted would hold the start for good.
        LogUnbuilt("the popup template's GDPRWindowController has no accept button");
        Engine::Destroy(popup);
        return;
    }

    // Runs long after this function has returned, so the flag and the popup reference are captured
    // by value; the manager is captured as a bare pointer and must still exist when the button is
    // tapped.
    Engine::Action<> accept([this, ignoreConsent, popup] {
        if (!ignoreConsent) {
            SetConsent();
        }
        // Closed at once, so that a second tap before the end of the frame finds no window to answer.
        if (popup) {
            popup->SetActive(false);
        }
        Engine::Destroy(popup);
    });
    const UserConsentLocalization& localization = *_userConsentLocalization;
    // The texts are built once, here; a later SetLanguage does not change a popup that is already
    // open.
    controller->Initialize(std::move(accept), localization.GetGDPRHeaderLocalized(),
                           localization.GetGDPRDescriptionLocalized(settings.CompanyName()),
                           localization.GetGDPRTermsButtonTextLocalized(),
                           localization.GetGDPRPrivacyButtonTextLocalized(), settings.TermsLink(),
                           settings.PrivacyLink(), localization.GetAcceptText(), localization.GetIsHindi(),
                           localization.IsOverflowRequired(), localization.GetIsThai(),
                           settings.CompanyName(), settings.CompanyLogo(), localization.currentLanguage);
    if (onConfirmed) {
        // Added after Initialize has received accept, because onConfirmed is meant to run once the
        // consent is stored and the popup closed.
        controller->AddOnClickListener(std::move(onConfirmed));
    }
}

void UserConsentManager::ShowGdprWithoutConsent() {
    ShowGdprScreen({}, true);
}

void UserConsentManager::ShowGdprWithoutConsentWithLanguage(std::string_view languageIso) {
    if (_userConsentLocalization) {
        // The choice stays in the shared localization, so later popups from this manager use this
        // language too.
        _userConsentLocalization->SetLanguage(languageIso);
    }
    ShowGdprWithoutConsent();
}

void UserConsentManager::SetConsent() {
    CustomPrefs::SetInt(PrefsConsentKey, kAccepted, true);
    _hasUserConsent = true;
}

void UserConsentManager::RemoveConsent() {
    CustomPrefs::SetInt(PrefsConsentKey, kRemoved, true);
    _hasUserConsent = false;
}
