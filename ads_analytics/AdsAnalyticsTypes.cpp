#include "ads_analytics/AdsAnalyticsTypes.h"

#include "ads_analytics/analytics/AnalyticsTypes.h"
#include "ads_analytics/attribution/AttributionTypes.h"
#include "ads_analytics/consent/ConsentTypes.h"
#include "framework/FrameworkTypes.h"

void RegisterAdsAnalyticsTypes() {
    RegisterFrameworkTypes();
    RegisterConsentTypes();
    RegisterAnalyticsTypes();
    RegisterAttributionTypes();
}
