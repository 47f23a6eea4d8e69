#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/resources/GraphicAssets.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine {

// A graphic that shows a sprite (or a plain colour without one): whole, sliced by the sprite's border, tiled,
// or filled up to fillAmount. Its preferred layout size is the sprite's size in layout units.
class Image : public Graphic, public ILayoutElement {
public:
    enum class Type { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
    enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

    Image() = default;

    const Ref<Sprite>& sprite() const { return sprite_; }
    void SetSprite(Ref<Sprite> value) { sprite_ = std::move(value); }
    Type type() const { return type_; }
    void SetType(Type value) { type_ = value; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool value) { preserveAspect_ = value; }
    // Whether a sliced or tiled image draws its middle.
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool value) { fillCenter_ = value; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod value) { fillMethod_ = value; }
    // The filled part of a Filled image, clamped to 0..1.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float value);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool value) { fillClockwise_ = value; }
    // The edge or corner the fill starts from (its meaning depends on the fill method).
    int32_t fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int32_t value) { fillOrigin_ = value; }

    // Sprite pixels per layout unit: the sprite's pixels per unit over the canvas's reference pixels per
    // unit.
    float pixelsPerUnit() const;
    // Sizes the rectangle to the sprite's size in layout units (anchors joined at anchorMin).
    void SetNativeSize();

    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return 0.0f; }
    float preferredWidth() const override { return PreferredSize(0); }
    float flexibleWidth() const override { return -1.0f; }
    float minHeight() const override { return 0.0f; }
    float preferredHeight() const override { return PreferredSize(1); }
    float flexibleHeight() const override { return -1.0f; }
    int32_t layoutPriority() const override { return 0; }

private:
    friend void RegisterUiTypes();

    // A sliced or tiled image needs only its border; others the whole sprite.
    float PreferredSize(int axis) const;

    Ref<Sprite> sprite_;
    Type type_ = Type::Simple;
    bool preserveAspect_ = false;
    bool fillCenter_ = true;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    int32_t fillOrigin_ = 0;
};

}  // namespace Engine
