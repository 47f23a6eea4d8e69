/*
 * Describes the remote types to the engine's registry, each in one chained call that names its
 * constructor and, where it has them, its base, interface, attribute and fields. The contract and
 * initialization registrations run first.
 */
#include "framework/remote/RemoteRegistration.h"

#include "engine/core/TypeInfo.h"
#include "engine/resources/ScriptableObject.h"
#include "framework/contracts/ContractRegistration.h"
#include "framework/initialization/IInitializableService.h"
#include "framework/initialization/InitQueueOrder.h"
#include "framework/initialization/InitQueueServiceAttribute.h"
#include "framework/initialization/InitializationRegistration.h"
#include "framework/remote/RemoteAvailabilityAbTestData.h"
#include "framework/remote/RemoteAvailabilityService.h"
#include "framework/remote/RequiredAbDataStorage.h"

namespace Modules {

void RegisterRemoteTypes() {
    using Engine::TypeRegistry;
    using Modules::General::RemoteAvailabilityService;
    using Modules::General::RequiredAbDataStorage;
    using Modules::General::Abstraction::RemoteAvailabilityAbTestData;
    using Modules::General::InitializationQueue::IInitializableService;
    using Modules::General::InitializationQueue::InitQueueServiceAttribute;
    namespace InitQueueOrder = Modules::General::InitializationQueue::InitQueueOrder;
    const char* assembly = "Modules.General";

    // Kept ahead of the entries below, which refer to IInitializableService and
    // InitQueueServiceAttribute.
    RegisterContractTypes();
    RegisterInitializationTypes();

    // Only a constructor is listed, so a new object starts with its flag at true and changes
    // through SetIsApplicationEnabled.
    TypeRegistry::Register<RemoteAvailabilityAbTestData>("Modules.General.Abstraction",
                                                         "RemoteAvailabilityAbTestData", assembly)
        .Constructor<>();
    // The attribute carries the place in the start-up queue, taken from the shared InitQueueOrder
    // constants.
    TypeRegistry::Register<RemoteAvailabilityService>("Modules.General", "RemoteAvailabilityService",
                                                      assembly)
        .Interface<IInitializableService>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(InitQueueOrder::RemoteAvailabilityService);
    // The text is the name the registry knows the member by; renaming the C++ member leaves it
    // unchanged.
    TypeRegistry::Register<RequiredAbDataStorage>("Modules.General", "RequiredAbDataStorage", assembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("requiredAbDataClasses", &RequiredAbDataStorage::requiredAbDataClasses);
}

}  // namespace Modules
