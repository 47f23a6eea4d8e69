#pragma once

#include <iosfwd>

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace Engine {

class Transform;

// An axis-aligned box given by its centre and its extents (half its size). The box is closed: points on
// its faces are inside.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center, Vector3 size) : center(center), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr void SetSize(Vector3 value) { extents = value * 0.5f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr void SetMin(Vector3 value) { SetMinMax(value, max()); }
    constexpr Vector3 max() const { return center + extents; }
    constexpr void SetMax(Vector3 value) { SetMinMax(min(), value); }
    constexpr void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Grows the box just enough to hold the point, or the other box.
    constexpr void Encapsulate(Vector3 point) {
        SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point));
    }
    constexpr void Encapsulate(Bounds bounds) {
        Encapsulate(bounds.center - bounds.extents);
        Encapsulate(bounds.center + bounds.extents);
    }
    // Grows the size by amount on every axis (half of it on each side).
    constexpr void Expand(float amount) { Expand(Vector3(amount, amount, amount)); }
    constexpr void Expand(Vector3 amount) { extents += amount * 0.5f; }

    constexpr bool Contains(Vector3 point) const {
        const Vector3 lo = min();
        const Vector3 hi = max();
        return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
               point.z <= hi.z;
    }
    // True when the boxes share at least a point (touching faces count).
    constexpr bool Intersects(Bounds bounds) const {
        const Vector3 lo = min();
        const Vector3 hi = max();
        const Vector3 otherLo = bounds.min();
        const Vector3 otherHi = bounds.max();
        return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
               lo.z <= otherHi.z && hi.z >= otherLo.z;
    }
    // The point of the box nearest to point: point itself when it is inside.
    constexpr Vector3 ClosestPoint(Vector3 point) const {
        return Vector3::Min(Vector3::Max(point, min()), max());
    }
    // The squared distance from point to the box; 0 inside.
    constexpr float SqrDistance(Vector3 point) const { return (point - ClosestPoint(point)).sqrMagnitude(); }

    bool IntersectRay(const Ray& ray) const {
        float distance = 0.0f;
        return IntersectRay(ray, distance);
    }
    // True when the ray meets the box at or ahead of its origin. distance is how far along the ray it
    // enters the box: negative when the origin is inside, as the entry then lies behind it.
    bool IntersectRay(const Ray& ray, float& distance) const;

    // Equal when centre and extents are equal within the vector tolerance.
    friend constexpr bool operator==(Bounds a, Bounds b) {
        return a.center == b.center && a.extents == b.extents;
    }
};

std::ostream& operator<<(std::ostream& out, const Bounds& b);

// The box of a transform's local box in world space.
Bounds TransformBounds(const Transform& transform, const Bounds& local);

}  // namespace Engine
