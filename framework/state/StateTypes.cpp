/*
 * Enters the state service in the type registry without calling the start-up module's registration
 * function. It registers the start-up contract itself, then the state contract, and last the class
 * that lists both as its interfaces.
 */
#include "framework/state/StateTypes.h"

#include <optional>
#include <typeindex>

#include "engine/core/TypeInfo.h"
#include "framework/initialization/IInitializableService.h"
#include "framework/initialization/InitQueueServiceAttribute.h"
#include "framework/state/DataStateService.h"
#include "framework/state/IDataStateService.h"

// Lives in the global namespace, so it is a different function from Modules::RegisterStateTypes,
// though both register the two state types under the same names.
void RegisterStateTypes() {
    using Engine::TypeRegistry;
    using Modules::General::DataStateService;
    using Modules::General::IDataStateService;
    using Modules::General::InitializationQueue::IInitializableService;
    using Modules::General::InitializationQueue::InitQueueServiceAttribute;
    const char* assembly = "Modules.General";

    // The start-up queue's contract, should its own registration not have run yet.
    TypeRegistry::Register<IInitializableService>("Modules.General.InitializationQueue",
                                                  "IInitializableService", assembly)
        .AsInterface();
    TypeRegistry::Register<IDataStateService>("Modules.General", "IDataStateService", assembly).AsInterface();
    // The start-up order is written here as a literal, with the contract's type beside it as the
    // abstraction.
    TypeRegistry::Register<DataStateService>("Modules.General", "DataStateService", assembly)
        .Interface<IInitializableService>()
        .Interface<IDataStateService>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(-667,
                                              std::optional<std::type_index>(typeid(IDataStateService)));
}
