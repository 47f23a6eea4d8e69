#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

// A view of the scene from its object's pose, looking along the object's forward axis, onto the screen
// of engine/runtime/Screen.h. Viewport points run from (0, 0) at the bottom left to (1, 1) at the top
// right; screen points are in pixels; a point's z is its distance in front of the camera along forward.
class Camera : public Behaviour {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    Camera() = default;

    // The first enabled camera on an active object tagged "MainCamera"; none when there is none.
    static Ref<Camera> main();
    // The enabled cameras on active objects, in the order they were enabled.
    static std::vector<Ref<Camera>> allCameras();

    // The vertical field of view in degrees (perspective cameras).
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float value) { fieldOfView_ = value; }
    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool value) { orthographic_ = value; }
    // Half the height of the view in world units (orthographic cameras).
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float value) { orthographicSize_ = value; }
    float nearClipPlane() const { return nearClipPlane_; }
    void SetNearClipPlane(float value) { nearClipPlane_ = value; }
    float farClipPlane() const { return farClipPlane_; }
    void SetFarClipPlane(float value) { farClipPlane_ = value; }
    float depth() const { return depth_; }
    void SetDepth(float value) { depth_ = value; }
    // One bit per object layer that the camera sees.
    int32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(int32_t value) { cullingMask_ = value; }
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color value) { backgroundColor_ = value; }

    // The screen's width over its height.
    float aspect() const;

    // The matrices a shader draws with, in the usual graphics convention: camera space looks down its -z
    // axis (the object's forward is -z there), and the projection maps the view volume to clip space
    // from -1 to 1 on every axis. projectionMatrix * worldToCameraMatrix takes a world point to the clip
    // space point whose viewport position WorldToViewportPoint gives.
    Matrix4x4 worldToCameraMatrix() const;
    Matrix4x4 projectionMatrix() const;

    Vector3 WorldToViewportPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    Vector3 WorldToScreenPoint(Vector3 position) const;
    // Viewport (0..1 across the screen) and screen pixels, z kept.
    Vector3 ViewportToScreenPoint(Vector3 position) const;
    Vector3 ScreenToViewportPoint(Vector3 position) const;
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    // The ray from the near plane through the screen point: from the eye outwards for a perspective
    // camera, along forward for an orthographic one.
    Ray ScreenPointToRay(Vector3 position) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterRenderingTypes();

    // Half the view's width and height at distance z in front of the camera.
    Vector2 HalfExtentsAt(float z) const;

    float fieldOfView_ = 60.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    float depth_ = 0.0f;
    int32_t cullingMask_ = -1;
    Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
};

}  // namespace Engine
