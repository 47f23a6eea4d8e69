/*
 * Computes new 2- and 3-vectors from old ones, component by component, without state, so calls may
 * come in any order and can be evaluated at compile time. Where the two sizes mix, the overload
 * picks what happens to z: it is kept, dropped or supplied. The Translate overloads that take a
 * vector offset lead to the same sums as plain addition.
 */
#pragma once

#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Modules::General {

// Small value operations on 2- and 3-vectors; each returns a new vector.
class VectorExtension {
public:
    using Vector2 = Engine::Vector2;
    using Vector3 = Engine::Vector3;

    static constexpr Vector2 ToVector2(Vector3 vec3) { return {vec3.x, vec3.y}; }
    static constexpr Vector3 ToVector3(Vector2 vec2) { return {vec2.x, vec2.y, 0.0f}; }

    // The 2-vector acts on x and y; z stays.
    static constexpr Vector3 Add(Vector3 vec3, Vector2 vec2) {
        // The type of the first argument decides the result type: (1, 2, 3) plus (10, 20) gives
        // (11, 22, 3), while the same two arguments swapped give the 2-vector (11, 22).
        return {vec3.x + vec2.x, vec3.y + vec2.y, vec3.z};
    }
    static constexpr Vector3 Sub(Vector3 vec3, Vector2 vec2) {
        return {vec3.x - vec2.x, vec3.y - vec2.y, vec3.z};
    }
    // The 3-vector's z is dropped.
    static constexpr Vector2 Add(Vector2 vec2, Vector3 vec3) { return {vec2.x + vec3.x, vec2.y + vec3.y}; }
    static constexpr Vector2 Sub(Vector2 vec2, Vector3 vec3) { return {vec2.x - vec3.x, vec2.y - vec3.y}; }

    static constexpr Vector3 Translate(Vector3 vec3, float deltaX, float deltaY, float deltaZ) {
        return {vec3.x + deltaX, vec3.y + deltaY, vec3.z + deltaZ};
    }
    static constexpr Vector3 Translate(Vector3 vec3, Vector3 offset) { return vec3 + offset; }
    static constexpr Vector3 Translate(Vector3 vec3, Vector2 offset) { return Add(vec3, offset); }
    static constexpr Vector2 Translate(Vector2 vec2, float deltaX, float deltaY) {
        return {vec2.x + deltaX, vec2.y + deltaY};
    }
    static constexpr Vector2 Translate(Vector2 vec2, Vector2 offset) { return vec2 + offset; }
    // A 3-vector whose z is deltaZ itself.
    static constexpr Vector3 Translate(Vector2 vec2, float deltaX, float deltaY, float deltaZ) {
        // The 2-vector has no z to add to, so (1, 2) moved by 10, 20, 30 gives (11, 22, 30).
        return {vec2.x + deltaX, vec2.y + deltaY, deltaZ};
    }

    static constexpr Vector3 SetX(Vector3 vec3, float x) { return {x, vec3.y, vec3.z}; }
    static constexpr Vector3 SetY(Vector3 vec3, float y) { return {vec3.x, y, vec3.z}; }
    static constexpr Vector3 SetZ(Vector3 vec3, float z) { return {vec3.x, vec3.y, z}; }
    static constexpr Vector2 SetX(Vector2 vec2, float x) { return {x, vec2.y}; }
    static constexpr Vector2 SetY(Vector2 vec2, float y) { return {vec2.x, y}; }

    static constexpr Vector3 FlipX(Vector3 vec3) { return {-vec3.x, vec3.y, vec3.z}; }
    static constexpr Vector3 FlipY(Vector3 vec3) { return {vec3.x, -vec3.y, vec3.z}; }
    static constexpr Vector3 FlipZ(Vector3 vec3) { return {vec3.x, vec3.y, -vec3.z}; }
    static constexpr Vector2 FlipX(Vector2 vec2) { return {-vec2.x, vec2.y}; }
    static constexpr Vector2 FlipY(Vector2 vec2) { return {vec2.x, -vec2.y}; }

    // True when every component differs by less than epsilon.
    static constexpr bool CompareTo(Vector3 a, Vector3 b, float epsilon) {
        // The comparison is strict and made per axis, not on the distance. With epsilon 0 even
        // equal vectors compare false, and a NaN component makes the result false too.
        return Engine::Mathf::Abs(a.x - b.x) < epsilon && Engine::Mathf::Abs(a.y - b.y) < epsilon &&
               Engine::Mathf::Abs(a.z - b.z) < epsilon;
    }
    static constexpr bool CompareTo(Vector2 a, Vector2 b, float epsilon) {
        return Engine::Mathf::Abs(a.x - b.x) < epsilon && Engine::Mathf::Abs(a.y - b.y) < epsilon;
    }

    // Every component clamped into [a, b] on its own.
    static constexpr Vector3 Clamp(Vector3 v, float a, float b) {
        // a is the lower bound and b the upper one for every axis. This limits the vector to a box
        // and not its length, so its direction can change: (3, 4, 0.5) clamped to 0 and 1 gives
        // (1, 1, 0.5).
        return {Engine::Mathf::Clamp(v.x, a, b), Engine::Mathf::Clamp(v.y, a, b),
                Engine::Mathf::Clamp(v.z, a, b)};
    }
    static constexpr Vector2 Clamp(Vector2 v, float a, float b) {
        return {Engine::Mathf::Clamp(v.x, a, b), Engine::Mathf::Clamp(v.y, a, b)};
    }
};

}  // namespace Modules::General
