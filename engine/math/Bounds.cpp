#include "engine/math/Bounds.h"

#include <ostream>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/scene/Transform.h"

namespace Engine {

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: the ray is inside the box between the latest entry and the earliest exit over the axes.
    const Vector3 lo = min();
    const Vector3 hi = max();
    const Vector3 origin = ray.origin();
    const Vector3 direction = ray.direction();
    if (direction.sqrMagnitude() == 0.0f) {
        // A ray without a direction only meets the box it starts in.
        distance = 0.0f;
        return Contains(origin);
    }
    float entry = Mathf::NegativeInfinity;
    float exit = Mathf::Infinity;
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0.0f) {
            // Parallel to this slab: the ray is in it everywhere or nowhere.
            if (origin[axis] < lo[axis] || origin[axis] > hi[axis]) {
                return false;
            }
            continue;
        }
        float near = (lo[axis] - origin[axis]) / direction[axis];
        float far = (hi[axis] - origin[axis]) / direction[axis];
        if (near > far) {
            std::swap(near, far);
        }
        entry = Mathf::Max(entry, near);
        exit = Mathf::Min(exit, far);
        if (entry > exit) {
            return false;
        }
    }
    if (exit < 0.0f) {
        return false;
    }
    distance = entry;
    return true;
}

std::ostream& operator<<(std::ostream& out, const Bounds& b) {
    return out << "Center: " << b.center << ", Extents: " << b.extents;
}

Bounds TransformBounds(const Transform& transform, const Bounds& local) {
    const Matrix4x4& matrix = transform.localToWorldMatrix();
    const Vector3 lo = local.min();
    const Vector3 hi = local.max();
    Bounds world(matrix.MultiplyPoint3x4(lo), Vector3::zero());
    for (int corner = 1; corner < 8; ++corner) {
        world.Encapsulate(
            matrix.MultiplyPoint3x4({(corner & 1) != 0 ? hi.x : lo.x, (corner & 2) != 0 ? hi.y : lo.y,
                                     (corner & 4) != 0 ? hi.z : lo.z}));
    }
    return world;
}

}  // namespace Engine
