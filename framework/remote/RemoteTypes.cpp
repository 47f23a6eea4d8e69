/*
 * Registers the remote types from a function in the global namespace, distinct from
 * Modules::RegisterRemoteTypes despite the shared name. It runs from the engine's resource types
 * to the two interface contracts and then to the concrete types that build on them.
 */
#include "framework/remote/RemoteTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/resources/ResourceTypes.h"
#include "engine/resources/ScriptableObject.h"
#include "framework/contracts/IAbTestService.h"
#include "framework/initialization/IInitializableService.h"
#include "framework/initialization/InitQueueServiceAttribute.h"
#include "framework/remote/RemoteAvailabilityAbTestData.h"
#include "framework/remote/RemoteAvailabilityService.h"
#include "framework/remote/RequiredAbDataStorage.h"

void RegisterRemoteTypes() {
    using Engine::TypeRegistry;
    using Modules::General::RemoteAvailabilityService;
    using Modules::General::RequiredAbDataStorage;
    using Modules::General::Abstraction::IAbTestService;
    using Modules::General::Abstraction::RemoteAvailabilityAbTestData;
    using Modules::General::InitializationQueue::IInitializableService;
    using Modules::General::InitializationQueue::InitQueueServiceAttribute;
    const char* assembly = "Modules.General";

    // Comes first because RequiredAbDataStorage below names ScriptableObject as its base.
    Engine::RegisterResourceTypes();
    // The contracts, should their own registrations not have run yet.
    TypeRegistry::Register<IInitializableService>("Modules.General.InitializationQueue",
                                                  "IInitializableService", assembly)
        .AsInterface();
    // IAbTestService is entered as an interface only, with no constructor:
    // RemoteAvailabilityService gets its instance from the container.
    TypeRegistry::Register<IAbTestService>("Modules.General.Abstraction", "IAbTestService", assembly)
        .AsInterface();

    TypeRegistry::Register<RemoteAvailabilityAbTestData>("Modules.General.Abstraction",
                                                         "RemoteAvailabilityAbTestData", assembly)
        .Constructor<>();
    // The order is a literal 3 here, not the InitQueueOrder constant, so changing that constant
    // doesn't change this entry.
    TypeRegistry::Register<RemoteAvailabilityService>("Modules.General", "RemoteAvailabilityService",
                                                      assembly)
        .Interface<IInitializableService>()
        .Constructor<>()
        .Attribute<InitQueueServiceAttribute>(3);
    // The member pointer ties the registered name to the storage, so a change of the member's type
    // is picked up at compile time.
    TypeRegistry::Register<RequiredAbDataStorage>("Modules.General", "RequiredAbDataStorage", assembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("requiredAbDataClasses", &RequiredAbDataStorage::requiredAbDataClasses);
}
