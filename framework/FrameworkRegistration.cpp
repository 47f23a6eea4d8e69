/*
 * Describes the framework's types to the engine's type registry, so that they can be found by
 * namespace, name and assembly. Local functions cover the service container and the platform
 * enumeration, and the other modules bring their own registration functions.
 * RegisterFrameworkTypes runs them as one list behind a process-wide once-guard. Inside the
 * container part, interfaces are registered before the classes that name them.
 */
#include "framework/FrameworkRegistration.h"

#include "engine/core/Disposable.h"
#include "engine/core/RegistrationOnce.h"
#include "engine/core/TypeInfo.h"
#include "framework/activity/ActivityRegistration.h"
#include "framework/android/AndroidRegistration.h"
#include "framework/assets/AssetRegistration.h"
#include "framework/build/BuildRegistration.h"
#include "framework/contracts/ContractRegistration.h"
#include "framework/events/EventRegistration.h"
#include "framework/extensions/ExtensionRegistration.h"
#include "framework/initialization/InitializationRegistration.h"
#include "framework/initialization/ServicesInitializationRegistration.h"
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
#include "framework/reachability/ReachabilityRegistration.h"
#include "framework/remote/RemoteRegistration.h"
#include "framework/scheduler/SchedulerRegistration.h"
#include "framework/services/PlatformInfo.h"
#include "framework/splash/SplashRegistration.h"
#include "framework/state/StateRegistration.h"
#include "framework/statistics/StatisticsRegistration.h"
#include "sdk/SdkRegistration.h"

namespace {

using Engine::TypeRegistry;

// Used for both the Ioc types and AndroidTarget; the name is part of each type's registered
// identity, so changing it changes how these types are looked up.
constexpr const char* kTesselAssembly = "Modules.Tessel";

// Goes from enumerations to interfaces to classes. The classes get no Constructor entry here,
// unlike a start-up service such as SystemPopupService.
void RegisterIocTypes() {
    using namespace Modules::Tessel::Ioc;
    const char* ns = "Modules.Tessel.Ioc";

    // The strings are written by hand and do not follow a rename of the C++ enumerator; a new
    // enumerator stays unknown to the registry until it gets its own Value line.
    TypeRegistry::Register<ServiceLifetime>(ns, "ServiceLifetime", kTesselAssembly)
        .Value("Singleton", ServiceLifetime::Singleton)
        .Value("Scoped", ServiceLifetime::Scoped)
        .Value("Transient", ServiceLifetime::Transient);
    TypeRegistry::Register<ServiceBindingOptions>(ns, "ServiceBindingOptions", kTesselAssembly)
        .Value("None", ServiceBindingOptions::None)
        .Value("Exclusive", ServiceBindingOptions::Exclusive)
        .Value("Default", ServiceBindingOptions::Default);
    // RuntimeMultiThread is the one mode registered by name.
    TypeRegistry::Register<ServiceContainerMode>(ns, "ServiceContainerMode", kTesselAssembly)
        .Value("RuntimeMultiThread", ServiceContainerMode::RuntimeMultiThread);
    // The kind is spelled Scope here while the matching lifetime above is Scoped, so a name taken
    // from one enumeration does not always fit the other.
    TypeRegistry::Register<CallSiteKind>(ns, "CallSiteKind", kTesselAssembly)
        .Value("Transient", CallSiteKind::Transient)
        .Value("Scope", CallSiteKind::Scope)
        .Value("Singleton", CallSiteKind::Singleton)
        .Value("Activator", CallSiteKind::Activator)
        .Value("Constructor", CallSiteKind::Constructor)
        .Value("Constant", CallSiteKind::Constant)
        .Value("Factory", CallSiteKind::Factory);

    TypeRegistry::Register<IServiceProvider>(ns, "IServiceProvider", kTesselAssembly).AsInterface();
    TypeRegistry::Register<IServiceContainer>(ns, "IServiceContainer", kTesselAssembly).AsInterface();
    TypeRegistry::Register<IServiceScopeFactory>(ns, "IServiceScopeFactory", kTesselAssembly).AsInterface();
    // An interface can list interfaces of its own: a scope is also a provider and can be disposed
    // of.
    TypeRegistry::Register<IServiceScope>(ns, "IServiceScope", kTesselAssembly)
        .Interface<IServiceProvider>()
        .Interface<Engine::IDisposable>()
        .AsInterface();
    // Names only IServiceScope; the provider and disposal contracts stand on that interface's own
    // entry above.
    TypeRegistry::Register<ServiceProviderEngineScope>(ns, "ServiceProviderEngineScope", kTesselAssembly)
        .Interface<IServiceScope>();
    TypeRegistry::Register<ServiceProviderEngine>(ns, "ServiceProviderEngine", kTesselAssembly)
        .Interface<IServiceContainer>()
        .Interface<IServiceProvider>()
        .Interface<IServiceScopeFactory>()
        .Interface<Engine::IDisposable>();
    // Lists the same four interfaces as ServiceProviderEngine, so both classes are described as
    // offering the same contracts. If one gains or loses an interface, its entry has to change by
    // hand.
    TypeRegistry::Register<ServiceContainer>(ns, "ServiceContainer", kTesselAssembly)
        .Interface<IServiceContainer>()
        .Interface<IServiceProvider>()
        .Interface<IServiceScopeFactory>()
        .Interface<Engine::IDisposable>();
}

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

void RegisterFrameworkTypes() {
    // The static guard is shared by every caller in the process, so test setups and the host can
    // each call this function without coordinating.
    static Engine::RegistrationOnce once;
    once.Run([] {
        // The SDK's types go in ahead of the framework's own.
        Sdk::RegisterTypes();
        RegisterIocTypes();
        // Contracts precede the modules whose services name them as interfaces.
        Modules::RegisterContractTypes();
        RegisterPlatformTypes();
        Modules::RegisterSchedulerTypes();
        Modules::RegisterAndroidTypes();
        Modules::RegisterEventTypes();
        Modules::RegisterStateTypes();
        Modules::RegisterExtensionTypes();
        Modules::RegisterAssetTypes();
        Modules::RegisterBuildTypes();
        Modules::RegisterInitializationTypes();
        Modules::RegisterServicesInitializationTypes();
        Modules::RegisterStatisticsTypes();
        // RegisterActivityTypes calls the contract and initialization registrations itself, so
        // those two are reached more than once in a single run and must tolerate it.
        Modules::RegisterActivityTypes();
        Modules::RegisterReachabilityTypes();
        Modules::RegisterSplashTypes();
        Modules::RegisterRemoteTypes();
    });
}
