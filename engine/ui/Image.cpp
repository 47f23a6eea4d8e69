/*
 * Converts a sprite's pixels into layout units, both for the size reported to the layout and for
 * sizing the rectangle on request.
 */
#include "engine/ui/Image.h"

#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void Image::SetFillAmount(float value) {
    fillAmount_ = Mathf::Clamp01(value);
}

float Image::pixelsPerUnit() const {
    const float spritePixels = sprite_ ? sprite_->pixelsPerUnit() : 100.0f;
    const Ref<Canvas> owner = canvas();
    // A sprite at 200 pixels per unit on a canvas with a reference of 100 gives 2, so 128 pixels
    // become 64 units. Without a canvas the reference is 100.
    const float reference = owner ? owner->referencePixelsPerUnit() : 100.0f;
    return reference > 0.0f ? spritePixels / reference : 1.0f;
}

float Image::PreferredSize(int axis) const {
    if (!sprite_) {
        return 0.0f;
    }
    const float pixels = pixelsPerUnit();
    if (type_ == Type::Sliced || type_ == Type::Tiled) {
        const Vector4 border = sprite_->border();
        // The left and right borders add up for the width, bottom and top for the height.
        return (axis == 0 ? border.x + border.z : border.y + border.w) / pixels;
    }
    return sprite_->rect().size()[axis] / pixels;
}

void Image::SetNativeSize() {
    RectTransform* rect = rectTransform();
    if (!sprite_ || rect == nullptr) {
        return;
    }
    const float pixels = pixelsPerUnit();
    // The anchors must meet, since sizeDelta is otherwise relative to the distance between them.
    rect->SetAnchorMax(rect->anchorMin());
    rect->SetSizeDelta(sprite_->rect().size() / pixels);
}

}  // namespace Engine
