/*
 * Feeds mask data to graphics' materials; both controllers pass their references to one shared
 * function each frame, so a moving mask or camera is followed.
 */
#include "shell/animation/MaskControllers.h"

#include "engine/rendering/Camera.h"
#include "engine/rendering/Material.h"
#include "engine/ui/Canvas.h"

namespace MaskMaterial {

void Apply(const Engine::Graphic* graphic, const Engine::RectTransform* maskRectTransform) {
    if (graphic == nullptr || maskRectTransform == nullptr) {
        return;
    }
    const Engine::Ref<Engine::Canvas> canvas = graphic->canvas();
    if (!canvas) {
        return;
    }
    // A nested canvas draws with the camera of its root.
    const Engine::Ref<Engine::Camera>& camera = canvas->rootCanvas().worldCamera();
    const Engine::Ref<Engine::Material>& material = graphic->material();
    if (!camera || !material) {
        return;
    }
    // Read from right to left: mask space to world, world to camera, camera to clip. The inverse
    // therefore leads from clip space back to the mask.
    const Engine::Matrix4x4 maskToClip =
        camera->projectionMatrix() * camera->worldToCameraMatrix() * maskRectTransform->localToWorldMatrix();
    material->SetMatrix(ClipToMaskTransform, maskToClip.inverse());
    const Engine::Rect bounds = maskRectTransform->rect();
    // Packed as minimum x and y, then maximum x and y; a centred 200 by 100 rectangle gives (-100,
    // -50, 100, 50).
    material->SetVector(MaskBounds, {bounds.xMin(), bounds.yMin(), bounds.xMax(), bounds.yMax()});
}

}  // namespace MaskMaterial

void GraphicMaskController::Update() {
    MaskMaterial::Apply(graphic.Get(), maskRectTransform.Get());
}

void SkeletonViewMaskController::Update() {
    MaskMaterial::Apply(skeletonView.Get(), maskRectTransform.Get());
}
