#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/OrderedMap.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

// The world bounds of one collider, cached once per belt tick, with cheap point tests: the cream rings
// find and touch plates through these instead of physics queries.
class CollisionDetector {
public:
    explicit CollisionDetector(Engine::Ref<Engine::Collider> collider);
    virtual ~CollisionDetector() = default;

    // A box detector for a box collider, a sphere detector for a sphere collider, else a plain one.
    static std::shared_ptr<CollisionDetector> GetAuto(const Engine::Ref<Engine::Collider>& c);

    // Reads the collider's world bounds again.
    void UpdateValues();
    // Plain: the collider's closest point to p lies within squared distance 0.0001 of p.
    virtual bool IsPointInside(Engine::Vector3 p) const;
    // Whether (x, y) lies within dist of the cached bounds in x and y.
    bool IsNear(float x, float y, float dist) const {
        return !(y - Max.y > dist || Min.x - x > dist || x - Max.x > dist || Min.y - y > dist);
    }

    Engine::Ref<Engine::Collider> collider;
    Engine::Vector3 Min;
    Engine::Vector3 Max;
    Engine::Vector3 Center;
    int32_t ID = 0;
};

// Inside when x and y are within the cached bounds; depth is ignored.
class CollisionDetectorBox final : public CollisionDetector {
public:
    using CollisionDetector::CollisionDetector;

    bool IsPointInside(Engine::Vector3 p) const override {
        return Min.x <= p.x && p.x <= Max.x && Min.y <= p.y && p.y <= Max.y;
    }
};

// Inside when within the radius of the cached centre in all three axes. The radius is taken from the
// bounds once, at construction.
class CollisionDetectorSphere final : public CollisionDetector {
public:
    explicit CollisionDetectorSphere(Engine::Ref<Engine::Collider> collider);

    bool IsPointInside(Engine::Vector3 p) const override { return (p - Center).sqrMagnitude() <= RadiusSqr; }

    float Radius = 0.0f;
    float RadiusSqr = 0.0f;
};

// Collider instance id -> cached bounds.
using CollisionDetectorMap = Engine::OrderedMap<int32_t, std::shared_ptr<CollisionDetector>>;
