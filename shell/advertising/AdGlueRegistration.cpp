#include "shell/advertising/AdGlueRegistration.h"

#include "ads_analytics/AdsAnalyticsRegistration.h"
#include "engine/core/TypeInfo.h"
#include "shell/advertising/AdvertisingManagerFrostwell.h"
#include "shell/advertising/AdvertisingRegistration.h"
#include "shell/debug/DebugMenuRegistration.h"

void RegisterAdGlueTypes() {
    RegisterAdsAnalyticsTypes();
    RegisterAdvertisingTypes();
    RegisterDebugMenuTypes();

    using Modules::Advertising::AdvertisingManagerFrostwell;
    // The start-up queue makes it by this name; the queue attribute comes from the concrete manager.
    Engine::TypeRegistry::Register<AdvertisingManagerFrostwell>(
        "Modules.Advertising", "AdvertisingManagerFrostwell", "Assembly-CSharp")
        .Base<Modules::Advertising::AdvertisingManager>()
        .Constructor<>();
}
