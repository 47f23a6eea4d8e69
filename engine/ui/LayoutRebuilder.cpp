#include "engine/ui/LayoutRebuilder.h"

#include <functional>
#include <vector>

#include "engine/scene/Behaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutInterfaces.h"

namespace Engine {

namespace {

template <class I>
std::vector<I*> EnabledComponents(const RectTransform& rect) {
    std::vector<I*> found;
    for (const Ref<I>& component : rect.gameObject().GetComponents<I>()) {
        const auto* behaviour = dynamic_cast<const Behaviour*>(component.Get());
        if (behaviour == nullptr || behaviour->isActiveAndEnabled()) {
            found.push_back(component.Get());
        }
    }
    return found;
}

RectTransform* RectChild(const RectTransform& rect, int32_t index) {
    return dynamic_cast<RectTransform*>(rect.GetChild(index));
}

// Children before their parents, since a parent's sizes come from its children's. A subtree without layout
// components is skipped: the layouts deeper in it are roots of their own. It reaches every controller that
// ControlLayout reaches, so no group places children it did not collect in this pass.
void CalculateLayout(RectTransform& rect, const std::function<void(ILayoutElement&)>& calculate) {
    const std::vector<ILayoutElement*> elements = EnabledComponents<ILayoutElement>(rect);
    if (elements.empty() && EnabledComponents<ILayoutController>(rect).empty()) {
        return;
    }
    for (int32_t i = 0; i < rect.childCount(); ++i) {
        if (RectTransform* child = RectChild(rect, i)) {
            CalculateLayout(*child, calculate);
        }
    }
    for (ILayoutElement* element : elements) {
        calculate(*element);
    }
}

// Parents before their children, and on one object its own size before its children's places.
void ControlLayout(RectTransform& rect, const std::function<void(ILayoutController&)>& control) {
    const std::vector<ILayoutController*> controllers = EnabledComponents<ILayoutController>(rect);
    if (controllers.empty()) {
        return;
    }
    for (ILayoutController* controller : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(controller) != nullptr) {
            control(*controller);
        }
    }
    for (ILayoutController* controller : controllers) {
        if (dynamic_cast<ILayoutSelfController*>(controller) == nullptr) {
            control(*controller);
        }
    }
    for (int32_t i = 0; i < rect.childCount(); ++i) {
        if (RectTransform* child = RectChild(rect, i)) {
            ControlLayout(*child, control);
        }
    }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& layoutRoot) {
    CalculateLayout(layoutRoot, [](ILayoutElement& element) { element.CalculateLayoutInputHorizontal(); });
    ControlLayout(layoutRoot, [](ILayoutController& controller) { controller.SetLayoutHorizontal(); });
    CalculateLayout(layoutRoot, [](ILayoutElement& element) { element.CalculateLayoutInputVertical(); });
    ControlLayout(layoutRoot, [](ILayoutController& controller) { controller.SetLayoutVertical(); });
}

}  // namespace Engine
