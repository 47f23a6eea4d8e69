/*
 * Enabled cameras register in a shared list that the static lookups search, and each camera
 * converts points between world, viewport and screen space. Screen conversions pass through
 * viewport space, where the visible area runs from 0 to 1 on each axis. Throughout, z stays the
 * distance along the camera's forward axis, and HalfExtentsAt supplies the view's size at that
 * distance for both directions.
 */
#include "engine/rendering/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

std::vector<Ref<Camera>>& LiveCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

}  // namespace

// Cameras are listed in the order they were enabled, so the earliest enabled one with the tag
// wins; without one the result is an empty Ref.
Ref<Camera> Camera::main() {
    for (const Ref<Camera>& camera : LiveCameras()) {
        if (camera && camera->CompareTag(kMainCameraTag)) {
            return camera;
        }
    }
    return {};
}

std::vector<Ref<Camera>> Camera::allCameras() {
    std::vector<Ref<Camera>> cameras;
    for (const Ref<Camera>& camera : LiveCameras()) {
        if (camera) {
            cameras.push_back(camera);
        }
    }
    return cameras;
}

void Camera::OnEnable() {
    LiveCameras().push_back(RefTo(this));
}

void Camera::OnDisable() {
    // Entries that no longer test true are removed along with this camera.
    std::erase_if(LiveCameras(),
                  [this](const Ref<Camera>& camera) { return !camera || camera.Get() == this; });
}

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(std::max(Screen::height(), 1));
}

Matrix4x4 Camera::worldToCameraMatrix() const {
    const Transform& pose = transform();
    // Unit scale keeps the transform's own scale out of the view matrix.
    const Matrix4x4 cameraToWorld = Matrix4x4::TRS(pose.position(), pose.rotation(), Vector3::one());
    // The flip makes the view look down negative z: a point 5 units ahead has local z 5 and ends
    // up at -5.
    return Matrix4x4::Scale({1.0f, 1.0f, -1.0f}) * cameraToWorld.inverse();
}

Matrix4x4 Camera::projectionMatrix() const {
    if (orthographic_) {
        // Orthographic extents don't depend on depth, so any z would do here.
        const Vector2 half = HalfExtentsAt(0.0f);
        return Matrix4x4::Ortho(-half.x, half.x, -half.y, half.y, nearClipPlane_, farClipPlane_);
    }
    return Matrix4x4::Perspective(fieldOfView_, aspect(), nearClipPlane_, farClipPlane_);
}

Vector2 Camera::HalfExtentsAt(float z) const {
    // The field of view is vertical. At 90 degrees and z = 10, half the height is tan(45°) * 10 =
    // 10, and an aspect of 2 makes half the width 20.
    const float halfHeight =
        orthographic_ ? orthographicSize_ : std::tan(fieldOfView_ * 0.5f * Mathf::Deg2Rad) * z;
    return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    const Transform& pose = transform();
    const Vector3 local = Quaternion::Inverse(pose.rotation()) * (position - pose.position());
    const Vector2 half = HalfExtentsAt(local.z);
    // In perspective the extents shrink to zero at the camera's own depth, so the centre is
    // returned instead of dividing by zero.
    if (half.x == 0.0f || half.y == 0.0f) {
        return {0.5f, 0.5f, local.z};
    }
    // With half extents (20, 10), local (10, -5, 10) gives (0.75, 0.25, 10). A negative z in
    // perspective makes the extents negative and mirrors x and y, so callers need z to tell points
    // behind the camera.
    return {0.5f + local.x / (2.0f * half.x), 0.5f + local.y / (2.0f * half.y), local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    const Vector2 half = HalfExtentsAt(position.z);
    const Vector3 local((position.x - 0.5f) * 2.0f * half.x, (position.y - 0.5f) * 2.0f * half.y, position.z);
    const Transform& pose = transform();
    return pose.position() + pose.rotation() * local;
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Vector3 Camera::ViewportToScreenPoint(Vector3 position) const {
    return {position.x * static_cast<float>(Screen::width()), position.y * static_cast<float>(Screen::height()),
            position.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 position) const {
    return {position.x / static_cast<float>(Screen::width()), position.y / static_cast<float>(Screen::height()),
            position.z};
}

Ray Camera::ScreenPointToRay(Vector3 position) const {
    // The ray starts on the near plane, not at the camera's position.
    const Vector3 origin = ScreenToWorldPoint({position.x, position.y, nearClipPlane_});
    if (orthographic_) {
        return Ray(origin, transform().forward());
    }
    // Perspective rays fan out from the camera's position through the near-plane point, whereas
    // orthographic ones all run parallel to forward.
    return Ray(origin, origin - transform().position());
}

}  // namespace Engine
