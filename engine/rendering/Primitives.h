#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/rendering/Mesh.h"

namespace Engine {

class GameObject;

// The built-in shapes a game can create from code.
enum class PrimitiveType : int32_t { Capsule = 1 };

class Primitives {
public:
    Primitives() = delete;

    // Rings around the axis and rings per half sphere of the capsule mesh.
    static constexpr int32_t CapsuleSegments = 24;
    static constexpr int32_t CapsuleHemisphereRings = 8;

    // The capsule mesh: 2 units tall along y and 0.5 in radius, centred on the origin, with outward
    // normals and uv running around (u) and up (v). A new mesh on every call, so no caller can change
    // another's.
    static std::shared_ptr<Mesh> CapsuleMesh();

    // A new object named after the shape ("Capsule") in the active scene, with a mesh filter of the
    // shape's mesh, a mesh renderer and the collider of the same shape.
    static Ref<GameObject> CreatePrimitive(PrimitiveType type);
};

}  // namespace Engine
