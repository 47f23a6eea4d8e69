/*
 * Registers the popup service so that the start-up queue can find, create and order it. The
 * contracts it names are registered first, which lets this function be called alone or as part of
 * the framework's full list.
 */
#include "framework/activity/ActivityRegistration.h"

#include <optional>
#include <typeindex>

#include "engine/core/TypeInfo.h"
#include "framework/activity/SystemPopupService.h"
#include "framework/contracts/ContractRegistration.h"
#include "framework/contracts/ISystemPopupService.h"
#include "framework/initialization/IInitializableService.h"
#include "framework/initialization/InitQueueOrder.h"
#include "framework/initialization/InitQueueServiceAttribute.h"
#include "framework/initialization/InitializationRegistration.h"

namespace Modules {

void RegisterActivityTypes() {
    using Engine::TypeRegistry;
    using Modules::General::SystemPopupService;
    using Modules::General::Abstraction::ISystemPopupService;
    using Modules::General::InitializationQueue::IInitializableService;
    using Modules::General::InitializationQueue::InitQueueServiceAttribute;
    namespace InitQueueOrder = Modules::General::InitializationQueue::InitQueueOrder;
    const char* assembly = "Modules.General";

    // The entry below refers to an interface from each of these two groups, so both have to be
    // known before it is made.
    RegisterContractTypes();
    RegisterInitializationTypes();
    // The empty Constructor gives the registry a way to create the service without arguments. The
    // attribute holds its place in the queue and the contract it is published under.
    TypeRegistry::Register<SystemPopupService>("Modules.General", "SystemPopupService", assembly)
        .Interface<ISystemPopupService>()
        .Interface<IInitializableService>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(InitQueueOrder::SystemPopupService,
                                              std::optional<std::type_index>(typeid(ISystemPopupService)));
}

}  // namespace Modules
