/*
 * Wraps a collider with a cached copy of its bounds. GetAuto picks the box or sphere variant by
 * the collider's type, and the plain one otherwise, even for null.
 */
#include "gameplay/belt/CollisionDetector.h"

CollisionDetector::CollisionDetector(Engine::Ref<Engine::Collider> c) : collider(std::move(c)) {
    ID = collider ? collider->GetInstanceID() : 0;
    UpdateValues();
}

std::shared_ptr<CollisionDetector> CollisionDetector::GetAuto(const Engine::Ref<Engine::Collider>& c) {
    if (c && dynamic_cast<const Engine::BoxCollider*>(c.Get()) != nullptr) {
        return std::make_shared<CollisionDetectorBox>(c);
    }
    if (c && dynamic_cast<const Engine::SphereCollider*>(c.Get()) != nullptr) {
        return std::make_shared<CollisionDetectorSphere>(c);
    }
    return std::make_shared<CollisionDetector>(c);
}

// The values are a snapshot: after the collider moves, they stay old until this runs again.
void CollisionDetector::UpdateValues() {
    if (!collider) {
        return;
    }
    const Engine::Bounds bounds = collider->bounds();
    Min = bounds.min();
    Max = bounds.max();
    Center = (Min + Max) / 2.0f;
}

bool CollisionDetector::IsPointInside(Engine::Vector3 p) const {
    // The limit is on the squared distance, so a point up to 0.01 units outside still counts.
    return collider && (collider->ClosestPoint(p) - p).sqrMagnitude() < 0.0001f;
}

CollisionDetectorSphere::CollisionDetectorSphere(Engine::Ref<Engine::Collider> c)
    : CollisionDetector(std::move(c)) {
    // Needs the bounds filled in by the base constructor: x from 1 to 5 gives radius 2.
    Radius = (Max.x - Min.x) / 2.0f;
    RadiusSqr = Radius * Radius;
}
