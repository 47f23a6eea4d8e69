#include "shell/advertising/AdGlueTypes.h"

#include "ads_analytics/AdsAnalyticsTypes.h"
#include "engine/core/TypeInfo.h"
#include "shell/advertising/AdvertisingManagerFrostwell.h"
#include "shell/advertising/ShellAdvertisingTypes.h"
#include "shell/debug/DebugMenuTypes.h"

void RegisterAdGlueTypes() {
    RegisterAdsAnalyticsTypes();
    RegisterShellAdvertisingTypes();
    RegisterDebugMenuTypes();

    using Modules::Advertising::AdvertisingManagerFrostwell;
    // The start-up queue makes it by this name; the queue attribute comes from the concrete manager.
    Engine::TypeRegistry::Register<AdvertisingManagerFrostwell>(
        "Modules.Advertising", "AdvertisingManagerFrostwell", "Assembly-CSharp")
        .Base<Modules::Advertising::AdvertisingManager>()
        .Constructor<>();
}
