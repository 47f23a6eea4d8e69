#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/rendering/Material.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"

namespace Engine {

class Canvas;

// Base of what a canvas draws (images, texts). Headless nothing is drawn, but what would be is kept: the
// colour, the renderer's tint that transitions set, and the canvas groups' alpha. A graphic needs a
// RectTransform on its object and an enabled Canvas at or above it.
class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    void SetColor(Color value) { color_ = value; }
    // Whether the pointer can hit this graphic.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    // The material the graphic is drawn with (shared with whoever else uses it); none for the default one.
    const Ref<Material>& material() const { return material_; }
    void SetMaterial(Ref<Material> value) { material_ = std::move(value); }

    // The tint the renderer multiplies the colour by (white until a transition sets it).
    Color rendererColor() const { return rendererColor_; }
    // Headless there are no frames to show a fade in, so the target is taken at once.
    void CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    // What would be drawn: the colour tinted by the renderer, its alpha faded by the canvas groups above.
    Color drawnColor() const;

    // The nearest enabled canvas at or above this object, or none.
    Ref<Canvas> canvas() const;
    // Null when the object has a plain Transform.
    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

    // Whether a pointer at the screen point hits this graphic: the point is in its rectangle and no filter at
    // or above it (a mask, a canvas group) refuses it. Filters above a canvas that overrides the sorting do
    // not count.
    virtual bool Raycast(Vector2 screenPoint) const;

protected:
    Graphic() = default;

    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterUiTypes();

    Color color_ = Color::white();
    bool raycastTarget_ = true;
    Ref<Material> material_;
    Color rendererColor_ = Color::white();
};

}  // namespace Engine
