#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/rendering/Camera.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"

namespace Engine {

class Graphic;

namespace Detail {
class UiRegistry;
}

enum class RenderMode : int32_t { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

// The root of a UI tree: the graphics below it are drawn, and hit by the pointer, in its order. A root
// canvas in a screen-space mode covers the screen: its rectangle is the screen divided by the scale factor
// (from a CanvasScaler on its object, else scaleFactor), scaled back up so its world corners are the screen's
// pixels. Headless a camera canvas is placed as an overlay one; only its camera's depth orders it.
//
// Order, topmost first: overlay canvases above the others; then the higher camera depth; then the higher
// sorting order; then later in the hierarchy. A nested canvas draws within its parent's order unless it
// overrides the sorting.
class Canvas : public Behaviour {
public:
    Canvas() = default;

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode value);
    int32_t sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int32_t value) { sortingOrder_ = value; }
    // A nested canvas with this set sorts by its own sortingOrder.
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    // The depth of the camera that draws a camera or world canvas.
    float worldCameraDepth() const { return worldCameraDepth_; }
    void SetWorldCameraDepth(float value) { worldCameraDepth_ = value; }
    // The camera that draws a camera or world canvas; none for an overlay canvas or when unset.
    const Ref<Camera>& worldCamera() const { return worldCamera_; }
    void SetWorldCamera(Ref<Camera> value) { worldCamera_ = std::move(value); }

    // The UI's scale on screen; set by a CanvasScaler when there is one.
    float scaleFactor() const { return scaleFactor_; }
    void SetScaleFactor(float value);
    // Layout units per sprite unit (100 unless a CanvasScaler says otherwise).
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value) { referencePixelsPerUnit_ = value; }

    // No enabled canvas above it.
    bool isRootCanvas() const;
    // The topmost enabled canvas of its tree (itself at the top).
    Canvas& rootCanvas() const;
    // The canvas whose sortingOrder this one draws with: itself when it is a root or overrides the sorting.
    const Canvas& sortingCanvas() const;
    // Null when the object has a plain Transform.
    RectTransform* rectTransform() const;

    // Runs the UI's end-of-frame update now: canvases fit the screen, layouts are rebuilt.
    static void ForceUpdateCanvases();

    // Every enabled graphic on an active object under an enabled canvas, in the order the canvases draw
    // them: the first is drawn first, so the last is topmost.
    static std::vector<std::shared_ptr<Graphic>> GraphicsInDrawingOrder();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterUiTypes();
    friend class CanvasScaler;
    friend class Detail::UiRegistry;

    // A root screen-space canvas takes the screen's size and place. Whether it is a root and its scale
    // are worked out again only when the screen, a canvas, a scaler or the hierarchy changed since the
    // last fit; its rectangle is checked every time, and only what differs is written.
    void FitToScreen();
    // A canvas or a scaler changed in a way that may change any canvas's fit.
    static void InvalidateFits();

    // What the last fit was worked out from.
    struct FitInputs {
        int32_t screenWidth = 0;
        int32_t screenHeight = 0;
        uint64_t settings = 0;
        uint64_t hierarchy = 0;
        bool operator==(const FitInputs&) const = default;
    };

    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int32_t sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float worldCameraDepth_ = 0.0f;
    Ref<Camera> worldCamera_;
    float scaleFactor_ = 1.0f;
    // The scale set through SetScaleFactor, used when no CanvasScaler decides.
    float ownScaleFactor_ = 1.0f;
    float referencePixelsPerUnit_ = 100.0f;
    // The last fit: its inputs, whether the canvas was a root then, its scale, and the scaler's pixels per
    // unit when an enabled scaler decided.
    std::optional<FitInputs> fitInputs_;
    bool fitIsRoot_ = false;
    float fitScale_ = 1.0f;
    std::optional<float> fitScalerPixelsPerUnit_;
};

}  // namespace Engine
