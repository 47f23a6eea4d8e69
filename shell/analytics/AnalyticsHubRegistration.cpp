/*
 * Makes the analytics hub, its base class and the two back-ends known to the type registry, after
 * the storage types. The interface is listed once, on AnalyticsBase, and the other three name that
 * class as their base.
 */
#include "shell/analytics/AnalyticsHubRegistration.h"

#include "engine/core/TypeInfo.h"
#include "shell/analytics/Analytics.h"
#include "shell/analytics/AnalyticsBase.h"
#include "shell/analytics/AppMetricaAPI.h"
#include "shell/analytics/FacebookAPI.h"
#include "shell/storage/StorageRegistration.h"

namespace {

constexpr const char* kGameAssembly = "Assembly-CSharp";

}  // namespace

void RegisterAnalyticsHubTypes() {
    using Engine::TypeRegistry;
    using namespace Vorn;
    const char* ns = "Vorn";

    RegisterStorageTypes();

    TypeRegistry::Register<AnalyticsBase>(ns, "AnalyticsBase", kGameAssembly)
        .Base<StaticBehaviour>()
        .Interface<IAnalytics>()
        .Constructor<>();
    // The field names repeat the members' odd spelling, so renaming a member does not change its
    // registered name. The instance lists and the lookup cache are left out because they are
    // filled at run time.
    TypeRegistry::Register<Analytics>(ns, "Analytics", kGameAssembly)
        .Base<AnalyticsBase>()
        .Constructor<>()
        .Field("eventsAnalitycs", &Analytics::eventsAnalitycs)
        .Field("adAnalitycs", &Analytics::adAnalitycs)
        .Field("needLifeTime", &Analytics::needLifeTime)
        .Field("debug", &Analytics::debug);
    // These settings are read in OnCreate and OnEnable, so changing one later does not reconfigure
    // an already activated client. The pause state and the statics are not registered.
    TypeRegistry::Register<AppMetricaAPI>(ns, "AppMetricaAPI", kGameAssembly)
        .Base<AnalyticsBase>()
        .Constructor<>()
        .Field("ApiKey", &AppMetricaAPI::ApiKey)
        .Field("ExceptionsReporting", &AppMetricaAPI::ExceptionsReporting)
        .Field("SessionTimeoutSec", &AppMetricaAPI::SessionTimeoutSec)
        .Field("LocationTracking", &AppMetricaAPI::LocationTracking)
        .Field("Logs", &AppMetricaAPI::Logs)
        .Field("HandleFirstActivationAsUpdate", &AppMetricaAPI::HandleFirstActivationAsUpdate)
        .Field("StatisticsSending", &AppMetricaAPI::StatisticsSending)
        .Field("RevenueAutoTrackingEnabled", &AppMetricaAPI::RevenueAutoTrackingEnabled);
    TypeRegistry::Register<FacebookAPI>(ns, "FacebookAPI", kGameAssembly)
        .Base<AnalyticsBase>()
        .Constructor<>();
}
