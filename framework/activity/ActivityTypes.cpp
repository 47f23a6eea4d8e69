/*
 * Registers the popup service together with the two interfaces it implements, so it needs no
 * earlier registration by other modules. The interfaces come first because the service's entry
 * names them.
 */
#include "framework/activity/ActivityTypes.h"

#include <optional>
#include <typeindex>

#include "engine/core/TypeInfo.h"
#include "framework/activity/SystemPopupService.h"
#include "framework/contracts/ISystemPopupService.h"
#include "framework/initialization/IInitializableService.h"
#include "framework/initialization/InitQueueServiceAttribute.h"

void RegisterActivityTypes() {
    using Engine::TypeRegistry;
    using Modules::General::SystemPopupService;
    using Modules::General::Abstraction::ISystemPopupService;
    using Modules::General::InitializationQueue::IInitializableService;
    using Modules::General::InitializationQueue::InitQueueServiceAttribute;
    // Shared by all three entries; the interfaces differ from the service only in their
    // namespaces.
    const char* assembly = "Modules.General";

    // The contracts, should their own registrations not have run yet.
    TypeRegistry::Register<IInitializableService>("Modules.General.InitializationQueue",
                                                  "IInitializableService", assembly)
        .AsInterface();
    TypeRegistry::Register<ISystemPopupService>("Modules.General.Abstraction", "ISystemPopupService",
                                                assembly)
        .AsInterface();
    // The attribute's first argument is the queue order, -300, and its second is the contract
    // type, so users ask for ISystemPopupService and not for this class. Creation goes through the
    // constructor without arguments.
    TypeRegistry::Register<SystemPopupService>("Modules.General", "SystemPopupService", assembly)
        .Interface<ISystemPopupService>()
        .Interface<IInitializableService>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(-300,
                                              std::optional<std::type_index>(typeid(ISystemPopupService)));
}
