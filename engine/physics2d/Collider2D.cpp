/*
 * Computes a 2D box's world bounds by treating it as a local 3D box of zero depth.
 */
#include "engine/physics2d/Collider2D.h"

#include "engine/math/Bounds.h"
#include "engine/scene/Transform.h"

namespace Engine {

Bounds BoxCollider2D::bounds() const {
    return TransformBounds(transform(),
                           Bounds(Vector3(offset().x, offset().y, 0.0f), Vector3(size_.x, size_.y, 0.0f)));
}

}  // namespace Engine
