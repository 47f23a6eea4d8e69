/*
 * Turns engine vectors from component lists into objects with named components, and back. The
 * component count looked up by type drives the three methods: it picks the flag in CanConvert and
 * bounds the loops in Write and Read, with 0 for types that are no such vector.
 */
#include "host/storage/VectorConverter.h"

#include <array>

#include "engine/math/MathCodecs.h"

namespace Modules::Tessel::Serialization {

using Engine::Json;

namespace {

constexpr std::array<const char*, 4> names{"x", "y", "z", "w"};

size_t Size(std::type_index type) {
    if (type == typeid(Engine::Vector2)) {
        return 2;
    }
    if (type == typeid(Engine::Vector3)) {
        return 3;
    }
    return type == typeid(Engine::Vector4) ? 4 : 0;
}

}  // namespace

bool VectorConverter::CanConvert(std::type_index type) const {
    switch (Size(type)) {
        case 2:
            return EnableVector2;
        case 3:
            return EnableVector3;
        case 4:
            return EnableVector4;
        default:
            return false;
    }
}

Json VectorConverter::Write(std::type_index type, const Json& value) const {
    // The engine writes vectors as lists of their components.
    Json out = Json::object();
    // Stops at the shorter of the two: [1, 2] written as a Vector3 gives only x and y.
    for (size_t i = 0; i < Size(type) && i < value.size(); ++i) {
        out[names[i]] = value[i];
    }
    return out;
}

Json VectorConverter::Read(std::type_index type, const Json& stored) const {
    if (!stored.is_object()) {
        Engine::Detail::WrongKind("an object of vector components", stored);
    }
    Json out = Json::array();
    // The list gets one entry per component whatever is stored: {"y": 5, "w": 1} read as a Vector2
    // gives [0.0, 5].
    for (size_t i = 0; i < Size(type); ++i) {
        const auto found = stored.find(names[i]);
        out.push_back(found != stored.end() ? *found : Json(0.0));
    }
    return out;
}

}  // namespace Modules::Tessel::Serialization
