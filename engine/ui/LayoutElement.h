/*
 * Stores sizes set by hand and hands them to the layout through the same interface that graphics
 * such as Image implement. The setters only store their value, unclamped, and start no layout
 * pass, so a change shows once the layout is next calculated.
 */
#pragma once

#include <cstdint>

#include "engine/scene/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine {

// Sizes set by hand for the layout (-1: no opinion), taking precedence over a graphic's own sizes by its
// higher priority; or ignoreLayout, which makes the parent's group leave the object alone.
class LayoutElement : public Behaviour, public ILayoutElement, public ILayoutIgnorer {
public:
    LayoutElement() = default;

    // LayoutGroup asks this while collecting its children, and only heeds it while this component
    // is active and enabled.
    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool value) { ignoreLayout_ = value; }
    void SetMinWidth(float value) { minWidth_ = value; }
    void SetMinHeight(float value) { minHeight_ = value; }
    void SetPreferredWidth(float value) { preferredWidth_ = value; }
    void SetPreferredHeight(float value) { preferredHeight_ = value; }
    void SetFlexibleWidth(float value) { flexibleWidth_ = value; }
    void SetFlexibleHeight(float value) { flexibleHeight_ = value; }
    void SetLayoutPriority(int32_t value) { layoutPriority_ = value; }

    // The sizes are plain stored values, so neither input pass has anything to compute.
    void CalculateLayoutInputHorizontal() override {}
    void CalculateLayoutInputVertical() override {}
    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    int32_t layoutPriority() const override { return layoutPriority_; }

private:
    friend void RegisterUiTypes();

    bool ignoreLayout_ = false;
    // Each size is separate, so setting one leaves the others without an opinion.
    float minWidth_ = -1.0f;
    float minHeight_ = -1.0f;
    float preferredWidth_ = -1.0f;
    float preferredHeight_ = -1.0f;
    float flexibleWidth_ = -1.0f;
    float flexibleHeight_ = -1.0f;
    // One above the priority 0 that Image reports.
    int32_t layoutPriority_ = 1;
};

}  // namespace Engine
