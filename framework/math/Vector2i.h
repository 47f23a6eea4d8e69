#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/math/VectorInt.h"

namespace Modules::General {

// A cell of an integer grid. Unlike the engine's Vector2Int, its distance counts grid steps and its text
// reads back into the same vector.
struct Vector2i {
    static const Vector2i zero;
    static const Vector2i one;
    static const Vector2i left;
    static const Vector2i right;
    static const Vector2i up;
    static const Vector2i down;

    int32_t x = 0;
    int32_t y = 0;

    constexpr Vector2i() = default;
    constexpr Vector2i(int32_t x, int32_t y) : x(x), y(y) {}
    constexpr explicit Vector2i(Engine::Vector2Int v) : x(v.x), y(v.y) {}
    // Two integers separated by spaces ("3  -4"); an absent or empty text, a count of parts other than
    // two, gives (0, 0), and a part that is not a decimal integer (current culture) gives 0.
    explicit Vector2i(const std::optional<std::string>& text);

    constexpr explicit operator Engine::Vector2Int() const { return {x, y}; }

    // The grid distance |x1 - x2| + |y1 - y2|, wrapping like 32-bit integers.
    static int32_t Distance(Vector2i v1, Vector2i v2);

    Engine::Vector3 ConvertToV3() const { return {static_cast<float>(x), static_cast<float>(y), 0.0f}; }

    // x, two spaces, y.
    std::string ToString() const;

    // True only for another Vector2i with equal components.
    template <class T>
    bool Equals(const T& other) const {
        if constexpr (std::same_as<T, Vector2i>) {
            return *this == other;
        } else {
            return false;
        }
    }

    constexpr int32_t GetHashCode() const { return x ^ y; }

    friend constexpr bool operator==(Vector2i a, Vector2i b) = default;
};

inline constexpr Vector2i Vector2i::zero{0, 0};
inline constexpr Vector2i Vector2i::one{1, 1};
inline constexpr Vector2i Vector2i::left{-1, 0};
inline constexpr Vector2i Vector2i::right{1, 0};
inline constexpr Vector2i Vector2i::up{0, 1};
inline constexpr Vector2i Vector2i::down{0, -1};

constexpr Vector2i operator+(Vector2i a, Vector2i b) {
    return {Engine::WrappingInt32::Add(a.x, b.x), Engine::WrappingInt32::Add(a.y, b.y)};
}

}  // namespace Modules::General

template <>
struct std::hash<Modules::General::Vector2i> {
    size_t operator()(Modules::General::Vector2i v) const noexcept {
        return std::hash<int32_t>{}(v.GetHashCode());
    }
};
