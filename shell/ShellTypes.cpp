#include "shell/ShellTypes.h"

#include "ads_analytics/AdsAnalyticsTypes.h"

void RegisterShellTypes() {
    RegisterAdsAnalyticsTypes();
}
