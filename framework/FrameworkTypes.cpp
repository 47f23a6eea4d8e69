/*
 * Registers the framework's types with the engine's type registry by listing them directly.
 * RegisterFrameworkTypes starts with the disposal contract, goes on to the container types,
 * service contracts and platform enumeration described here, and then calls each module's own
 * function. There is no once-guard in this code: a repeated call passes the same descriptions to
 * the registry again, and what comes of that is decided there.
 */
#include "framework/FrameworkTypes.h"

#include "engine/core/Disposable.h"
#include "engine/core/TypeInfo.h"
#include "framework/activity/ActivityTypes.h"
#include "framework/android/AndroidTypes.h"
#include "framework/assets/AssetTypes.h"
#include "framework/build/BuildTypes.h"
#include "framework/events/EventTypes.h"
#include "framework/extensions/ExtensionTypes.h"
#include "framework/state/StateTypes.h"
#include "framework/contracts/IAbTestService.h"
#include "framework/contracts/IAdvertisingManager.h"
#include "framework/contracts/IAdvertisingManagerSettings.h"
#include "framework/contracts/IAnalyticsManager.h"
#include "framework/contracts/IAnalyticsManagerSettings.h"
#include "framework/contracts/IAnalyticsProcessor.h"
#include "framework/contracts/IAtTrackingManager.h"
#include "framework/contracts/IEventsSamplingService.h"
#include "framework/contracts/IPrivacyManager.h"
#include "framework/contracts/ISoundManager.h"
#include "framework/contracts/IStatisticsManager.h"
#include "framework/contracts/ISystemPopupService.h"
#include "framework/initialization/InitializationTypes.h"
#include "framework/initialization/ServicesInitializationTypes.h"
#include "framework/ioc/CallSites.h"
#include "framework/ioc/IServiceContainer.h"
#include "framework/ioc/IServiceProvider.h"
#include "framework/ioc/IServiceScope.h"
#include "framework/ioc/ServiceBinding.h"
#include "framework/ioc/ServiceContainer.h"
#include "framework/ioc/ServiceContainerOptions.h"
#include "framework/ioc/ServiceLifetime.h"
#include "framework/ioc/ServiceProviderEngine.h"
#include "framework/ioc/ServiceProviderEngineScope.h"
#include "framework/reachability/ReachabilityTypes.h"
#include "framework/remote/RemoteTypes.h"
#include "framework/scheduler/SchedulerTypes.h"
#include "framework/services/PlatformInfo.h"
#include "framework/splash/SplashTypes.h"
#include "framework/statistics/StatisticsTypes.h"

