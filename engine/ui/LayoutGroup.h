#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

// Space kept free inside a rectangle's edges.
struct RectOffset {
    int32_t left = 0;
    int32_t right = 0;
    int32_t top = 0;
    int32_t bottom = 0;

    int32_t horizontal() const { return left + right; }
    int32_t vertical() const { return top + bottom; }

    bool operator==(const RectOffset&) const = default;
};

// Base of the components that place their object's children. The children it places are the active child
// rectangles that do not ignore the layout, in sibling order; it anchors each to its own top-left corner and
// sets its position and, where it controls them, its size. Layouts are applied at the end of every frame
// (after LateUpdate) and by LayoutRebuilder::ForceRebuildLayoutImmediate, so what a group sets is set again
// then.
class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup {
public:
    RectOffset padding() const { return padding_; }
    void SetPadding(RectOffset value) { padding_ = value; }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor value) { childAlignment_ = value; }

    // Collects the children; subclasses then compute the horizontal sizes.
    void CalculateLayoutInputHorizontal() override;
    float minWidth() const override { return totalMinSize_[0]; }
    float preferredWidth() const override { return totalPreferredSize_[0]; }
    float flexibleWidth() const override { return totalFlexibleSize_[0]; }
    float minHeight() const override { return totalMinSize_[1]; }
    float preferredHeight() const override { return totalPreferredSize_[1]; }
    float flexibleHeight() const override { return totalFlexibleSize_[1]; }
    int32_t layoutPriority() const override { return 0; }

protected:
    LayoutGroup() = default;

    void OnEnable() override;
    void OnDisable() override;

    // Null when the object has a plain Transform.
    RectTransform* rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }
    // The children being laid out, valid during one layout pass.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }

    // Anchors the child to the top-left corner and places it `pos` from the padding edge along the axis,
    // `size` long.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);
    // The same keeping the child's size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    // Where content `requiredSpaceWithoutPadding` long starts along the axis, by the child alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const { return AlignmentOnAxis(childAlignment_, axis); }
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMinSize_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferredSize_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexibleSize_[axis]; }
    // The rectangle's size along the axis (0 without a RectTransform).
    float RectSize(int axis) const;

private:
    friend void RegisterUiTypes();

    RectOffset padding_;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    std::vector<RectTransform*> rectChildren_;
    std::array<float, 2> totalMinSize_{};
    std::array<float, 2> totalPreferredSize_{};
    std::array<float, 2> totalFlexibleSize_{};
};

}  // namespace Engine
