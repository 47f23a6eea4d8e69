/*
 * Puts the back-end contract, marked as an interface, and then the concrete initializer into the
 * engine's type registry, both under one shared namespace string, so that the two entries stay
 * together.
 */
#include "framework/initialization/ServicesInitializationRegistration.h"

#include "engine/core/TypeInfo.h"
#include "framework/initialization/IInitializable.h"
#include "framework/initialization/ServicesInitializer.h"

namespace Modules {

void RegisterServicesInitializationTypes() {
    using Engine::TypeRegistry;
    using namespace Modules::General::ServicesInitialization;
    const char* ns = "Modules.General.ServicesInitialization";

    TypeRegistry::Register<IInitializable>(ns, "IInitializable", "Modules.General").AsInterface();
    TypeRegistry::Register<ServicesInitializer>(ns, "ServicesInitializer", "Modules.General");
}

}  // namespace Modules
