/*
 * Describes the start-up types to the type registry, so that they can be found by name and their
 * fields reached through it. The engine's own types come first, then the status values, the
 * service interface, the settings class with its nested binding type, and the singleton interface.
 */
#include "framework/initialization/InitializationRegistration.h"

#include "engine/EngineRegistration.h"
#include "engine/core/TypeInfo.h"
#include "engine/resources/ScriptableObject.h"
#include "framework/initialization/IInitializableService.h"
#include "framework/initialization/InitializationQueueConfiguration.h"
#include "framework/initialization/InitializationStatus.h"
#include "framework/singletons/SingletonBehaviour.h"

namespace Modules {

void RegisterInitializationTypes() {
    using Engine::TypeRegistry;
    using Modules::General::InitializationQueue::IInitializableService;
    using Modules::General::InitializationQueue::InitializationQueueConfiguration;
    using Modules::General::ServicesInitialization::InitializationStatus;
    // Passed to each registration except the nested one, which names its enclosing class instead.
    // The start-up queue looks classes up by assembly-qualified name, so changing this text can
    // break names already stored in a configuration.
    const char* assembly = "Modules.General";

    // Must stay ahead of the rest, since the settings class below names an engine type as its
    // base.
    Engine::RegisterTypes();
    TypeRegistry::Register<InitializationStatus>("Modules.General.ServicesInitialization",
                                                 "InitializationStatus", assembly)
        .Value("None", InitializationStatus::None)
        .Value("Success", InitializationStatus::Success)
        .Value("Failed", InitializationStatus::Failed)
        .Value("Warning", InitializationStatus::Warning);
    // Registered as an interface and without a constructor, as the class has a pure virtual method
    // and cannot be created itself.
    TypeRegistry::Register<IInitializableService>("Modules.General.InitializationQueue",
                                                  "IInitializableService", assembly)
        .AsInterface();
    // The parameterless constructor lets the registry create the settings object, and the field
    // entry ties the text name to the member that holds the list.
    TypeRegistry::Register<InitializationQueueConfiguration>("Modules.General.InitializationQueue",
                                                             "InitializationQueueConfiguration", assembly)
        .Base<Engine::ScriptableObject>()
        .Constructor<>()
        .Field("serviceBindings", &InitializationQueueConfiguration::serviceBindings);
    // Describes the element type of serviceBindings. A new member of the struct needs its own
    // Field line here to be known to the registry.
    TypeRegistry::RegisterNested<InitializationQueueConfiguration::ServiceBinding,
                                 InitializationQueueConfiguration>("ServiceBinding")
        .Field("serviceClass", &InitializationQueueConfiguration::ServiceBinding::serviceClass)
        .Field("serviceTemplate", &InitializationQueueConfiguration::ServiceBinding::serviceTemplate)
        .Field("serviceAsset", &InitializationQueueConfiguration::ServiceBinding::serviceAsset);
    TypeRegistry::Register<Modules::General::ISingletonBehaviour>("Modules.General", "ISingletonBehaviour",
                                                                  assembly)
        .AsInterface();
}

}  // namespace Modules
