#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Behaviour.h"

// Fits a capsule collider lying along x to a finished cream mesh, so that the laid cream can be hit: the
// capsule spans the mesh's length inside its bounds, a little below their middle. Built once, when the
// behaviour is created.
class FinalCreamBehaviour : public Engine::Behaviour {
public:
    // From the bounds of this object's own mesh: the radius is half the depth less 0.02, the two ends lie
    // a radius and 0.025 inside the ends of the length, 0.04 below the centre.
    void FindCapsuleParams();
    // A child capsule primitive that keeps only its collider, placed and sized by the capsule parameters.
    void CreateDebugCapsule();

    const Engine::Ref<Engine::CapsuleCollider>& Capsule() const { return capsule; }

    Engine::Vector3 capsuleFrom;
    Engine::Vector3 capsuleTo;
    float capsuleRadius = 0.0f;

protected:
    void Awake() override;

private:
    Engine::Ref<Engine::CapsuleCollider> capsule;
};
