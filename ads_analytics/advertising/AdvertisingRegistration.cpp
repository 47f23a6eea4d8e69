/*
 * Describes the ad module's classes to the engine's type registry, so that they can be found by
 * name, linked to their bases and interfaces and, where a constructor is given, created.
 * Interfaces come first and the classes that implement them follow, which keeps each link to a
 * type of this module pointing at an entry already made. The manager's entry also carries the
 * attribute that places it in the start-up queue.
 */
#include "ads_analytics/advertising/AdvertisingRegistration.h"

#include <optional>
#include <typeindex>

#include "ads_analytics/advertising/AdContractData.h"
#include "ads_analytics/advertising/AdvertisingManager.h"
#include "ads_analytics/advertising/AdvertisingManagerSettings.h"
#include "ads_analytics/advertising/BaseAdvertisingManager.h"
#include "ads_analytics/advertising/IAdvertisingService.h"
#include "ads_analytics/advertising/IEventAds.h"
#include "ads_analytics/advertising/InactivityTimer.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/Behaviour.h"
#include "framework/FrameworkRegistration.h"
#include "framework/initialization/InitQueueOrder.h"
#include "framework/initialization/InitQueueServiceAttribute.h"

namespace Modules {

void RegisterAdvertisingTypes() {
    // The entries below link to types such as ServicesInitializer, IInitializable and
    // Engine::Behaviour that this function does not register itself, so the framework's
    // registration has to run before them.
    RegisterFrameworkTypes();

    using Engine::TypeRegistry;
    using namespace Modules::Advertising;
    using namespace Modules::General::Abstraction;
    using Modules::General::ISingletonBehaviour;
    using Modules::General::InitializationQueue::IInitializableService;
    using Modules::General::InitializationQueue::InitQueueServiceAttribute;
    namespace InitQueueOrder = Modules::General::InitializationQueue::InitQueueOrder;
    using Modules::General::ServicesInitialization::IInitializable;
    using Modules::General::ServicesInitialization::ServicesInitializer;
    // Contracts are filed under the general module's namespace and assembly, while the module's
    // own types use "Modules.Advertising" for both. The two equal strings stay separate because
    // they fill different arguments.
    const char* contracts = "Modules.General.Abstraction";
    const char* ns = "Modules.Advertising";
    const char* assembly = "Modules.Advertising";

    TypeRegistry::Register<IEventAds>(ns, "IEventAds", assembly).AsInterface();
    TypeRegistry::Register<IAdvertisingService>(contracts, "IAdvertisingService", "Modules.General")
        .AsInterface()
        .Interface<IInitializable>();

    TypeRegistry::Register<IAdvertisingNecessaryInfo>(contracts, "IAdvertisingNecessaryInfo",
                                                      "Modules.General")
        .AsInterface();
    TypeRegistry::Register<IAdvertisingAbTestData>(contracts, "IAdvertisingAbTestData", "Modules.General")
        .AsInterface();
    TypeRegistry::Register<IAbTestRewardSettingsData>(contracts, "IAbTestRewardSettingsData",
                                                      "Modules.General")
        .AsInterface();
    TypeRegistry::Register<ICrossPromoAdvertisingAbTestData>(contracts, "ICrossPromoAdvertisingAbTestData",
                                                             "Modules.General")
        .AsInterface();
    TypeRegistry::Register<IInGameAdvertisingAbTestData>(ns, "IInGameAdvertisingAbTestData", assembly)
        .AsInterface()
        .Interface<IAdvertisingAbTestData>();
    // Linked only to the in-game interface; the link to IAdvertisingAbTestData comes through that
    // interface's own entry above.
    TypeRegistry::Register<DefaultAdvertisingTestData>(ns, "DefaultAdvertisingTestData", assembly)
        .Interface<IInGameAdvertisingAbTestData>()
        .Constructor<>();

    TypeRegistry::Register<AdvertisingManagerSettings>(contracts, "AdvertisingManagerSettings",
                                                       "Modules.General")
        .Interface<IAdvertisingManagerSettings>()
        .Constructor<>();
    // Has no constructor entry, unlike AdvertisingManager below, so the registry is given a way to
    // create the concrete manager but not this base.
    TypeRegistry::Register<BaseAdvertisingManager>(ns, "BaseAdvertisingManager", assembly)
        .Base<ServicesInitializer>()
        .Interface<IAdvertisingManager>();
    // The attribute pairs the manager's place in the queue with the contract IAdvertisingManager
    // rather than the concrete class. The type is wrapped explicitly because typeid yields a
    // std::type_info, not the optional type_index passed here.
    TypeRegistry::Register<AdvertisingManager>(ns, "AdvertisingManager", assembly)
        .Base<BaseAdvertisingManager>()
        .Interface<IInitializableService>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(InitQueueOrder::AdvertisingManager,
                                              std::optional<std::type_index>(typeid(IAdvertisingManager)));
    TypeRegistry::Register<InactivityTimer>(ns, "InactivityTimer", assembly)
        .Base<Engine::Behaviour>()
        .Interface<ISingletonBehaviour>()
        .Constructor<>();
}

}  // namespace Modules
