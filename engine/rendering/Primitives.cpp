#include "engine/rendering/Primitives.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {

constexpr float kRadius = 0.5f;
constexpr float kHeight = 2.0f;

// One ring of vertices at height y with the given radius and normal elevation, u running from 0 to 1
// around; the first vertex is repeated at the end so that the uv seam closes.
void AddRing(std::vector<Vector3>& vertices, std::vector<Vector3>& normals, std::vector<Vector2>& uv, float y,
             float ringRadius, float normalY, float normalXZ, float v) {
    const int32_t segments = Primitives::CapsuleSegments;
    for (int32_t i = 0; i <= segments; ++i) {
        const float u = static_cast<float>(i) / static_cast<float>(segments);
        const float angle = u * 2.0f * std::numbers::pi_v<float>;
        const float x = std::cos(angle);
        const float z = std::sin(angle);
        vertices.emplace_back(x * ringRadius, y, z * ringRadius);
        normals.emplace_back(x * normalXZ, normalY, z * normalXZ);
        uv.emplace_back(u, v);
    }
}

std::shared_ptr<Mesh> BuildCapsule() {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    const int32_t rings = Primitives::CapsuleHemisphereRings;
    const float halfCylinder = kHeight * 0.5f - kRadius;
    // From the bottom pole up: the lower half sphere, then the upper one; the cylinder is the band
    // between the two equators.
    for (int32_t half = 0; half < 2; ++half) {
        const float centreY = half == 0 ? -halfCylinder : halfCylinder;
        for (int32_t ring = 0; ring <= rings; ++ring) {
            // Elevation from -90° to 0° below, 0° to 90° above.
            const float t = static_cast<float>(ring) / static_cast<float>(rings);
            const float elevation = (half == 0 ? t - 1.0f : t) * std::numbers::pi_v<float> * 0.5f;
            const float normalY = std::sin(elevation);
            const float normalXZ = std::cos(elevation);
            const float y = centreY + kRadius * normalY;
            AddRing(vertices, normals, uv, y, kRadius * normalXZ, normalY, normalXZ, (y + kHeight * 0.5f) / kHeight);
        }
    }
    const int32_t perRing = Primitives::CapsuleSegments + 1;
    const int32_t ringCount = static_cast<int32_t>(vertices.size()) / perRing;
    std::vector<int32_t> triangles;
    for (int32_t ring = 0; ring + 1 < ringCount; ++ring) {
        for (int32_t i = 0; i < Primitives::CapsuleSegments; ++i) {
            const int32_t a = ring * perRing + i;
            const int32_t b = a + 1;
            const int32_t c = a + perRing;
            const int32_t d = c + 1;
            // Counter-clockwise seen from outside: the winding the normals point away from.
            triangles.insert(triangles.end(), {a, c, b, b, c, d});
        }
    }
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("Capsule");
    mesh->SetVertices(vertices);
    mesh->SetNormals(normals);
    mesh->SetUVs(uv);
    mesh->SetTriangles(triangles);
    return mesh;
}

}  // namespace

std::shared_ptr<Mesh> Primitives::CapsuleMesh() {
    return BuildCapsule();
}

Ref<GameObject> Primitives::CreatePrimitive(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Capsule: {
            const Ref<GameObject> object = GameObject::Create("Capsule");
            object->AddComponent<MeshFilter>()->SetSharedMesh(CapsuleMesh());
            object->AddComponent<MeshRenderer>();
            const Ref<CapsuleCollider> collider = object->AddComponent<CapsuleCollider>();
            collider->SetRadius(kRadius);
            collider->SetHeight(kHeight);
            collider->SetDirection(1);
            return object;
        }
    }
    return {};
}

}  // namespace Engine
