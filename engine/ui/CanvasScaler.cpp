/*
 * Turns a screen size into one scale number and pushes changed settings to the canvas on the same
 * object. The setters store their value and then go through Refit, so a change does not wait for
 * the next layout update. ScaleFor only computes and changes no state.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void CanvasScaler::SetUiScaleMode(ScaleMode value) {
    uiScaleMode_ = value;
    Refit();
}

void CanvasScaler::SetScaleFactor(float value) {
    scaleFactor_ = value;
    Refit();
}

void CanvasScaler::SetReferenceResolution(Vector2 value) {
    referenceResolution_ = value;
    Refit();
}

void CanvasScaler::SetScreenMatchMode(ScreenMatchMode value) {
    screenMatchMode_ = value;
    Refit();
}

void CanvasScaler::SetMatchWidthOrHeight(float value) {
    matchWidthOrHeight_ = Mathf::Clamp01(value);
    Refit();
}

void CanvasScaler::SetReferencePixelsPerUnit(float value) {
    referencePixelsPerUnit_ = value;
    Refit();
}

float CanvasScaler::ScaleFor(Vector2 screenSize) const {
    float scale = scaleFactor_;
    if (uiScaleMode_ == ScaleMode::ScaleWithScreenSize) {
        if (referenceResolution_.x <= 0.0f || referenceResolution_.y <= 0.0f) {
            return 1.0f;
        }
        const Vector2 ratio = screenSize / referenceResolution_;
        switch (screenMatchMode_) {
            case ScreenMatchMode::MatchWidthOrHeight: {
                // The ratios are blended as powers of two so that doubling and halving cancel out.
                // For an 800x600 reference on a 1600x600 screen the ratios are 2 and 1, their
                // logarithms 1 and 0, and a match of 0.5 gives 2^0.5, about 1.41.
                const float logWidth = std::log2(ratio.x);
                const float logHeight = std::log2(ratio.y);
                scale = std::exp2(Mathf::Lerp(logWidth, logHeight, matchWidthOrHeight_));
                break;
            }
            case ScreenMatchMode::Expand:
                scale = Mathf::Min(ratio.x, ratio.y);
                break;
            case ScreenMatchMode::Shrink:
                scale = Mathf::Max(ratio.x, ratio.y);
                break;
        }
    }
    // A NaN fails the comparison, so it ends as 1 just like zero, negative and infinite scales.
    return scale > 0.0f && std::isfinite(scale) ? scale : 1.0f;
}

void CanvasScaler::OnEnable() {
    Refit();
}

void CanvasScaler::OnDisable() {
    Refit();
}

void CanvasScaler::Refit() {
    // This must come before FitToScreen, which otherwise keeps the scale of its last fit.
    Canvas::InvalidateFits();
    if (Ref<Canvas> canvas = GetComponent<Canvas>()) {
        canvas->FitToScreen();
    }
}

}  // namespace Engine
