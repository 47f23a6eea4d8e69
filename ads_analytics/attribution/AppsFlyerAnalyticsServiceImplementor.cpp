/*
 * Puts the attribution SDK behind the player's stored consent. Initialize reports Warning without
 * consent, else starts the SDK and reports the result. SendEvent checks consent again and starts
 * the SDK itself if needed, so consent given later takes effect at the next event. Both paths
 * share isSdkStarted, which keeps a started SDK from being started again.
 */
#include "ads_analytics/attribution/AppsFlyerAnalyticsServiceImplementor.h"

#include <exception>
#include <utility>

#include "ads_analytics/attribution/AppsFlyerMarker.h"
#include "engine/core/Workers.h"
#include "framework/debug/CustomDebug.h"
#include "framework/prefs/CustomPrefs.h"
#include "sdk/attribution/AttributionSdk.h"

namespace Modules::Analytics {

using General::CustomDebug;
using General::Abstraction::AnalyticsParameters;
using Sdk::Attribution::AttributionSdk;

AppsFlyerAnalyticsServiceImplementor::AppsFlyerAnalyticsServiceImplementor(
    std::shared_ptr<ZqAppsFlyerSettings> settings)
    : appsFlyerSettings(std::move(settings)) {}

// Read from the preferences at each call, so a change counts at once: a stored 1 means consent, 0
// or a negative number means none.
bool AppsFlyerAnalyticsServiceImplementor::HasUserConsent() {
    return General::CustomPrefs::GetInt(UserConsentKey) > 0;
}

void AppsFlyerAnalyticsServiceImplementor::Initialize() {
    CustomDebug::Log("[Appsflyer] Init start");
    if (!HasUserConsent()) {
        CustomDebug::LogWarning("[Appsflyer] Init postponed until the user consents");
        Report(InitializationStatus::Warning);
        return;
    }
    try {
        StartSdk();
        Report(InitializationStatus::Success);
        CustomDebug::Log("[Appsflyer] Init complete");
    } catch (const std::exception& exception) {
        CustomDebug::LogError(exception);
        Report(InitializationStatus::Failed);
    }
}

void AppsFlyerAnalyticsServiceImplementor::StartSdk() {
    if (isSdkStarted) {
        return;
    }
    const std::string devKey = appsFlyerSettings != nullptr ? appsFlyerSettings->devKey : std::string();
    AttributionSdk::InitSdk(devKey, AppsFlyerMarker::Instance().Lock());
    AttributionSdk::StartSdk();
    // Set only after both SDK calls return: if one throws, the flag stays false and the next
    // Initialize or SendEvent tries again.
    isSdkStarted = true;
}

void AppsFlyerAnalyticsServiceImplementor::Report(InitializationStatus status) {
    // Needs a shared_ptr that already owns the service, so no report can be made from the
    // constructor.
    onServiceInitialized.Invoke(
        std::dynamic_pointer_cast<General::ServicesInitialization::IInitializable>(shared_from_this()),
        status);
}

void AppsFlyerAnalyticsServiceImplementor::SendEvent(const std::string& eventName,
                                                     const std::optional<AnalyticsParameters>& parameters) {
    if (!HasUserConsent()) {
        return;
    }
    // A failed start costs this event only: the error is logged, the event is not kept, and the
    // caller sees no exception.
    try {
        StartSdk();
    } catch (const std::exception& exception) {
        CustomDebug::LogError(exception);
        return;
    }
    // The worker gets its own copies: the service keeps nothing that the worker touches.
    (void)Engine::Workers::Run([eventName, values = parameters.value_or(AnalyticsParameters{})] {
        // Absent parameters arrive here as an empty map.
        AttributionSdk::SendEvent(eventName, values);
    });
}

std::string AppsFlyerAnalyticsServiceImplementor::ZqAppsFlyerGetAppsFlyerUID() const {
    return AttributionSdk::GetInstallId();
}

}  // namespace Modules::Analytics
