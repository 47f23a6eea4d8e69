/*
 * Calls the framework's type registration and then that of six module areas, in a fixed order. The
 * function keeps no guard, so each call passes through the whole list.
 */
#include "ads_analytics/AdsAnalyticsTypes.h"

#include "ads_analytics/advertising/AdvertisingTypes.h"
#include "ads_analytics/analytics/AnalyticsTypes.h"
#include "ads_analytics/attribution/AttributionTypes.h"
#include "ads_analytics/consent/ConsentTypes.h"
#include "ads_analytics/mediation/MediationTypes.h"
#include "ads_analytics/simulated/SimulatedAdTypes.h"
#include "framework/FrameworkTypes.h"

void RegisterAdsAnalyticsTypes() {
    RegisterFrameworkTypes();
    RegisterConsentTypes();
    RegisterAnalyticsTypes();
    RegisterAttributionTypes();
    RegisterAdvertisingTypes();
    RegisterSimulatedAdTypes();
    RegisterMediationTypes();
}
