#include "ads_analytics/consent/UserConsentManager.h"

#include <string>

#include "engine/core/Log.h"
#include "framework/prefs/CustomPrefs.h"

using Modules::General::CustomPrefs;

namespace {

constexpr int32_t kAccepted = 1;
constexpr int32_t kRemoved = -1;

}  // namespace

UserConsentManager::UserConsentManager() : _noAnsweredBefore(!CustomPrefs::HasKey(PrefsConsentKey)) {
    Engine::Log::Info("[UserConsentManager] version " + std::string(ManagerVersion) +
                      ", answer received: " + (_noAnsweredBefore ? "false" : "true"));
}

UserConsentManager& UserConsentManager::Instance() {
    static UserConsentManager instance;
    return instance;
}

void UserConsentManager::SetConsent() {
    CustomPrefs::SetInt(PrefsConsentKey, kAccepted, true);
    _hasUserConsent = true;
}

void UserConsentManager::RemoveConsent() {
    CustomPrefs::SetInt(PrefsConsentKey, kRemoved, true);
    _hasUserConsent = false;
}
