/*
 * Registers the engine's types first and then ThreadDispatcher, which names Engine::Behaviour as
 * its base and gives the registry a constructor without arguments.
 */
#include "framework/android/AndroidRegistration.h"

#include "engine/EngineRegistration.h"
#include "engine/core/TypeInfo.h"
#include "framework/android/ThreadDispatcher.h"

namespace Modules {

void RegisterAndroidTypes() {
    Engine::RegisterTypes();
    Engine::TypeRegistry::Register<Modules::General::ThreadDispatcher>("Modules.General", "ThreadDispatcher",
                                                                       "Modules.General")
        .Base<Engine::Behaviour>()
        .Constructor<>();
}

}  // namespace Modules
