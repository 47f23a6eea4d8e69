#pragma once

#include "engine/math/Mathf.h"

// The shared bodies of the vector operations that Vector2, Vector3, Vector4 and Mathf all offer, written
// once over any type with sqrMagnitude(), Dot and the arithmetic operators. Included by their .cpp files
// only.
namespace Engine::VectorAlgorithms {

template <class V>
V MoveTowards(V current, V target, float maxDistanceDelta) {
    const V toTarget = target - current;
    const float sqrDistance = toTarget.sqrMagnitude();
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + toTarget / Mathf::Sqrt(sqrDistance) * maxDistanceDelta;
}

template <class V>
V ClampMagnitude(V vector, float maxLength) {
    const float sqrLength = vector.sqrMagnitude();
    if (sqrLength > maxLength * maxLength) {
        return vector / Mathf::Sqrt(sqrLength) * maxLength;
    }
    return vector;
}
inline float ClampMagnitude(float value, float maxLength) {
    return Mathf::Clamp(value, -maxLength, maxLength);
}

template <class V>
float Dot(V a, V b) {
    return V::Dot(a, b);
}
inline float Dot(float a, float b) {
    return a * b;
}

template <class V>
float Angle(V from, V to) {
    const float denominator = Mathf::Sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < V::kEpsilonNormalSqrt) {
        return 0.0f;
    }
    const float cosine = Mathf::Clamp(V::Dot(from, to) / denominator, -1.0f, 1.0f);
    return Mathf::Acos(cosine) * Mathf::Rad2Deg;
}

// Critically damped spring, integrated with a rational approximation of exp(-omega * dt); the speed limit
// applies to the length of the change, and the result snaps to the target instead of overshooting it.
template <class V>
V SmoothDamp(V current, V target, V& currentVelocity, float smoothTime, float maxSpeed, float deltaTime) {
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const V originalTarget = target;
    const V change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    target = current - change;
    const V temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    V output = target + (change + temp) * decay;
    if (Dot(originalTarget - current, output - originalTarget) > 0.0f) {
        output = originalTarget;
        currentVelocity = V{};
    }
    return output;
}

}  // namespace Engine::VectorAlgorithms
