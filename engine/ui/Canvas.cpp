/*
 * Fits root canvases to the screen and sorts graphics into drawing order. Both rest on
 * ParentCanvas, which looks for the nearest enabled canvas above, so switching one canvas on or
 * off can change which others are roots. FitToScreen remembers its scale and root decision
 * together with the inputs they came from; a setting that affects them must call InvalidateFits
 * before the next fit. The drawing order is not remembered but built anew on each call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/runtime/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/HierarchyChanges.h"
#include "engine/scene/SceneRuntime.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiRegistry.h"

namespace Engine {

namespace {

// The enabled canvas on the nearest ancestor that has one, or nullptr.
Canvas* ParentCanvas(const Canvas& canvas) {
    // Starts at the parent, so a canvas never finds itself. A disabled canvas on the way is passed
    // over and the climb goes on.
    for (Transform* up = canvas.transform().parent(); up != nullptr; up = up->parent()) {
        if (Canvas* found = up->gameObject().GetComponent<Canvas>().Get();
            found != nullptr && found->enabled()) {
            return found;
        }
    }
    return nullptr;
}

// The place of an object in the drawing order: its scene's place among the loaded scenes (the persistent
// scene last), then the sibling indices from its top-level ancestor down. Later paths are drawn later.
std::vector<int32_t> HierarchyPath(const GameObject& object) {
    std::vector<int32_t> path;
    // Collected from the object upwards and reversed at the end: sibling 2 under top-level object
    // 1 in scene 0 gathers 2, 1, 0 and returns {0, 1, 2}.
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        path.push_back(at->GetSiblingIndex());
    }
    const Scene scene = object.scene();
    // Stays at the count, one past the last index, for a scene not found in the loop, which places
    // it after all of those.
    int32_t sceneIndex = SceneRuntime::sceneCount();
    for (int32_t i = 0; i < SceneRuntime::sceneCount(); ++i) {
        if (SceneRuntime::GetSceneAt(i) == scene) {
            sceneIndex = i;
        }
    }
    path.push_back(sceneIndex);
    std::reverse(path.begin(), path.end());
    return path;
}

// The sort keys of one graphic, worked out once, since building a path climbs the hierarchy and a
// sort compares each entry many times.
struct DrawnGraphic {
    std::shared_ptr<Graphic> graphic;
    bool overlay = false;
    float cameraDepth = 0.0f;
    int32_t sortingOrder = 0;
    std::vector<int32_t> path;
};

// Bottom first: camera canvases below overlay ones, the lower camera depth, the lower sorting order, the
// earlier in the hierarchy.
bool DrawnBelow(const DrawnGraphic& a, const DrawnGraphic& b) {
    if (a.overlay != b.overlay) {
        return b.overlay;
    }
    // Camera depth is compared only between camera canvases; overlay ones go straight on to the
    // sorting order.
    if (!a.overlay && a.cameraDepth != b.cameraDepth) {
        return a.cameraDepth < b.cameraDepth;
    }
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder < b.sortingOrder;
    }
    // Compares element by element, and a shorter path that begins a longer one comes first: {0, 1}
    // is below {0, 1, 2}, so a parent is drawn beneath its children.
    return a.path < b.path;
}

}  // namespace

std::vector<std::shared_ptr<Graphic>> Canvas::GraphicsInDrawingOrder() {
    std::vector<DrawnGraphic> drawn;
    for (auto& graphic : Detail::UiRegistry::Snapshot(Detail::UiRegistry::graphics())) {
        if (!graphic->isActiveAndEnabled()) {
            continue;
        }
        const Ref<Canvas> canvas = graphic->canvas();
        if (!canvas || !canvas->isActiveAndEnabled()) {
            continue;
        }
        const Canvas& root = canvas->rootCanvas();
        DrawnGraphic entry;
        entry.overlay = root.renderMode() == RenderMode::ScreenSpaceOverlay;
        entry.cameraDepth = root.worldCameraDepth();
        // Mode and depth come from the root, but the order comes from the nearest canvas that
        // overrides sorting, so a nested canvas can be lifted within its root.
        entry.sortingOrder = canvas->sortingCanvas().sortingOrder();
        entry.path = HierarchyPath(graphic->gameObject());
        entry.graphic = std::move(graphic);
        drawn.push_back(std::move(entry));
    }
    std::stable_sort(drawn.begin(), drawn.end(), DrawnBelow);
    std::vector<std::shared_ptr<Graphic>> graphics;
    graphics.reserve(drawn.size());
    for (DrawnGraphic& entry : drawn) {
        graphics.push_back(std::move(entry.graphic));
    }
    return graphics;
}

void Canvas::SetRenderMode(RenderMode value) {
    renderMode_ = value;
    InvalidateFits();
    FitToScreen();
}

void Canvas::SetScaleFactor(float value) {
    ownScaleFactor_ = value;
    // Must come before the fit, which would otherwise find its inputs unchanged and reuse the old
    // scale.
    InvalidateFits();
    FitToScreen();
}

bool Canvas::isRootCanvas() const {
    return ParentCanvas(*this) == nullptr;
}

Canvas& Canvas::rootCanvas() const {
    const Canvas* root = this;
    while (Canvas* up = ParentCanvas(*root)) {
        root = up;
    }
    return const_cast<Canvas&>(*root);
}

const Canvas& Canvas::sortingCanvas() const {
    const Canvas* canvas = this;
    // Ends at the first canvas that overrides sorting, or at the root even if that one does not.
    while (!canvas->overrideSorting_) {
        Canvas* up = ParentCanvas(*canvas);
        if (up == nullptr) {
            break;
        }
        canvas = up;
    }
    return *canvas;
}

RectTransform* Canvas::rectTransform() const {
    // Null when the object has a plain Transform; FitToScreen then leaves the canvas alone.
    return dynamic_cast<RectTransform*>(&transform());
}

void Canvas::ForceUpdateCanvases() {
    Detail::UiRegistry::PerformUpdate();
}

void Canvas::OnEnable() {
    Detail::UiRegistry::Add(Detail::UiRegistry::canvases(), *this);
    // A canvas that starts or stops counting may change which canvases are roots.
    InvalidateFits();
    FitToScreen();
}

void Canvas::OnDisable() {
    Detail::UiRegistry::Remove(Detail::UiRegistry::canvases(), *this);
    InvalidateFits();
}

namespace {

// Counts the changes of canvases and scalers that can change a fit. Only ever grows.
uint64_t fitSettingsChanges = 0;

}  // namespace

void Canvas::InvalidateFits() {
    // The counter is shared, so a change to one canvas makes every canvas work out its scale and
    // root state again at its next fit.
    ++fitSettingsChanges;
}

void Canvas::FitToScreen() {
    RectTransform* rect = rectTransform();
    if (!isActiveAndEnabled() || rect == nullptr || renderMode_ == RenderMode::WorldSpace) {
        return;
    }
    const FitInputs inputs{Screen::width(), Screen::height(), fitSettingsChanges, Detail::HierarchyChanges()};
    const Vector2 screen(static_cast<float>(inputs.screenWidth), static_cast<float>(inputs.screenHeight));
    // Spares the climb and the component lookup while nothing changed. The rect itself is still
    // compared below on each call, so a root canvas moved by other code is put back.
    if (fitInputs_ != inputs) {
        fitIsRoot_ = isRootCanvas();
        fitScale_ = ownScaleFactor_;
        fitScalerPixelsPerUnit_.reset();
        // An enabled scaler takes the place of the canvas's own scale factor.
        if (Ref<CanvasScaler> scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled()) {
            fitScale_ = scaler->ScaleFor(screen);
            fitScalerPixelsPerUnit_ = scaler->referencePixelsPerUnit();
        }
        // Written as a negation so that NaN, too, falls back to 1, as do zero and negative scales;
        // the screen size is divided by this below.
        if (!(fitScale_ > 0.0f)) {
            fitScale_ = 1.0f;
        }
        fitInputs_ = inputs;
    }
    // A nested canvas keeps its own rect and its current scaleFactor_.
    if (!fitIsRoot_) {
        return;
    }
    if (fitScalerPixelsPerUnit_) {
        referencePixelsPerUnit_ = *fitScalerPixelsPerUnit_;
    }
    const float scale = fitScale_;
    scaleFactor_ = scale;

    // Every write relays the subtree out, so only what changed is written.
    const Vector3 localScale(scale, scale, 1.0f);
    if (rect->localScale() != localScale) {
        rect->SetLocalScale(localScale);
    }
    if (rect->rotation() != Quaternion::identity()) {
        rect->SetRotation(Quaternion::identity());
    }
    // Anchors and pivot are settled before size and place, because the size is set against the
    // current anchors and the position is that of the pivot.
    if (rect->anchorMin() != Vector2::zero()) {
        rect->SetAnchorMin(Vector2::zero());
    }
    if (rect->anchorMax() != Vector2::one()) {
        rect->SetAnchorMax(Vector2::one());
    }
    const Vector2 center(0.5f, 0.5f);
    if (rect->pivot() != center) {
        rect->SetPivot(center);
    }
    // A 1920 by 1080 screen at scale 2 gives a rect of 960 by 540, which the local scale enlarges
    // to cover the screen again.
    const Vector2 size = screen / scale;
    if (rect->rect().size() != size) {
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, size.x);
        rect->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, size.y);
    }
    // With the pivot in the middle, (960, 540) puts the lower left corner at (0, 0), so world x
    // and y equal screen pixels. The depth is kept as it was.
    const Vector3 place(screen.x / 2.0f, screen.y / 2.0f, rect->position().z);
    if (rect->position() != place) {
        rect->SetPosition(place);
    }
}

}  // namespace Engine
