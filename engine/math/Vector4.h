/*
 * Does value arithmetic on four floats. The static functions and the binary operators return new
 * vectors, while Set, Normalize, the one-argument Scale and the compound operators change the
 * vector in place. Length work builds on sqrMagnitude, and Lerp is LerpUnclamped with a limited t.
 * Functions that need a square root are not constexpr. MoveTowards and stream output are only
 * declared, which keeps the algorithm templates and the full stream header out of every includer.
 */
#pragma once

#include <iosfwd>

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector3.h"

namespace Engine {

// A 4D vector: homogeneous points, matrix rows and columns, packed shader parameters.
struct Vector4 {
    // Below this length a vector counts as zero when normalised; equality uses its square.
    static constexpr float kEpsilon = 0.00001f;

    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vector4() = default;
    constexpr Vector4(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}
    // Leaves w at its default of 0, the same result as widening a Vector3.
    constexpr Vector4(float x, float y, float z) : x(x), y(y), z(z) {}
    // A 3D vector widens implicitly with w = 0; narrowing back drops w and must be asked for.
    constexpr Vector4(Vector3 v) : x(v.x), y(v.y), z(v.z) {}
    explicit constexpr operator Vector3() const { return {x, y, z}; }

    static constexpr Vector4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // Returns a reference, so v[3] = 1.0f writes w. An index outside 0..3 throws instead of
    // reading past the fields.
    constexpr float& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            case 3:
                return w;
            default:
                throw IndexOutOfRangeException("Invalid Vector4 index!");
        }
    }
    // Reuses the switch above. The cast is only for reading, and the result is returned by value,
    // so a const vector cannot be changed through it.
    constexpr float operator[](int index) const { return const_cast<Vector4&>(*this)[index]; }

    constexpr void Set(float newX, float newY, float newZ, float newW) {
        x = newX;
        y = newY;
        z = newZ;
        w = newW;
    }

    // Avoids the square root, which suits comparing lengths; a limit compared with it must be
    // squared too.
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float magnitude() const { return Mathf::Sqrt(sqrMagnitude()); }
    // This vector scaled to length 1, or zero when it is too short to have a direction.
    Vector4 normalized() const {
        const float length = magnitude();
        return length > kEpsilon ? Vector4(x / length, y / length, z / length, w / length) : zero();
    }
    void Normalize() { *this = normalized(); }
    constexpr void Scale(Vector4 scale) {
        x *= scale.x;
        y *= scale.y;
        z *= scale.z;
        w *= scale.w;
    }

    static constexpr Vector4 Scale(Vector4 a, Vector4 b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float Distance(Vector4 a, Vector4 b) {
        return Vector4(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w).magnitude();
    }
    static constexpr Vector4 Lerp(Vector4 a, Vector4 b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    // t is not limited, so values outside 0..1 extrapolate: from 2 to 6 with t = 1.5 gives 2 + 4 *
    // 1.5 = 8.
    static constexpr Vector4 LerpUnclamped(Vector4 a, Vector4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    // Returns target itself once it is within maxDistanceDelta, so repeated steps end exactly
    // there; a negative maxDistanceDelta moves away from target.
    static Vector4 MoveTowards(Vector4 current, Vector4 target, float maxDistanceDelta);
    // The part of a along b; zero when b is zero.
    static constexpr Vector4 Project(Vector4 a, Vector4 b) {
        const float sqrLength = Dot(b, b);
        // Guards the division below; the limit applies to the squared length, not the length.
        if (sqrLength < Mathf::Epsilon) {
            return zero();
        }
        // Dividing by the squared length means b need not be normalised. For a = (2, 3, 0, 0) and
        // b = (0, 2, 0, 0) the scale is 6 / 4 = 1.5 and the result (0, 3, 0, 0).
        const float scale = Dot(a, b) / sqrLength;
        return {b.x * scale, b.y * scale, b.z * scale, b.w * scale};
    }
    static constexpr Vector4 Min(Vector4 a, Vector4 b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(Vector4 a, Vector4 b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }

    constexpr Vector4& operator+=(Vector4 v) {
        x += v.x;
        y += v.y;
        z += v.z;
        w += v.w;
        return *this;
    }
    constexpr Vector4& operator-=(Vector4 v) {
        x -= v.x;
        y -= v.y;
        z -= v.z;
        w -= v.w;
        return *this;
    }
    constexpr Vector4& operator*=(float d) {
        x *= d;
        y *= d;
        z *= d;
        w *= d;
        return *this;
    }
    constexpr Vector4& operator/=(float d) {
        x /= d;
        y /= d;
        z /= d;
        w /= d;
        return *this;
    }
};

constexpr Vector4 operator+(Vector4 a, Vector4 b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(Vector4 a, Vector4 b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(Vector4 a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
// Only scalars have a multiplication operator here; the component-wise product of two vectors is
// the named Scale.
constexpr Vector4 operator*(Vector4 a, float d) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator*(float d, Vector4 a) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator/(Vector4 a, float d) {
    return {a.x / d, a.y / d, a.z / d, a.w / d};
}
// Equal when the squared distance is below kEpsilon squared, which absorbs float noise.
constexpr bool operator==(Vector4 a, Vector4 b) {
    // Nearness does not carry over: x values 0, 0.000008 and 0.000016 are equal pairwise in
    // sequence, but the first and last differ. A NaN component makes the comparison false, even
    // against the same vector.
    const Vector4 d = a - b;
    return Vector4::Dot(d, d) < Vector4::kEpsilon * Vector4::kEpsilon;
}

std::ostream& operator<<(std::ostream& out, Vector4 v);

}  // namespace Engine
