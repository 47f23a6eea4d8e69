/*
 * Describes the 2D colliders to the type registry, scene types first, then the abstract base, then
 * the box.
 */
#include "engine/physics2d/Physics2DRegistration.h"

#include "engine/core/TypeInfo.h"
#include "engine/math/MathCodecs.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/scene/SceneRegistration.h"

namespace Engine {

void RegisterPhysics2DTypes() {
    RegisterSceneTypes();
    TypeRegistry::Register<Collider2D>("Engine", "Collider2D")
        .Base<Behaviour>()
        .Field("isTrigger", &Collider2D::isTrigger_)
        .Field("offset", &Collider2D::offset_);
    // The offset comes from the base entry, so only the size is added.
    TypeRegistry::Register<BoxCollider2D>("Engine", "BoxCollider2D")
        .Base<Collider2D>()
        .Constructor<>()
        .Field("size", &BoxCollider2D::size_);
}

}  // namespace Engine