namespace {

using Engine::TypeRegistry;

// Two assembly names are in use: container types and AndroidTarget belong to the first, the
// service contracts to the second. A type registered under the wrong one would carry a different
// identity.
constexpr const char* kTesselAssembly = "Modules.Tessel";
constexpr const char* kGeneralAssembly = "Modules.General";

// Relies on RegisterFrameworkTypes having registered IDisposable just before, since three of the
// entries below name it as an interface.
void RegisterIocTypes() {
    using namespace Modules::Tessel::Ioc;
    const char* ns = "Modules.Tessel.Ioc";

    // Each Value pairs a text name with the enumerator, which is what allows a value to be found
    // by its name; the two halves have to be kept in step by hand.
    TypeRegistry::Register<ServiceLifetime>(ns, "ServiceLifetime", kTesselAssembly)
        .Value("Singleton", ServiceLifetime::Singleton)
        .Value("Scoped", ServiceLifetime::Scoped)
        .Value("Transient", ServiceLifetime::Transient);
    TypeRegistry::Register<ServiceBindingOptions>(ns, "ServiceBindingOptions", kTesselAssembly)
        .Value("None", ServiceBindingOptions::None)
        .Value("Exclusive", ServiceBindingOptions::Exclusive)
        .Value("Default", ServiceBindingOptions::Default);
    TypeRegistry::Register<ServiceContainerMode>(ns, "ServiceContainerMode", kTesselAssembly)
        .Value("RuntimeMultiThread", ServiceContainerMode::RuntimeMultiThread);
    // The first three kinds correspond to the service lifetimes, with Scope standing for Scoped;
    // the other four tell how an instance is obtained.
    TypeRegistry::Register<CallSiteKind>(ns, "CallSiteKind", kTesselAssembly)
        .Value("Transient", CallSiteKind::Transient)
        .Value("Scope", CallSiteKind::Scope)
        .Value("Singleton", CallSiteKind::Singleton)
        .Value("Activator", CallSiteKind::Activator)
        .Value("Constructor", CallSiteKind::Constructor)
        .Value("Constant", CallSiteKind::Constant)
        .Value("Factory", CallSiteKind::Factory);

    // These three interfaces come first because the scope, engine and container entries below
    // refer to them.
    TypeRegistry::Register<IServiceProvider>(ns, "IServiceProvider", kTesselAssembly).AsInterface();
    TypeRegistry::Register<IServiceContainer>(ns, "IServiceContainer", kTesselAssembly).AsInterface();
    TypeRegistry::Register<IServiceScopeFactory>(ns, "IServiceScopeFactory", kTesselAssembly).AsInterface();
    // AsInterface closes the chain here as well, after the two parent contracts, so the scope is
    // marked as an interface and not as a class.
    TypeRegistry::Register<IServiceScope>(ns, "IServiceScope", kTesselAssembly)
        .Interface<IServiceProvider>()
        .Interface<Engine::IDisposable>()
        .AsInterface();
    // The concrete scope gets by with one Interface line, as the parents are listed on
    // IServiceScope.
    TypeRegistry::Register<ServiceProviderEngineScope>(ns, "ServiceProviderEngineScope", kTesselAssembly)
        .Interface<IServiceScope>();
    // The engine is described as container, provider and scope factory at once, so one object can
    // stand behind any of the three contracts.
    TypeRegistry::Register<ServiceProviderEngine>(ns, "ServiceProviderEngine", kTesselAssembly)
        .Interface<IServiceContainer>()
        .Interface<IServiceProvider>()
        .Interface<IServiceScopeFactory>()
        .Interface<Engine::IDisposable>();
    // The container repeats the engine's four contracts, because nothing in either entry refers to
    // the other.
    TypeRegistry::Register<ServiceContainer>(ns, "ServiceContainer", kTesselAssembly)
        .Interface<IServiceContainer>()
        .Interface<IServiceProvider>()
        .Interface<IServiceScopeFactory>()
        .Interface<Engine::IDisposable>();
}

// Contracts carry no values or constructors. A service that implements one names it in its own
// entry, as SystemPopupService does with ISystemPopupService.
void RegisterContractTypes() {
    using namespace Modules::General::Abstraction;
    const char* ns = "Modules.General.Abstraction";

    TypeRegistry::Register<IAdvertisingManager>(ns, "IAdvertisingManager", kGeneralAssembly).AsInterface();
    TypeRegistry::Register<ISoundManager>(ns, "ISoundManager", kGeneralAssembly).AsInterface();
    TypeRegistry::Register<IAbTestService>(ns, "IAbTestService", kGeneralAssembly).AsInterface();
    TypeRegistry::Register<IAdvertisingManagerSettings>(ns, "IAdvertisingManagerSettings", kGeneralAssembly)
        .AsInterface();
    TypeRegistry::Register<IStatisticsManager>(ns, "IStatisticsManager", kGeneralAssembly).AsInterface();
    TypeRegistry::Register<IAtTrackingManager>(ns, "IAtTrackingManager", kGeneralAssembly).AsInterface();
    TypeRegistry::Register<IAnalyticsManager>(ns, "IAnalyticsManager", kGeneralAssembly).AsInterface();
    TypeRegistry::Register<IAnalyticsProcessor>(ns, "IAnalyticsProcessor", kGeneralAssembly).AsInterface();
    TypeRegistry::Register<IAnalyticsManagerSettings>(ns, "IAnalyticsManagerSettings", kGeneralAssembly)
        .AsInterface();
    TypeRegistry::Register<IPrivacyManager>(ns, "IPrivacyManager", kGeneralAssembly).AsInterface();
    // The registration of the activity types describes this interface too, with the same
    // namespace, name and assembly; a change to any of these strings has to be made in both
    // places.
    TypeRegistry::Register<ISystemPopupService>(ns, "ISystemPopupService", kGeneralAssembly).AsInterface();
    TypeRegistry::Register<IEventsSamplingService>(ns, "IEventsSamplingService", kGeneralAssembly)
        .AsInterface();
}

// AndroidTarget sits in the parent namespace Modules.Tessel and not in Modules.Tessel.Ioc, hence a
// function of its own.
void RegisterPlatformTypes() {
    using Modules::Tessel::AndroidTarget;
    TypeRegistry::Register<AndroidTarget>("Modules.Tessel", "AndroidTarget", kTesselAssembly)
        .Value("None", AndroidTarget::None)
        .Value("GooglePlay", AndroidTarget::GooglePlay)
        .Value("Amazon", AndroidTarget::Amazon)
        .Value("Samsung", AndroidTarget::Samsung)
        .Value("Huawei", AndroidTarget::Huawei);
}

}  // namespace

// Goes from what others refer to towards what refers to it: disposal, container, contracts, then
// the modules. A new contract belongs before the modules whose services implement it.
void RegisterFrameworkTypes() {
    // The engine's generic disposal contract, which the container's scopes rely on.
    TypeRegistry::Register<Engine::IDisposable>("System", "IDisposable").AsInterface();
    RegisterIocTypes();
    RegisterContractTypes();
    RegisterPlatformTypes();
    RegisterSchedulerTypes();
    RegisterAndroidTypes();
    RegisterEventTypes();
    RegisterStateTypes();
    RegisterExtensionTypes();
    RegisterAssetTypes();
    RegisterBuildTypes();
    // Start-up types go in before the activity services that take part in the start-up queue,
    // though RegisterActivityTypes also registers the queue's service interface for itself.
    RegisterInitializationTypes();
    RegisterServicesInitializationTypes();
    RegisterStatisticsTypes();
    RegisterActivityTypes();
    RegisterReachabilityTypes();
    RegisterSplashTypes();
    RegisterRemoteTypes();
}
