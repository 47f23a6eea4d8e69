#include "engine/math/Quaternion.h"

#include <ostream>

#include "engine/core/Log.h"

namespace Engine {

namespace {

Quaternion Blend(Quaternion a, Quaternion b, float weightA, float weightB) {
    return {a.x * weightA + b.x * weightB, a.y * weightA + b.y * weightB, a.z * weightA + b.z * weightB,
            a.w * weightA + b.w * weightB};
}

// The rotation whose matrix has the orthonormal columns right, up and forward (Shepperd's method: the
// largest diagonal term picks the formula, which keeps the square root away from zero).
Quaternion FromBasis(Vector3 right, Vector3 up, Vector3 forward) {
    const float m00 = right.x, m10 = right.y, m20 = right.z;
    const float m01 = up.x, m11 = up.y, m21 = up.z;
    const float m02 = forward.x, m12 = forward.y, m22 = forward.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    if (trace > 0.0f) {
        const float s = Mathf::Sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = Mathf::Sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = Mathf::Sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = Mathf::Sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return Quaternion::Normalize(q);
}

// Degrees from atan2 or asin, moved into [0, 360) (and -0 made +0).
float PositiveDegrees(float radians) {
    float degrees = radians * Mathf::Rad2Deg;
    if (degrees < 0.0f) {
        degrees += 360.0f;
    }
    if (degrees >= 360.0f) {
        degrees -= 360.0f;
    }
    return degrees + 0.0f;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    const float hx = x * Mathf::Deg2Rad * 0.5f;
    const float hy = y * Mathf::Deg2Rad * 0.5f;
    const float hz = z * Mathf::Deg2Rad * 0.5f;
    const Quaternion qx(Mathf::Sin(hx), 0.0f, 0.0f, Mathf::Cos(hx));
    const Quaternion qy(0.0f, Mathf::Sin(hy), 0.0f, Mathf::Cos(hy));
    const Quaternion qz(0.0f, 0.0f, Mathf::Sin(hz), Mathf::Cos(hz));
    return qy * qx * qz;
}

Vector3 Quaternion::eulerAngles() const {
    // Terms of the rotation matrix R = Ry * Rx * Rz, in forms that also hold for a quaternion of any length.
    const float sqrNorm = x * x + y * y + z * z + w * w;
    if (sqrNorm == 0.0f) {
        return Vector3::zero();
    }
    const float sinX = Mathf::Clamp(2.0f * (w * x - y * z) / sqrNorm, -1.0f, 1.0f);
    const float angleX = Mathf::Asin(sinX);
    float angleY;
    float angleZ;
    if (Mathf::Abs(sinX) > 0.9999995f) {
        // Looking straight up or down: y and z turn about the same axis, so z is taken as 0.
        angleY = Mathf::Atan2(-2.0f * (x * z - y * w), w * w + x * x - y * y - z * z);
        angleZ = 0.0f;
    } else {
        angleY = Mathf::Atan2(2.0f * (x * z + y * w), w * w - x * x - y * y + z * z);
        angleZ = Mathf::Atan2(2.0f * (x * y + z * w), w * w - x * x + y * y - z * z);
    }
    return {PositiveDegrees(angleX), PositiveDegrees(angleY), PositiveDegrees(angleZ)};
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
    const float length = axis.magnitude();
    if (length <= Vector3::kEpsilon) {
        return identity();
    }
    const float half = angle * Mathf::Deg2Rad * 0.5f;
    const Vector3 v = axis * (Mathf::Sin(half) / length);
    return {v.x, v.y, v.z, Mathf::Cos(half)};
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    const Quaternion q = normalized();
    const Vector3 v(q.x, q.y, q.z);
    const float sinHalf = v.magnitude();
    // atan2 keeps small angles exact where acos(w) would round them to zero.
    angle = 2.0f * Mathf::Atan2(sinHalf, q.w) * Mathf::Rad2Deg;
    axis = sinHalf > 0.0f ? v / sinHalf : Vector3::right();
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 upwards) {
    const Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) {
        Log::Info("Look rotation viewing vector is zero");
        return identity();
    }
    const Vector3 r = Vector3::Cross(upwards, f);
    const float rightLength = r.magnitude();
    if (rightLength <= Vector3::kEpsilon * upwards.magnitude()) {
        return FromToRotation(Vector3::forward(), f);
    }
    const Vector3 right = r / rightLength;
    return FromBasis(right, Vector3::Cross(f, right), f);
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 f = from.normalized();
    const Vector3 t = to.normalized();
    if (f.sqrMagnitude() == 0.0f || t.sqrMagnitude() == 0.0f) {
        return identity();
    }
    const float cosine = Vector3::Dot(f, t);
    if (cosine < -1.0f + kEpsilon) {
        // Opposite directions: half a turn about any axis perpendicular to from.
        Vector3 axis = Vector3::Cross(Vector3::right(), f);
        if (axis.sqrMagnitude() < kEpsilon) {
            axis = Vector3::Cross(Vector3::up(), f);
        }
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(f, t);
    return Normalize(Quaternion(c.x, c.y, c.z, 1.0f + cosine));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    const float cosine = Mathf::Min(Mathf::Abs(Dot(a, b)), 1.0f);
    return cosine > 1.0f - kEpsilon ? 0.0f : Mathf::Acos(cosine) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::LerpUnclamped(Quaternion a, Quaternion b, float t) {
    // b and -b are the same rotation; blending toward the nearer one takes the shorter way.
    const float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    return Normalize(Blend(a, b, 1.0f - t, t * sign));
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float cosine = Dot(a, b);
    float sign = 1.0f;
    if (cosine < 0.0f) {
        cosine = -cosine;
        sign = -1.0f;
    }
    if (cosine > 0.9995f) {
        // Nearly the same rotation: the arc is straight enough, and sin(theta) would be near zero.
        return Normalize(Blend(a, b, 1.0f - t, t * sign));
    }
    const float theta = Mathf::Acos(cosine);
    const float sinTheta = Mathf::Sin(theta);
    const float weightA = Mathf::Sin((1.0f - t) * theta) / sinTheta;
    const float weightB = Mathf::Sin(t * theta) / sinTheta;
    return Normalize(Blend(a, b, weightA, weightB * sign));
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegreesDelta) {
    const float angle = Angle(from, to);
    if (angle == 0.0f) {
        return to;
    }
    return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalize(Quaternion q) {
    const float length = Mathf::Sqrt(Dot(q, q));
    if (length < Mathf::Epsilon) {
        return identity();
    }
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

std::ostream& operator<<(std::ostream& out, Quaternion q) {
    return out << '(' << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ')';
}

}  // namespace Engine
