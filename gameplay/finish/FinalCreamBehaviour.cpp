/*
 * Measures the cream's mesh and builds a matching collider as a child object. Awake checks for a
 * mesh, then measures, then builds; the builder reads the three capsule parameters, so it depends
 * on the measuring having run. Without a mesh the collider reference stays empty.
 */
#include "gameplay/finish/FinalCreamBehaviour.h"

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/rendering/MeshFilter.h"
#include "engine/rendering/Primitives.h"
#include "engine/rendering/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Objects.h"

void FinalCreamBehaviour::Awake() {
    const auto filter = GetComponent<Engine::MeshFilter>();
    if (!filter || !filter->sharedMesh()) {
        Engine::Log::Warning("FinalCreamBehaviour: " + gameObject().name() + " has no mesh; no capsule is made");
        return;
    }
    FindCapsuleParams();
    CreateDebugCapsule();
}

void FinalCreamBehaviour::FindCapsuleParams() {
    const auto filter = GetComponent<Engine::MeshFilter>();
    if (!filter || !filter->sharedMesh()) {
        return;
    }
    const Engine::Bounds bounds = filter->sharedMesh()->bounds();
    const Engine::Vector3 size = bounds.size();
    // A mesh 1.0 long and 0.3 deep gives radius 0.13 and half 0.345, which puts the ends 0.345 to
    // either side of the centre.
    capsuleRadius = size.z * 0.5f - 0.02f;
    const float half = size.x * 0.5f - capsuleRadius - 0.025f;
    capsuleFrom = bounds.center + Engine::Vector3(-half, -0.04f, 0.0f);
    capsuleTo = bounds.center + Engine::Vector3(half, -0.04f, 0.0f);
}

void FinalCreamBehaviour::CreateDebugCapsule() {
    const Engine::Ref<Engine::GameObject> object = Engine::Primitives::CreatePrimitive(Engine::PrimitiveType::Capsule);
    Engine::Transform& placed = object->transform();
    placed.SetParent(&transform(), false);
    if (const auto renderer = object->GetComponent<Engine::MeshRenderer>()) {
        Engine::Destroy(renderer.Get());
    }
    if (const auto filter = object->GetComponent<Engine::MeshFilter>()) {
        Engine::Destroy(filter.Get());
    }
    // The parameters come from the mesh's own bounds, so the capsule is placed in this object's space and
    // follows the cream wherever the cream stands.
    placed.SetLocalPosition((capsuleFrom + capsuleTo) * 0.5f);
    // The primitive stands along y; a quarter turn about z lays it along x, the line between the
    // two ends.
    placed.SetLocalRotation(Engine::Quaternion::Euler({0.0f, 0.0f, 90.0f}));
    capsule = object->GetComponent<Engine::CapsuleCollider>();
    // The height includes the round caps, one radius beyond each end: radius 0.13 with ends 0.69
    // apart gives 0.95.
    capsule->SetHeight(2.0f * capsuleRadius + (capsuleTo.x - capsuleFrom.x));
    capsule->SetRadius(capsuleRadius);
}
