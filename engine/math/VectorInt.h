/*
 * Provides integer vectors for two and three dimensions, with hashes that let them serve as keys
 * in unordered containers. Sums, differences and products of coordinates go through WrappingInt32,
 * so overflow has a defined result; lengths are worked out in double instead. Conversion to the
 * float vectors is implicit, while the way back must name its rounding: floor, ceil or round.
 * Equality is exact, and the hashes depend on that, since equal keys must hash alike.
 */
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// Two's complement int32 arithmetic that wraps on overflow, as grid code in a managed runtime does,
// instead of being undefined.
namespace WrappingInt32 {
// Unsigned addition is defined modulo 2^32, and casting back restores the sign: 2147483647 + 1
// gives -2147483648.
constexpr int32_t Add(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t Sub(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
// The low 32 bits of a product are the same for signed and unsigned operands, so -2 * 3 still
// gives -6, while 65536 * 65536 wraps to 0.
constexpr int32_t Mul(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
}  // namespace WrappingInt32

// An integer 2D vector: grid cells, pixel sizes.
struct Vector2Int {
    int32_t x = 0;
    int32_t y = 0;

    constexpr Vector2Int() = default;
    constexpr Vector2Int(int32_t x, int32_t y) : x(x), y(y) {}
    // A float holds every integer exactly only up to 2^24 in size, so 16777217 becomes 16777216.
    constexpr operator Vector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    static constexpr Vector2Int zero() { return {0, 0}; }
    static constexpr Vector2Int one() { return {1, 1}; }
    static constexpr Vector2Int up() { return {0, 1}; }
    static constexpr Vector2Int down() { return {0, -1}; }
    static constexpr Vector2Int left() { return {-1, 0}; }
    static constexpr Vector2Int right() { return {1, 0}; }

    // Gives write access to the coordinate; an index other than 0 or 1 throws with the index in
    // the message.
    constexpr int32_t& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            default:
                throw IndexOutOfRangeException("Invalid Vector2Int index addressed: " +
                                               std::to_string(index));
        }
    }
    // Shares the switch and its range check with the overload above, and returns a copy so the
    // const vector stays unchanged.
    constexpr int32_t operator[](int index) const { return const_cast<Vector2Int&>(*this)[index]; }

    // The result wraps and can even be negative: (50000, 0) gives 2500000000 - 2^32 = -1794967296.
    // Use magnitude for coordinates that large.
    constexpr int32_t sqrMagnitude() const {
        return WrappingInt32::Add(WrappingInt32::Mul(x, x), WrappingInt32::Mul(y, y));
    }
    // Computed in double, so large coordinates neither overflow nor lose the small ones.
    float magnitude() const {
        const double dx = x;
        const double dy = y;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy));
    }

    // The subtraction wraps before the length is taken, so each coordinate difference must fit in
    // int32 for a true distance.
    static float Distance(Vector2Int a, Vector2Int b) {
        return Vector2Int(WrappingInt32::Sub(a.x, b.x), WrappingInt32::Sub(a.y, b.y)).magnitude();
    }
    static constexpr Vector2Int Min(Vector2Int a, Vector2Int b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2Int Max(Vector2Int a, Vector2Int b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    static constexpr Vector2Int Scale(Vector2Int a, Vector2Int b) {
        return {WrappingInt32::Mul(a.x, b.x), WrappingInt32::Mul(a.y, b.y)};
    }
    // Limits this vector in place, each coordinate against its own pair of bounds.
    constexpr void Clamp(Vector2Int min, Vector2Int max) {
        x = Mathf::Clamp(x, min.x, max.x);
        y = Mathf::Clamp(y, min.y, max.y);
    }

    // Floor goes toward negative infinity, so -0.5 lands in cell -1, where a plain cast would give
    // 0 and make the cell at the origin twice as wide.
    static Vector2Int FloorToInt(Vector2 v) { return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y)}; }
    static Vector2Int CeilToInt(Vector2 v) { return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y)}; }
    static Vector2Int RoundToInt(Vector2 v) { return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y)}; }

    // Compares exactly, with none of the tolerance of the float vectors.
    friend constexpr bool operator==(Vector2Int a, Vector2Int b) = default;
};

