/*
 * Registers the framework's types and then those of six module areas, from consent to mediation,
 * as one guarded step.
 */
#include "ads_analytics/AdsAnalyticsRegistration.h"

#include "ads_analytics/advertising/AdvertisingRegistration.h"
#include "ads_analytics/analytics/AnalyticsRegistration.h"
#include "ads_analytics/attribution/AttributionRegistration.h"
#include "ads_analytics/consent/ConsentRegistration.h"
#include "ads_analytics/mediation/MediationRegistration.h"
#include "ads_analytics/simulated/SimulatedAdRegistration.h"
#include "engine/core/RegistrationOnce.h"
#include "framework/FrameworkRegistration.h"

void RegisterAdsAnalyticsTypes() {
    // Static, so that all calls share this one guard; a plain local would start afresh on each
    // call and let the list run again.
    static Engine::RegistrationOnce once;
    once.Run([] {
        RegisterFrameworkTypes();
        Modules::RegisterConsentTypes();
        Modules::RegisterAnalyticsTypes();
        Modules::RegisterAttributionTypes();
        Modules::RegisterAdvertisingTypes();
        Modules::RegisterSimulatedAdTypes();
        Modules::RegisterMediationTypes();
    });
}
