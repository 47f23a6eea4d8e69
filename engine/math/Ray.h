#pragma once

#include "engine/math/Vector3.h"

namespace Engine {

// A half-line from origin along a unit direction; the direction is normalised whenever it is set.
class Ray {
public:
    constexpr Ray() = default;
    Ray(Vector3 origin, Vector3 direction) : origin_(origin), direction_(direction.normalized()) {}

    constexpr Vector3 origin() const { return origin_; }
    constexpr void SetOrigin(Vector3 value) { origin_ = value; }
    constexpr Vector3 direction() const { return direction_; }
    void SetDirection(Vector3 value) { direction_ = value.normalized(); }

    // The point at that distance along the ray.
    constexpr Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector3 origin_;
    Vector3 direction_;
};

}  // namespace Engine