constexpr Vector2Int operator+(Vector2Int a, Vector2Int b) {
    return {WrappingInt32::Add(a.x, b.x), WrappingInt32::Add(a.y, b.y)};
}
constexpr Vector2Int operator-(Vector2Int a, Vector2Int b) {
    return {WrappingInt32::Sub(a.x, b.x), WrappingInt32::Sub(a.y, b.y)};
}
constexpr Vector2Int operator-(Vector2Int a) {
    // Subtracting from zero keeps negation wrapping: -2147483648 stays as it is, where a plain
    // minus would overflow.
    return Vector2Int::zero() - a;
}
// Component-wise, not a dot product: (2, 3) * (4, 5) is (8, 15).
constexpr Vector2Int operator*(Vector2Int a, Vector2Int b) {
    return Vector2Int::Scale(a, b);
}
constexpr Vector2Int operator*(Vector2Int a, int32_t d) {
    return {WrappingInt32::Mul(a.x, d), WrappingInt32::Mul(a.y, d)};
}
constexpr Vector2Int operator*(int32_t d, Vector2Int a) {
    return a * d;
}

std::ostream& operator<<(std::ostream& out, Vector2Int v);

// An integer 3D vector: voxel cells, integer positions.
struct Vector3Int {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;

    constexpr Vector3Int() = default;
    // z defaults to 0, so a 2D cell can be written with two arguments.
    constexpr Vector3Int(int32_t x, int32_t y, int32_t z = 0) : x(x), y(y), z(z) {}
    constexpr operator Vector3() const {
        return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    }

    static constexpr Vector3Int zero() { return {0, 0, 0}; }
    static constexpr Vector3Int one() { return {1, 1, 1}; }
    static constexpr Vector3Int up() { return {0, 1, 0}; }
    static constexpr Vector3Int down() { return {0, -1, 0}; }
    static constexpr Vector3Int left() { return {-1, 0, 0}; }
    static constexpr Vector3Int right() { return {1, 0, 0}; }
    static constexpr Vector3Int forward() { return {0, 0, 1}; }
    static constexpr Vector3Int back() { return {0, 0, -1}; }

    constexpr int32_t& operator[](int index) {
        switch (index) {
            case 0:
                return x;
            case 1:
                return y;
            case 2:
                return z;
            default:
                throw IndexOutOfRangeException("Invalid Vector3Int index addressed: " +
                                               std::to_string(index));
        }
    }
    constexpr int32_t operator[](int index) const { return const_cast<Vector3Int&>(*this)[index]; }

    // Wraps as in 2D: (30000, 30000, 30000) gives 2700000000 - 2^32 = -1594967296.
    constexpr int32_t sqrMagnitude() const {
        using namespace WrappingInt32;
        return Add(Add(Mul(x, x), Mul(y, y)), Mul(z, z));
    }
    // Computed in double, so large coordinates neither overflow nor lose the small ones.
    float magnitude() const {
        const double dx = x;
        const double dy = y;
        const double dz = z;
        return static_cast<float>(std::sqrt(dx * dx + dy * dy + dz * dz));
    }

