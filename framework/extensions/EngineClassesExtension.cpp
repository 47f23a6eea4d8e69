/*
 * Resets transforms locally or in world space and stretches layout rectangles over their parent.
 * World scale has no direct setter in use here, so GlobalReset relies on SetGlobalScale to work
 * out a local scale.
 */
#include "framework/extensions/EngineClassesExtension.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/RectTransform.h"

namespace Modules::General {

using Engine::Mathf;
using Engine::Vector3;

void EngineClassesExtension::FillParent(Engine::Transform& transform) {
    auto* rect = dynamic_cast<Engine::RectTransform*>(&transform);
    if (rect == nullptr) {
        return;
    }
    rect->SetAnchorMin(Engine::Vector2(0, 0));
    rect->SetAnchorMax(Engine::Vector2(1, 1));
    // With the anchors on the parent's corners, zero offsets put the edges exactly on the
    // parent's.
    rect->SetOffsetMin(Engine::Vector2::zero());
    rect->SetOffsetMax(Engine::Vector2::zero());
    rect->SetLocalScale(Vector3::one());
}

void EngineClassesExtension::LocalReset(Engine::Transform& transform, float z) {
    transform.SetLocalPosition(Vector3(0, 0, z));
    transform.SetLocalRotation(Engine::Quaternion::identity());
    transform.SetLocalScale(Vector3::one());
}

void EngineClassesExtension::GlobalReset(Engine::Transform& transform, float z) {
    transform.SetPosition(Vector3(0, 0, z));
    transform.SetRotation(Engine::Quaternion::identity());
    SetGlobalScale(transform, Vector3::one());
}

void EngineClassesExtension::SetGlobalScale(Engine::Transform& transform, Vector3 scale) {
    // With a local scale of one, the world scale read next is what the parents alone contribute.
    transform.SetLocalScale(Vector3::one());
    Vector3 world = transform.lossyScale();
    for (int axis = 0; axis < 3; ++axis) {
        if (Mathf::Approximately(world[axis], 0.0f)) {
            // Keeps the division below from dividing by zero.
            world[axis] = Mathf::Epsilon;
        }
    }
    // Under parents scaled by 2, a wanted world scale of 1 gives a local scale of 0.5.
    transform.SetLocalScale(Vector3(scale.x / world.x, scale.y / world.y, scale.z / world.z));
}

}  // namespace Modules::General
