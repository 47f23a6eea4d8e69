/*
 * Describes the statistics services and their contracts to the engine's type registry, so that
 * they can be found and built by type. The contract and start-up queue types are registered first,
 * then two interfaces, then the two concrete classes with their constructors. Each class also
 * carries a queue attribute that pairs its place in the order with the contract it stands for.
 */
#include "framework/statistics/StatisticsRegistration.h"

#include <optional>
#include <typeindex>

#include "engine/core/TypeInfo.h"
#include "framework/contracts/ContractRegistration.h"
#include "framework/contracts/IAdvertisingIdentifier.h"
#include "framework/contracts/IHuaweiServices.h"
#include "framework/contracts/IStatisticsManager.h"
#include "framework/initialization/IInitializableService.h"
#include "framework/initialization/InitQueueOrder.h"
#include "framework/initialization/InitQueueServiceAttribute.h"
#include "framework/initialization/InitializationRegistration.h"
#include "framework/statistics/AdvertisingIdentifierService.h"
#include "framework/statistics/StatisticsManager.h"

namespace Modules {

void RegisterStatisticsTypes() {
    using Engine::TypeRegistry;
    using namespace Modules::General;
    using namespace Modules::General::Abstraction;
    using InitializationQueue::IInitializableService;
    using InitializationQueue::InitQueueServiceAttribute;
    namespace InitQueueOrder = Modules::General::InitializationQueue::InitQueueOrder;
    const char* assembly = "Modules.General";

    RegisterContractTypes();
    RegisterInitializationTypes();
    TypeRegistry::Register<IAdvertisingIdentifier>("Modules.General.Abstraction", "IAdvertisingIdentifier",
                                                   assembly)
        .AsInterface();
    // This contract is registered as an interface only; no class registered in this function
    // implements it.
    TypeRegistry::Register<IHuaweiServices>("Modules.General.Abstraction", "IHuaweiServices", assembly)
        .AsInterface();
    // The attribute names the contract, not the class, as the service type. No
    // IInitializableService is listed here, unlike for the advertising service below, which has
    // that interface as well as its own contract.
    TypeRegistry::Register<StatisticsManager>("Modules.General", "StatisticsManager", assembly)
        .Interface<IStatisticsManager>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(InitQueueOrder::StatisticsManager,
                                              std::optional<std::type_index>(typeid(IStatisticsManager)));
    TypeRegistry::Register<AdvertisingIdentifierService>("Modules.General", "AdvertisingIdentifierService",
                                                         assembly)
        .Interface<IAdvertisingIdentifier>()
        .Interface<IInitializableService>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(InitQueueOrder::AdvertisingIdentifierService,
                                              std::optional<std::type_index>(typeid(IAdvertisingIdentifier)));
}

}  // namespace Modules
