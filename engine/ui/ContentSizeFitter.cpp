/*
 * Resizes the object's own rectangle, one axis at a time, to a size asked from LayoutUtility.
 * While enabled it is listed with the layout controllers in the UI registry, and OnDisable takes
 * it off again.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UiRegistry.h"

namespace Engine {

void ContentSizeFitter::OnEnable() {
    Detail::UiRegistry::Add(Detail::UiRegistry::layoutControllers(), static_cast<Behaviour&>(*this));
}

void ContentSizeFitter::OnDisable() {
    Detail::UiRegistry::Remove(Detail::UiRegistry::layoutControllers(), static_cast<const Behaviour&>(*this));
}

void ContentSizeFitter::Fit(int axis) {
    const FitMode mode = axis == 0 ? horizontalFit_ : verticalFit_;
    auto* rect = dynamic_cast<RectTransform*>(&transform());
    // An unconstrained axis keeps its size, and an object with a plain Transform has no rectangle
    // to fit.
    if (mode == FitMode::Unconstrained || rect == nullptr) {
        return;
    }
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                                : LayoutUtility::GetPreferredSize(*rect, axis);
    // An equal size is not written again, so a settled layout causes no further rectangle change.
    if (rect->rect().size()[axis] != size) {
        rect->SetSizeWithCurrentAnchors(static_cast<RectTransform::Axis>(axis), size);
    }
}

}  // namespace Engine
