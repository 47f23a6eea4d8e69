/*
 * Changes one axis of a position by reading the whole vector, replacing one coordinate through
 * VectorExtension and writing the vector back, and builds path texts by following the parent
 * links.
 */
#include "framework/extensions/TransformExtension.h"

#include "engine/scene/GameObject.h"
#include "framework/extensions/VectorExtension.h"

namespace Modules::General {

void TransformExtension::SetLocalPositionX(Engine::Transform& transform, float x) {
    transform.SetLocalPosition(VectorExtension::SetX(transform.localPosition(), x));
}

void TransformExtension::SetLocalPositionY(Engine::Transform& transform, float y) {
    transform.SetLocalPosition(VectorExtension::SetY(transform.localPosition(), y));
}

void TransformExtension::SetLocalPositionZ(Engine::Transform& transform, float z) {
    transform.SetLocalPosition(VectorExtension::SetZ(transform.localPosition(), z));
}

void TransformExtension::SetGlobalPositionX(Engine::Transform& transform, float x) {
    // Reads and writes in world space, so under a moved or turned parent more than one local
    // coordinate can change.
    transform.SetPosition(VectorExtension::SetX(transform.position(), x));
}

void TransformExtension::SetGlobalPositionY(Engine::Transform& transform, float y) {
    transform.SetPosition(VectorExtension::SetY(transform.position(), y));
}

void TransformExtension::SetGlobalPositionZ(Engine::Transform& transform, float z) {
    transform.SetPosition(VectorExtension::SetZ(transform.position(), z));
}

std::string TransformExtension::FullTransformName(const Engine::Transform* t) {
    std::string name;
    for (; t != nullptr; t = t->parent()) {
        // Inserting in front turns the upward walk into root-first order: for Leaf under Root the
        // text is "/Leaf", then "/Root/Leaf".
        name.insert(0, "/" + t->name());
    }
    return name;
}

}  // namespace Modules::General
