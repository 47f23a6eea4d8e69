/*
 * Clears the process-wide state of the advertising, analytics and consent code in one pass, from
 * the framework's down to the simulated network's listeners.
 */
#include "ads_analytics/AdsAnalyticsState.h"

#include "ads_analytics/analytics/AnalyticsManager.h"
#include "ads_analytics/analytics/CommonEvents.h"
#include "ads_analytics/analytics/CommonGameAnalyticsTracker.h"
#include "ads_analytics/consent/UserConsentManager.h"
#include "ads_analytics/mediation/MaxUtils.h"
#include "ads_analytics/mediation/ZqMaxManager.h"
#include "ads_analytics/simulated/AdvertisingEditorCanvas.h"

void ResetAdsAnalyticsState(ResetScope scope) {
    // Only this call takes the scope; what follows is cleared whatever its value. It stays first
    // so the framework's objects are gone before the state below is cleared.
    ResetFrameworkState(scope);
    Modules::Max::ZqMaxManager::Reset();
    Modules::Max::MaxUtils::appVersion.clear();
    Modules::Analytics::AnalyticsManager::ResetInstance();
    Modules::Analytics::CommonEvents::AvailabilityCheck = {};
    Modules::Analytics::CommonEvents::OnSendImpressionData = {};
    Modules::Analytics::CommonEvents::sessionId.clear();
    Modules::Analytics::CommonGameAnalyticsTracker::Reset();
    UserConsentManager::ResetInstance();
    Modules::Advertising::AdvertisingEditorCanvas::OnEditorAdHide().Clear();
}
