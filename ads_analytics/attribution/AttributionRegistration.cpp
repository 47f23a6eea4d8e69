/*
 * Enters the attribution types in the engine's type registry under one namespace and assembly,
 * once the analytics types are in. The settings asset and the callback object are entered with a
 * default constructor, the service with one that takes the settings.
 */
#include "ads_analytics/attribution/AttributionRegistration.h"

#include "ads_analytics/analytics/AnalyticsRegistration.h"
#include "ads_analytics/attribution/AppsFlyerAnalyticsServiceImplementor.h"
#include "ads_analytics/attribution/AppsFlyerMarker.h"
#include "ads_analytics/attribution/ZqAppsFlyerSettings.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/ScriptableObject.h"
#include "engine/scene/Behaviour.h"

namespace Modules {

void RegisterAttributionTypes() {
    RegisterAnalyticsTypes();

    using Engine::TypeRegistry;
    using namespace Modules::Analytics;
    const char* ns = "Modules.Analytics";
    const char* assembly = "Modules.Analytics";

    // The registered field names are separate strings, so renaming a member does not rename its
    // entry; name and member pointer have to be changed together.
    TypeRegistry::Register<ZqAppsFlyerSettings>(ns, "ZqAppsFlyerSettings", assembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("appID", &ZqAppsFlyerSettings::appID)
        .Field("devKey", &ZqAppsFlyerSettings::devKey);
    TypeRegistry::Register<AppsFlyerMarker>(ns, "AppsFlyerMarker", assembly)
        .Base<Engine::Behaviour>()
        .Interface<Modules::General::ISingletonBehaviour>()
        .Constructor<>();
    // The constructor entry mirrors the class's one declared constructor, which receives the
    // settings through a shared pointer.
    TypeRegistry::Register<AppsFlyerAnalyticsServiceImplementor>(ns, "AppsFlyerAnalyticsServiceImplementor",
                                                                 assembly)
        .Interface<Modules::General::Abstraction::IAnalyticsService>()
        .Constructor<ZqAppsFlyerSettings>();
}

}  // namespace Modules
