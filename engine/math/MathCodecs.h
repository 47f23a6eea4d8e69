/*
 * Translates vectors, quaternions and colours to and from JSON through specialisations of
 * FieldCodec. The float types share one reader, which takes each type's component names, pointers
 * to its members and the rule for short lists, while the byte colour has its own reader with the
 * same structure. Readers write straight into the caller's value as they go, so one that fails
 * midway leaves the components before the failure already changed. Writers always produce the full
 * list, which the matching reader accepts.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/FieldCodec.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace Engine {

namespace Detail {

// Reads a small float vector from a list of numbers ([x, y, z]) or an object by component name
// ({"x": 1, "z": 2}, where a missing component keeps its value). A list may leave out the components from
// `required` on, which then take `fill`.
template <size_t N>
void ReadFloats(const nlohmann::json& value, const std::array<const char*, N>& names,
                const std::array<float*, N>& out, size_t required, float fill) {
    if (value.is_array()) {
        // The length is checked before any component is written. For Vector3 only 3 passes; for
        // Color, 3 or 4.
        if (value.size() < required || value.size() > N) {
            // The text follows the accepted lengths: "a list of 3 numbers" for Vector3, "a list of
            // 3 to 4 numbers" for Color. It is held in a local so that the pointer from c_str()
            // lives through the call.
            const std::string expected = required == N ? "a list of " + std::to_string(N) + " numbers"
                                                       : "a list of " + std::to_string(required) + " to " +
                                                             std::to_string(N) + " numbers";
            WrongKind(expected.c_str(), value);
        }
        for (size_t i = 0; i < N; ++i) {
            // Only optional trailing components get here, as shorter lists were turned away above:
            // the colour [1, 0, 0] reaches it at index 3 and takes the fill as alpha.
            if (i >= value.size()) {
                *out[i] = fill;
                continue;
            }
            try {
                FieldCodec<float>::Read(value[i], *out[i]);
            } catch (const SerializationError& error) {
                // The element's position goes into the error, such as "[2]" for the third number,
                // so that a bad value can be located in its list.
                throw error.Within("[" + std::to_string(i) + "]");
            }
        }
        return;
    }
    if (!value.is_object()) {
        WrongKind("a list of numbers or an object of components", value);
    }
    // The loop runs over the keys of the input, not over the component names. That is how a
    // misspelt key gets noticed, and why an empty object is accepted and changes nothing.
    for (const auto& [key, item] : value.items()) {
        // N is one past the last valid index and stands for a name not found yet.
        size_t index = N;
        for (size_t i = 0; i < N; ++i) {
            if (key == names[i]) {
                index = i;
            }
        }
        if (index == N) {
            throw SerializationError(key, "unknown component");
        }
        try {
            FieldCodec<float>::Read(item, *out[index]);
        } catch (const SerializationError& error) {
            throw error.Within(key);
        }
    }
}

}  // namespace Detail

// Math values in data files: written as lists of numbers, read from lists or objects of components.
template <>
struct FieldCodec<Vector2> {
    static void Read(const nlohmann::json& value, Vector2& out) {
        // The required count equals the size, so both numbers must be in a list and the fill value
        // is not used.
        Detail::ReadFloats<2>(value, {"x", "y"}, {&out.x, &out.y}, 2, 0.0f);
    }
    static nlohmann::json Write(Vector2 value) { return nlohmann::json::array({value.x, value.y}); }
};

template <>
struct FieldCodec<Vector3> {
    static void Read(const nlohmann::json& value, Vector3& out) {
        Detail::ReadFloats<3>(value, {"x", "y", "z"}, {&out.x, &out.y, &out.z}, 3, 0.0f);
    }
    static nlohmann::json Write(Vector3 value) { return nlohmann::json::array({value.x, value.y, value.z}); }
};

template <>
struct FieldCodec<Vector4> {
    static void Read(const nlohmann::json& value, Vector4& out) {
        Detail::ReadFloats<4>(value, {"x", "y", "z", "w"}, {&out.x, &out.y, &out.z, &out.w}, 4, 0.0f);
    }
    static nlohmann::json Write(Vector4 value) {
        return nlohmann::json::array({value.x, value.y, value.z, value.w});
    }
};

template <>
struct FieldCodec<Quaternion> {
    static void Read(const nlohmann::json& value, Quaternion& out) {
        // The four numbers are stored as given; nothing here normalises them to unit length.
        Detail::ReadFloats<4>(value, {"x", "y", "z", "w"}, {&out.x, &out.y, &out.z, &out.w}, 4, 0.0f);
    }
    static nlohmann::json Write(Quaternion value) {
        return nlohmann::json::array({value.x, value.y, value.z, value.w});
    }
};

// A colour list may leave out alpha, which is then 1 (opaque).
template <>
struct FieldCodec<Color> {
    static void Read(const nlohmann::json& value, Color& out) {
        // The fill of 1 applies to lists only. An object without "a" keeps the alpha that out
        // already had, which is 0 for a default-constructed Color.
        Detail::ReadFloats<4>(value, {"r", "g", "b", "a"}, {&out.r, &out.g, &out.b, &out.a}, 3, 1.0f);
    }
    static nlohmann::json Write(Color value) {
        return nlohmann::json::array({value.r, value.g, value.b, value.a});
    }
};

// An 8-bit colour as a list of four whole numbers 0..255 (r, g, b, a), or an object of them by name.
template <>
struct FieldCodec<Color32> {
    static void Read(const nlohmann::json& value, Color32& out) {
        // Pointers in the order of the names below, so that one index serves both arrays and the
        // list positions.
        std::array<uint8_t*, 4> channels{&out.r, &out.g, &out.b, &out.a};
        static constexpr std::array<const char*, 4> names{"r", "g", "b", "a"};
        if (value.is_array()) {
            // Unlike the float colour, alpha is not optional in a list here: three numbers are
            // refused.
            if (value.size() != 4) {
                Detail::WrongKind("a list of 4 numbers", value);
            }
            for (size_t i = 0; i < 4; ++i) {
                try {
                    // Each channel goes through the uint8_t codec instead of the float one, which
                    // is why ReadFloats is not reused.
                    FieldCodec<uint8_t>::Read(value[i], *channels[i]);
                } catch (const SerializationError& error) {
                    throw error.Within("[" + std::to_string(i) + "]");
                }
            }
            return;
        }
        if (!value.is_object()) {
            Detail::WrongKind("a list of numbers or an object of components", value);
        }
        for (const auto& [key, item] : value.items()) {
            // 4 means no channel matched, as the valid indices are 0 to 3.
            size_t index = 4;
            for (size_t i = 0; i < 4; ++i) {
                if (key == names[i]) {
                    index = i;
                }
            }
            if (index == 4) {
                throw SerializationError(key, "unknown component");
            }
            try {
                FieldCodec<uint8_t>::Read(item, *channels[index]);
            } catch (const SerializationError& error) {
                throw error.Within(key);
            }
        }
    }
    static nlohmann::json Write(Color32 value) { return nlohmann::json::array({value.r, value.g, value.b, value.a}); }
};

}  // namespace Engine
