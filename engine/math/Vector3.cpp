/*
 * Supplies the Vector3 operations kept out of the header by instantiating the shared
 * VectorAlgorithms templates; SignedAngle and printing are written here.
 */
#include "engine/math/Vector3.h"

#include <ostream>

#include "engine/math/VectorAlgorithms.h"

namespace Engine {

Vector3 Vector3::MoveTowards(Vector3 current, Vector3 target, float maxDistanceDelta) {
    return VectorAlgorithms::MoveTowards(current, target, maxDistanceDelta);
}

Vector3 Vector3::ClampMagnitude(Vector3 vector, float maxLength) {
    return VectorAlgorithms::ClampMagnitude(vector, maxLength);
}

float Vector3::Angle(Vector3 from, Vector3 to) {
    return VectorAlgorithms::Angle(from, to);
}

float Vector3::SignedAngle(Vector3 from, Vector3 to, Vector3 axis) {
    // Only the sign of the dot product is used, so axis need not have length 1. From right to up
    // about forward, the cross product is (0, 0, 1) and the result +90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::SmoothDamp(Vector3 current, Vector3 target, Vector3& currentVelocity, float smoothTime,
                            float maxSpeed, float deltaTime) {
    return VectorAlgorithms::SmoothDamp(current, target, currentVelocity, smoothTime, maxSpeed, deltaTime);
}

std::ostream& operator<<(std::ostream& out, Vector3 v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace Engine
