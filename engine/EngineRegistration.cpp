/*
 * Fills the type registry with the engine's types in one guarded pass: the shared disposal
 * interface first, then the registration function of each engine area in turn.
 */
#include "engine/EngineRegistration.h"

#include "engine/core/Disposable.h"
#include "engine/core/RegistrationOnce.h"
#include "engine/core/TypeInfo.h"
#include "engine/media/MediaRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics2d/Physics2DRegistration.h"
#include "engine/rendering/RenderingRegistration.h"
#include "engine/resources/ResourceRegistration.h"
#include "engine/scene/SceneRegistration.h"
#include "engine/ui/UiRegistration.h"

namespace Engine {

void RegisterTypes() {
    // The guard is static so that it outlives the call and later calls find the work done.
    static Engine::RegistrationOnce once;
    once.Run([] {
        // The generic disposal contract, which the framework's scopes and assets rely on.
        TypeRegistry::Register<IDisposable>("System", "IDisposable").AsInterface();
        RegisterSceneTypes();
        RegisterResourceTypes();
        RegisterUiTypes();
        RegisterPhysics2DTypes();
        RegisterPhysicsTypes();
        RegisterRenderingTypes();
        RegisterMediaTypes();
    });
}

}  // namespace Engine
