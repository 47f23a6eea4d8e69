/*
 * Applies one depth to the camera, if there is one, and to the owner's own canvases.
 */
#include "shell/ui/CameraDepth.h"

#include "engine/ui/Canvas.h"

void ApplyCameraDepth(const Engine::Component& owner, const Engine::Ref<Engine::Camera>& camera,
                      float depth) {
    if (camera) {
        camera->SetDepth(depth);
    }
    for (const auto& canvas : owner.GetComponents<Engine::Canvas>()) {
        // Overlay canvases are drawn without a camera.
        if (canvas->renderMode() != Engine::RenderMode::ScreenSpaceOverlay) {
            canvas->SetWorldCameraDepth(depth);
        }
    }
}
