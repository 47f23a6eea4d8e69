/*
 * Describes the 3D colliders to the type registry, linking each registered field name to the
 * private member that holds it. The scene types go first, then Collider, then the three shapes
 * that name it as their base.
 */
#include "engine/physics/PhysicsRegistration.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneRegistration.h"

namespace Engine {

void RegisterPhysicsTypes() {
    RegisterSceneTypes();
    // Collider is abstract, so it has no constructor entry. The listed_ flag is left out because
    // it is run-time state kept by enabling and disabling.
    TypeRegistry::Register<Collider>("Engine", "Collider")
        .Base<Behaviour>()
        .Field("isTrigger", &Collider::isTrigger_);
    TypeRegistry::Register<BoxCollider>("Engine", "BoxCollider")
        .Base<Collider>()
        .Constructor<>()
        .Field("center", &BoxCollider::center_)
        .Field("size", &BoxCollider::size_);
    TypeRegistry::Register<SphereCollider>("Engine", "SphereCollider")
        .Base<Collider>()
        .Constructor<>()
        .Field("center", &SphereCollider::center_)
        .Field("radius", &SphereCollider::radius_);
    // Member pointers are registered here, not the setters.
    TypeRegistry::Register<CapsuleCollider>("Engine", "CapsuleCollider")
        .Base<Collider>()
        .Constructor<>()
        .Field("center", &CapsuleCollider::center_)
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Field("direction", &CapsuleCollider::direction_);
}

}  // namespace Engine
