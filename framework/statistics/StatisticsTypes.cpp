/*
 * Registers the statistics manager, the advertising-identifier service and the contracts they
 * implement in the type registry, from a function at global scope. The start-up queue's types come
 * first, then the three contracts as interfaces, then the two classes that refer to them. The
 * queue orders are written here as plain numbers.
 */
#include "framework/statistics/StatisticsTypes.h"

#include <optional>
#include <typeindex>

#include "engine/core/TypeInfo.h"
#include "framework/contracts/IAdvertisingIdentifier.h"
#include "framework/contracts/IHuaweiServices.h"
#include "framework/contracts/IStatisticsManager.h"
#include "framework/initialization/IInitializableService.h"
#include "framework/initialization/InitQueueServiceAttribute.h"
#include "framework/initialization/InitializationTypes.h"
#include "framework/statistics/AdvertisingIdentifierService.h"
#include "framework/statistics/StatisticsManager.h"

void RegisterStatisticsTypes() {
    using Engine::TypeRegistry;
    using namespace Modules::General;
    using namespace Modules::General::Abstraction;
    using InitializationQueue::IInitializableService;
    using InitializationQueue::InitQueueServiceAttribute;
    const char* assembly = "Modules.General";

    RegisterInitializationTypes();
    TypeRegistry::Register<IStatisticsManager>("Modules.General.Abstraction", "IStatisticsManager", assembly)
        .AsInterface();
    TypeRegistry::Register<IAdvertisingIdentifier>("Modules.General.Abstraction", "IAdvertisingIdentifier",
                                                   assembly)
        .AsInterface();
    TypeRegistry::Register<IHuaweiServices>("Modules.General.Abstraction", "IHuaweiServices", assembly)
        .AsInterface();
    // The attribute holds the queue order and the contract type. The order is -10 here and -20000
    // for the advertising service below, so changing either number can change how the two stand to
    // each other in the queue.
    TypeRegistry::Register<StatisticsManager>("Modules.General", "StatisticsManager", assembly)
        .Interface<IStatisticsManager>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(-10,
                                              std::optional<std::type_index>(typeid(IStatisticsManager)));
    TypeRegistry::Register<AdvertisingIdentifierService>("Modules.General", "AdvertisingIdentifierService",
                                                         assembly)
        .Interface<IAdvertisingIdentifier>()
        .Interface<IInitializableService>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(-20000,
                                              std::optional<std::type_index>(typeid(IAdvertisingIdentifier)));
}
