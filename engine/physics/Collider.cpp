/*
 * Keeps the list of enabled colliders and answers bounds, closest-point and ray queries for boxes,
 * balls and capsules. Enabling and disabling edit one shared list of raw pointers, which ray
 * queries walk in order. Each shape turns its local settings into world space on every call, so
 * nothing is cached and a moved transform counts at once. The ray methods find an entry distance
 * and a normal, then hand both to Hit, which checks the range and fills the result.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Bounds.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// Absolute values keep a mirrored (negative) scale from giving a negative radius.
float MaxAbs(float a, float b, float c) { return std::max({std::fabs(a), std::fabs(b), std::fabs(c)}); }

// The distance along a unit ray to where it enters the ball; false when it misses, starts inside or
// enters beyond maxDistance.
bool RayBall(const Ray& ray, Vector3 center, float radius, float& distance) {
    const Vector3 offset = ray.origin() - center;
    const float c = Vector3::Dot(offset, offset) - radius * radius;
    // c is the squared distance to the centre less the squared radius, so zero or less means the
    // ray starts on or in the ball.
    if (c <= 0.0f) {
        return false;
    }
    const float b = Vector3::Dot(offset, ray.direction());
    const float discriminant = b * b - c;
    // A positive b means the ray points away from the centre, and from outside it can then only
    // leave the ball behind.
    if (b > 0.0f || discriminant < 0.0f) {
        return false;
    }
    distance = -b - std::sqrt(discriminant);
    return true;
}

// Projects p on the segment and clamps the fraction to the ends. With a = (0, 0, 0), b = (4, 0, 0)
// and p = (5, 1, 0) the fraction 20 / 16 = 1.25 becomes 1, which gives b.
Vector3 ClosestOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    const Vector3 ab = b - a;
    const float lengthSqr = Vector3::Dot(ab, ab);
    // A segment of no length, as in a capsule shrunk to a ball, would divide by zero below.
    if (lengthSqr <= 0.0f) {
        return a;
    }
    return a + ab * Mathf::Clamp01(Vector3::Dot(p - a, ab) / lengthSqr);
}

}  // namespace

// Null when the hit holds no collider, as after a missed Physics::Raycast.
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

// The list holds raw pointers, so a collider destroyed while still listed has to take itself out.
Collider::~Collider() { Unlist(); }

// The flag keeps a repeated enable from listing the collider twice; a re-enabled collider goes to
// the end.
void Collider::OnEnable() {
    if (!listed_) {
        active_.push_back(this);
        listed_ = true;
    }
}

void Collider::OnDisable() { Unlist(); }

// Does nothing when not listed, so disabling and then destroying is fine. The flag also guarantees
// that find succeeds, since erasing end() is undefined. Erasing in place keeps the order of the
// others, on which Physics::Raycast relies for ties.
void Collider::Unlist() {
    if (listed_) {
        active_.erase(std::find(active_.begin(), active_.end(), this));
        listed_ = false;
    }
}

bool Collider::Hit(const Ray& ray, float distance, Vector3 normal, float maxDistance, RaycastHit& hit) const {
    // Written as a negated comparison so that a NaN distance is rejected too. A distance equal to
    // maxDistance passes, and a rejected contact leaves hit as it was.
    if (!(distance >= 0.0f) || distance > maxDistance) {
        return false;
    }
    hit.point = ray.GetPoint(distance);
    hit.normal = normal.normalized();
    hit.distance = distance;
    // The hit takes a reference from the object's own shared ownership, so the collider must
    // already be held by a shared pointer. The casts drop the const of this query and go from
    // Object down to Collider.
    hit.collider = Ref<Collider>(std::dynamic_pointer_cast<Collider>(
        std::const_pointer_cast<Object>(shared_from_this())));
    return true;
}

Bounds BoxCollider::bounds() const { return TransformBounds(transform(), Bounds(center_, size_)); }

Vector3 BoxCollider::ClosestPoint(Vector3 position) const {
    const Vector3 local = transform().InverseTransformPoint(position);
    const Bounds box(center_, size_);
    // An inside point is returned as given, without the rounding of a trip through local space and
    // back.
    if (box.Contains(local)) {
        return position;
    }
    return transform().TransformPoint(box.ClosestPoint(local));
}

bool BoxCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    // Slab test in local space, where the box is axis-aligned; distances are measured along the local
    // direction and converted back through the world distance of the entry point.
    const Transform& t = transform();
    const Vector3 origin = t.InverseTransformPoint(ray.origin());
    const Vector3 direction = t.InverseTransformVector(ray.direction());
    const Bounds box(center_, size_);
    const Vector3 lo = box.min();
    const Vector3 hi = box.max();
    // A start inside would otherwise give a negative entry distance or a contact on the wrong
    // side.
    if (box.Contains(origin)) {
        return false;
    }
    // The ray is inside the box where its three per-axis intervals overlap: enter is the latest
    // entry so far and exit the earliest exit.
    float enter = -std::numeric_limits<float>::infinity();
    float exit = std::numeric_limits<float>::infinity();
    int32_t enterAxis = -1;
    float enterSign = 0.0f;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float d[3] = {direction.x, direction.y, direction.z};
    const float l[3] = {lo.x, lo.y, lo.z};
    const float h[3] = {hi.x, hi.y, hi.z};
    for (int32_t axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them, so it misses when it starts
        // outside them, and otherwise the axis sets no limit. Skipping it also avoids dividing by
        // almost zero.
        if (std::fabs(d[axis]) < 1e-12f) {
            if (o[axis] < l[axis] || o[axis] > h[axis]) {
                return false;
            }
            continue;
        }
        float t0 = (l[axis] - o[axis]) / d[axis];
        float t1 = (h[axis] - o[axis]) / d[axis];
        // Moving up the axis the ray enters by the low face, whose normal is -1; moving down, the
        // swap makes it the high face and +1. For faces at -0.5 and 0.5, an origin at -3 and a
        // direction of 1, t0 = 2.5, t1 = 3.5 and the sign is -1.
        float sign = -1.0f;
        if (t0 > t1) {
            std::swap(t0, t1);
            sign = 1.0f;
        }
        if (t0 > enter) {
            enter = t0;
            enterAxis = axis;
            enterSign = sign;
        }
        exit = std::min(exit, t1);
        // The last entry comes after the first exit, so the intervals share no point.
        if (enter > exit) {
            return false;
        }
    }
    // No axis was crossed, or the box lies behind the origin.
    if (enterAxis < 0 || enter < 0.0f) {
        return false;
    }
    const Vector3 localPoint = origin + direction * enter;
    Vector3 localNormal;
    (enterAxis == 0 ? localNormal.x : enterAxis == 1 ? localNormal.y : localNormal.z) = enterSign;
    const Vector3 worldPoint = t.TransformPoint(localPoint);
    const Vector3 worldNormal = t.TransformDirection(localNormal);
    return Hit(ray, (worldPoint - ray.origin()).magnitude(), worldNormal, maxDistance, hit);
}

Vector3 SphereCollider::worldCenter() const { return transform().TransformPoint(center_); }

// A ball stays a ball under uneven scale: radius 0.5 with scale (1, -3, 2) gives 0.5 * 3 = 1.5.
float SphereCollider::worldRadius() const {
    const Vector3 scale = transform().lossyScale();
    return radius_ * MaxAbs(scale.x, scale.y, scale.z);
}

Bounds SphereCollider::bounds() const {
    const float r = worldRadius();
    // Bounds takes the full size, hence twice the radius.
    return Bounds(worldCenter(), Vector3(r, r, r) * 2.0f);
}

Vector3 SphereCollider::ClosestPoint(Vector3 position) const {
    const Vector3 c = worldCenter();
    const float r = worldRadius();
    const Vector3 offset = position - c;
    if (offset.sqrMagnitude() <= r * r) {
        return position;
    }
    return c + offset.normalized() * r;
}

bool SphereCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const Vector3 c = worldCenter();
    float distance = 0.0f;
    if (!RayBall(ray, c, worldRadius(), distance)) {
        return false;
    }
    // The vector from the centre to the contact is the outward normal; Hit brings it to unit
    // length.
    return Hit(ray, distance, ray.GetPoint(distance) - c, maxDistance, hit);
}

// Scales the height by the capsule's own axis and the radius by the larger of the other two. With
// radius 0.5, height 2, the y axis and scale (1, 2, 1), the radius stays 0.5 and halfWorld is 2 *
// 2 * 0.5 - 0.5 = 1.5, so the ends lie 3 apart and the whole is 4 high.
void CapsuleCollider::WorldSegment(Vector3& a, Vector3& b, float& radius) const {
    const Transform& t = transform();
    const Vector3 scale = t.lossyScale();
    // The setter stores any number, so the axis is clamped before it indexes the arrays.
    const int32_t axis = std::clamp(direction_, 0, 2);
    const float s[3] = {std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    const float side = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    radius = radius_ * side;
    // A height below the diameter would turn the segment around; at zero both ends meet and the
    // capsule is a ball.
    const float halfWorld = std::max(height_ * s[axis] * 0.5f - radius, 0.0f);
    Vector3 localAxis;
    (axis == 0 ? localAxis.x : axis == 1 ? localAxis.y : localAxis.z) = 1.0f;
    const Vector3 c = t.TransformPoint(center_);
    const Vector3 worldAxis = t.TransformDirection(localAxis) * halfWorld;
    a = c - worldAxis;
    b = c + worldAxis;
}

Bounds CapsuleCollider::bounds() const {
    Vector3 a;
    Vector3 b;
    float r = 0.0f;
    WorldSegment(a, b, r);
    Bounds box(a, Vector3(r, r, r) * 2.0f);
    // The capsule is the hull of its two end balls, so the box around both balls holds all of it.
    box.Encapsulate(Bounds(b, Vector3(r, r, r) * 2.0f));
    return box;
}

Vector3 CapsuleCollider::ClosestPoint(Vector3 position) const {
    Vector3 a;
    Vector3 b;
    float r = 0.0f;
    WorldSegment(a, b, r);
    const Vector3 onAxis = ClosestOnSegment(a, b, position);
    const Vector3 offset = position - onAxis;
    if (offset.sqrMagnitude() <= r * r) {
        return position;
    }
    return onAxis + offset.normalized() * r;
}

// Takes the nearest entry among the two end balls and the cylinder side between them.
bool CapsuleCollider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    Vector3 a;
    Vector3 b;
    float r = 0.0f;
    WorldSegment(a, b, r);
    // RayBall only rejects a start inside its own ball; from inside the middle part the ray would
    // still report entering an end ball, so the whole capsule is tested first.
    if ((ray.origin() - ClosestOnSegment(a, b, ray.origin())).sqrMagnitude() <= r * r) {
        return false;
    }
    float best = std::numeric_limits<float>::infinity();
    float distance = 0.0f;
    if (RayBall(ray, a, r, distance)) {
        best = std::min(best, distance);
    }
    if (RayBall(ray, b, r, distance)) {
        best = std::min(best, distance);
    }
    // The side of the cylinder between the caps: solve |(o + t d - a) x axis|^2 = r^2 with axis unit.
    const Vector3 ab = b - a;
    const float length = ab.magnitude();
    if (length > 0.0f) {
        const Vector3 axis = ab / length;
        const Vector3 oa = ray.origin() - a;
        // Removing the part along the axis leaves a circle problem in the plane across it.
        const Vector3 dPerp = ray.direction() - axis * Vector3::Dot(ray.direction(), axis);
        const Vector3 oPerp = oa - axis * Vector3::Dot(oa, axis);
        const float qa = Vector3::Dot(dPerp, dPerp);
        const float qb = 2.0f * Vector3::Dot(dPerp, oPerp);
        const float qc = Vector3::Dot(oPerp, oPerp) - r * r;
        const float discriminant = qb * qb - 4.0f * qa * qc;
        // A ray almost parallel to the axis has qa near zero and can only enter through an end
        // ball.
        if (qa > 1e-12f && discriminant >= 0.0f) {
            const float t = (-qb - std::sqrt(discriminant)) / (2.0f * qa);
            const float along = Vector3::Dot(oa + ray.direction() * t, axis);
            // The quadratic describes an endless cylinder, so a contact past either end does not
            // count; there the end balls decide.
            if (t >= 0.0f && along >= 0.0f && along <= length) {
                best = std::min(best, t);
            }
        }
    }
    if (!std::isfinite(best)) {
        return false;
    }
    const Vector3 point = ray.GetPoint(best);
    return Hit(ray, best, point - ClosestOnSegment(a, b, point), maxDistance, hit);
}

}  // namespace Engine
