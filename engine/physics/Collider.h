#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class Collider;

// The nearest contact of a ray with a collider.
struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;
    Ref<Collider> collider;

    Transform* transform() const;
};

// A 3D volume attached to an object, in the object's local space. Headless there is no simulation: the
// volume is data that ray casts, bounds and closest-point queries read. A collider takes part in queries
// while it is enabled on an active object.
class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool value) { isTrigger_ = value; }

    // The world-space box around the volume.
    virtual Bounds bounds() const = 0;
    // The point of the volume nearest to `position` (the position itself when it lies inside).
    virtual Vector3 ClosestPoint(Vector3 position) const = 0;
    // The entry point of the ray into the volume within maxDistance; a ray starting inside gives no hit.
    virtual bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const = 0;

    // Every collider that takes part in queries now, in the order they were enabled.
    static const std::vector<Collider*>& Active() { return active_; }

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;

    // Fills hit from a contact at local distance along a world ray.
    bool Hit(const Ray& ray, float distance, Vector3 normal, float maxDistance, RaycastHit& hit) const;

private:
    friend void RegisterPhysicsTypes();
    void Unlist();

    static inline std::vector<Collider*> active_;
    bool isTrigger_ = false;
    bool listed_ = false;
};

// An oriented box of a size about a centre in local space.
class BoxCollider : public Collider {
public:
    BoxCollider() = default;

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 value) { center_ = value; }
    Vector3 size() const { return size_; }
    void SetSize(Vector3 value) { size_ = value; }

    Bounds bounds() const override;
    Vector3 ClosestPoint(Vector3 position) const override;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;

private:
    friend void RegisterPhysicsTypes();

    Vector3 center_;
    Vector3 size_ = Vector3::one();
};

// A ball about a centre in local space; its world radius grows with the largest axis of the scale.
class SphereCollider : public Collider {
public:
    SphereCollider() = default;

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 value) { center_ = value; }
    float radius() const { return radius_; }
    void SetRadius(float value) { radius_ = value; }

    Vector3 worldCenter() const;
    float worldRadius() const;

    Bounds bounds() const override;
    Vector3 ClosestPoint(Vector3 position) const override;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;

private:
    friend void RegisterPhysicsTypes();

    Vector3 center_;
    float radius_ = 0.5f;
};

// A capsule along one local axis (0 x, 1 y, 2 z): a segment with a radius, of a total height.
class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;

    Vector3 center() const { return center_; }
    void SetCenter(Vector3 value) { center_ = value; }
    float radius() const { return radius_; }
    void SetRadius(float value) { radius_ = value; }
    float height() const { return height_; }
    void SetHeight(float value) { height_ = value; }
    int32_t direction() const { return direction_; }
    void SetDirection(int32_t value) { direction_ = value; }

    // The two ends of the capsule's inner segment and its radius, in world space.
    void WorldSegment(Vector3& a, Vector3& b, float& radius) const;

    Bounds bounds() const override;
    Vector3 ClosestPoint(Vector3 position) const override;
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const override;

private:
    friend void RegisterPhysicsTypes();

    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int32_t direction_ = 1;
};

}  // namespace Engine
