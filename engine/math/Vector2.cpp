/*
 * Supplies the Vector2 operations kept out of the header: thin forwards to the VectorAlgorithms
 * templates, plus SignedAngle and stream output.
 */
#include "engine/math/Vector2.h"

#include <ostream>

#include "engine/math/VectorAlgorithms.h"

namespace Engine {

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    return VectorAlgorithms::MoveTowards(current, target, maxDistanceDelta);
}

Vector2 Vector2::ClampMagnitude(Vector2 vector, float maxLength) {
    return VectorAlgorithms::ClampMagnitude(vector, maxLength);
}

float Vector2::Angle(Vector2 from, Vector2 to) {
    return VectorAlgorithms::Angle(from, to);
}

float Vector2::SignedAngle(Vector2 from, Vector2 to) {
    // The sign comes from the z part of the 3D cross product: from (1, 0) to (0, 1) it is 1 * 1 -
    // 0 * 0 = 1, giving +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::SmoothDamp(Vector2 current, Vector2 target, Vector2& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return VectorAlgorithms::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

std::ostream& operator<<(std::ostream& out, Vector2 v) {
    return out << '(' << v.x << ", " << v.y << ')';
}

}  // namespace Engine