    static float Distance(Vector3Int a, Vector3Int b) {
        using namespace WrappingInt32;
        // Differences wrap here as well, before magnitude turns to double.
        return Vector3Int(Sub(a.x, b.x), Sub(a.y, b.y), Sub(a.z, b.z)).magnitude();
    }
    static constexpr Vector3Int Min(Vector3Int a, Vector3Int b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3Int Max(Vector3Int a, Vector3Int b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    static constexpr Vector3Int Scale(Vector3Int a, Vector3Int b) {
        using namespace WrappingInt32;
        return {Mul(a.x, b.x), Mul(a.y, b.y), Mul(a.z, b.z)};
    }
    constexpr void Clamp(Vector3Int min, Vector3Int max) {
        x = Mathf::Clamp(x, min.x, max.x);
        y = Mathf::Clamp(y, min.y, max.y);
        z = Mathf::Clamp(z, min.z, max.z);
    }

    static Vector3Int FloorToInt(Vector3 v) {
        return {Mathf::FloorToInt(v.x), Mathf::FloorToInt(v.y), Mathf::FloorToInt(v.z)};
    }
    static Vector3Int CeilToInt(Vector3 v) {
        return {Mathf::CeilToInt(v.x), Mathf::CeilToInt(v.y), Mathf::CeilToInt(v.z)};
    }
    static Vector3Int RoundToInt(Vector3 v) {
        return {Mathf::RoundToInt(v.x), Mathf::RoundToInt(v.y), Mathf::RoundToInt(v.z)};
    }

    // Exact on all three coordinates, as the hash below needs.
    friend constexpr bool operator==(Vector3Int a, Vector3Int b) = default;
};

constexpr Vector3Int operator+(Vector3Int a, Vector3Int b) {
    using namespace WrappingInt32;
    return {Add(a.x, b.x), Add(a.y, b.y), Add(a.z, b.z)};
}
constexpr Vector3Int operator-(Vector3Int a, Vector3Int b) {
    using namespace WrappingInt32;
    return {Sub(a.x, b.x), Sub(a.y, b.y), Sub(a.z, b.z)};
}
constexpr Vector3Int operator-(Vector3Int a) {
    // Goes through the wrapping subtraction, so the smallest int32 is defined here too and maps to
    // itself.
    return Vector3Int::zero() - a;
}
constexpr Vector3Int operator*(Vector3Int a, Vector3Int b) {
    return Vector3Int::Scale(a, b);
}
constexpr Vector3Int operator*(Vector3Int a, int32_t d) {
    // Spreads the scalar over three coordinates, so the wrapping product stays in Scale alone.
    return a * Vector3Int(d, d, d);
}
constexpr Vector3Int operator*(int32_t d, Vector3Int a) {
    return a * d;
}

std::ostream& operator<<(std::ostream& out, Vector3Int v);

}  // namespace Engine

// Packs both coordinates into one 64-bit key, x in the high half and y in the low half, so
// different vectors have different keys before hashing.
template <>
struct std::hash<Engine::Vector2Int> {
    size_t operator()(Engine::Vector2Int v) const noexcept {
        // The casts to uint32_t come first to stop sign extension: y = -1 must fill only the low
        // 32 bits, or it would overwrite x. (1, -1) packs to 0x1FFFFFFFF.
        const uint64_t packed =
            (static_cast<uint64_t>(static_cast<uint32_t>(v.x)) << 32) | static_cast<uint32_t>(v.y);
        return std::hash<uint64_t>{}(packed);
    }
};

// Three coordinates need 96 bits and cannot be packed as above, so they are folded into 64 bits
// and different vectors may collide.
template <>
struct std::hash<Engine::Vector3Int> {
    size_t operator()(Engine::Vector3Int v) const noexcept {
        // Mixes each coordinate with a distinct odd multiplier so that permuted coordinates differ.
        uint64_t h = static_cast<uint32_t>(v.x) * 0x9E3779B97F4A7C15ull;
        // The shifted copies of h feed the earlier coordinate into this step, making the result
        // depend on order. The additions finish before the XOR, and unsigned overflow simply
        // wraps.
        h ^= static_cast<uint32_t>(v.y) * 0xC2B2AE3D27D4EB4Full + (h << 6) + (h >> 2);
        h ^= static_cast<uint32_t>(v.z) * 0x165667B19E3779F9ull + (h << 6) + (h >> 2);
        // Where size_t is 32 bits wide, only the low half of the hash is kept.
        return static_cast<size_t>(h);
    }
};
