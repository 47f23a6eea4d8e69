#pragma once

#include "engine/scene/Behaviour.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine {

// Sizes its own rectangle to the minimum or preferred size of its layout (a group on the object, or a text).
class ContentSizeFitter : public Behaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    ContentSizeFitter() = default;

    FitMode horizontalFit() const { return horizontalFit_; }
    void SetHorizontalFit(FitMode value) { horizontalFit_ = value; }
    FitMode verticalFit() const { return verticalFit_; }
    void SetVerticalFit(FitMode value) { verticalFit_ = value; }

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterUiTypes();

    void Fit(int axis);

    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace Engine
