/*
 * Describes the state service to the engine's type registry: the contract as an interface, the
 * class with its two interfaces, its parameterless constructor and a start-up attribute. The
 * start-up types are registered first, then the state contract, then the class that names
 * IInitializableService and that contract.
 */
#include "framework/state/StateRegistration.h"

#include <optional>
#include <typeindex>

#include "engine/core/TypeInfo.h"
#include "framework/initialization/IInitializableService.h"
#include "framework/initialization/InitQueueOrder.h"
#include "framework/initialization/InitQueueServiceAttribute.h"
#include "framework/initialization/InitializationRegistration.h"
#include "framework/state/DataStateService.h"
#include "framework/state/IDataStateService.h"

namespace Modules {

void RegisterStateTypes() {
    using Engine::TypeRegistry;
    using Modules::General::DataStateService;
    using Modules::General::IDataStateService;
    using Modules::General::InitializationQueue::IInitializableService;
    using Modules::General::InitializationQueue::InitQueueServiceAttribute;
    namespace InitQueueOrder = Modules::General::InitializationQueue::InitQueueOrder;
    const char* assembly = "Modules.General";

    RegisterInitializationTypes();
    TypeRegistry::Register<IDataStateService>("Modules.General", "IDataStateService", assembly).AsInterface();
    // The attribute carries the service's place in the start-up order together with the type of
    // IDataStateService, so the queue reads the contract beside the class.
    TypeRegistry::Register<DataStateService>("Modules.General", "DataStateService", assembly)
        .Interface<IInitializableService>()
        .Interface<IDataStateService>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(InitQueueOrder::DataStateService,
                                              std::optional<std::type_index>(typeid(IDataStateService)));
}

}  // namespace Modules
