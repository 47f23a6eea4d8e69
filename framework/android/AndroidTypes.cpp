/*
 * Offers the ThreadDispatcher registration as a function in the global namespace, run after
 * Engine::RegisterSceneTypes instead of the wider Engine::RegisterTypes.
 */
#include "framework/android/AndroidTypes.h"

#include "engine/core/TypeInfo.h"
#include "engine/scene/SceneTypes.h"
#include "framework/android/ThreadDispatcher.h"

void RegisterAndroidTypes() {
    Engine::RegisterSceneTypes();
    Engine::TypeRegistry::Register<Modules::General::ThreadDispatcher>("Modules.General", "ThreadDispatcher",
                                                                       "Modules.General")
        .Base<Engine::Behaviour>()
        .Constructor<>();
}
