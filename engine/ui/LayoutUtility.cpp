/*
 * Reduces what the components on one object report about its size to a single number per axis. The
 * size getters only choose the width or height property; GetLayoutProperty asks the components and
 * picks the winner. Nothing is calculated or kept here, so the results are as current as the
 * elements' own inputs: read them after the layout inputs of that axis have been calculated.
 */
#include "engine/ui/LayoutUtility.h"

#include <limits>

#include "engine/math/Mathf.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"

namespace Engine {

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0.0f)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred =
        axis == 0 ? GetLayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0.0f)
                  : GetLayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0.0f);
    // The two sizes may come from different elements: a minimum of 50 beside a preferred 30 gives
    // 50.
    return Mathf::Max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0.0f)
                     : GetLayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0.0f);
}

float LayoutUtility::GetLayoutProperty(const RectTransform& rect,
                                       const std::function<float(const ILayoutElement&)>& property,
                                       float defaultValue) {
    float value = defaultValue;
    // Starting at the lowest priority lets an element above it replace defaultValue even with a
    // smaller size.
    int32_t bestPriority = std::numeric_limits<int32_t>::min();
    for (const Ref<ILayoutElement>& element : rect.gameObject().GetComponents<ILayoutElement>()) {
        const auto* behaviour = dynamic_cast<const Behaviour*>(element.Get());
        if (behaviour != nullptr && !behaviour->isActiveAndEnabled()) {
            continue;
        }
        const int32_t priority = element->layoutPriority();
        const float candidate = property(*element);
        // A negative size is skipped before it can raise bestPriority, so lower elements still
        // count: priority 1 with -1 and priority 0 with 40 and 60 give 60.
        if (priority < bestPriority || candidate < 0.0f) {
            continue;
        }
        if (priority > bestPriority) {
            bestPriority = priority;
            value = candidate;
        } else if (candidate > value) {
            value = candidate;
        }
    }
    return value;
}

}  // namespace Engine
