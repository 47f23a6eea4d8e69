#pragma once

#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/RaycastFilter.h"

namespace Engine {

// Clips the graphics below it to the shape of the graphic on its object. Headless the clip is its rectangle:
// nothing is drawn, but the pointer does not hit clipped graphics.
class Mask : public Behaviour, public ICanvasRaycastFilter {
public:
    Mask() = default;

    // Whether the masking graphic itself is drawn.
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool value) { showMaskGraphic_ = value; }

    bool IsRaycastLocationValid(Vector2 screenPoint) const override;

private:
    friend void RegisterUiTypes();

    bool showMaskGraphic_ = true;
};

// Clips the graphics below it to its rectangle, shrunk by the padding (left, bottom, right, top).
class RectMask2D : public Behaviour, public ICanvasRaycastFilter {
public:
    RectMask2D() = default;

    Vector4 padding() const { return padding_; }
    void SetPadding(Vector4 value) { padding_ = value; }

    bool IsRaycastLocationValid(Vector2 screenPoint) const override;

private:
    friend void RegisterUiTypes();

    Vector4 padding_;
};

}  // namespace Engine
