/*
 * Gives layout groups their common ground: collecting the children to arrange, storing the
 * measured totals and writing a child's place on one axis. Derived groups call the horizontal
 * input pass first to refresh the child list, then report totals through SetLayoutInputForAxis and
 * place children with SetChildAlongAxis.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/UiRegistry.h"

namespace Engine {

namespace {

bool IgnoresLayout(const GameObject& object) {
    for (const Ref<ILayoutIgnorer>& ignorer : object.GetComponents<ILayoutIgnorer>()) {
        const auto* behaviour = dynamic_cast<const Behaviour*>(ignorer.Get());
        // A disabled behaviour has no say, while an ignorer that is not a behaviour cannot be
        // disabled and always counts. One ignorer is enough.
        if ((behaviour == nullptr || behaviour->isActiveAndEnabled()) && ignorer->ignoreLayout()) {
            return true;
        }
    }
    return false;
}

}  // namespace

void LayoutGroup::CalculateLayoutInputHorizontal() {
    // Rebuilt from scratch in sibling order. The entries are plain pointers, so the list holds
    // only until the children change.
    rectChildren_.clear();
    for (int32_t i = 0; i < transform().childCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(transform().GetChild(i));
        if (child != nullptr && child->gameObject().activeInHierarchy() &&
            !IgnoresLayout(child->gameObject())) {
            rectChildren_.push_back(child);
        }
    }
}

void LayoutGroup::OnEnable() {
    Detail::UiRegistry::Add(Detail::UiRegistry::layoutControllers(), static_cast<Behaviour&>(*this));
}

void LayoutGroup::OnDisable() {
    Detail::UiRegistry::Remove(Detail::UiRegistry::layoutControllers(), static_cast<const Behaviour&>(*this));
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    const Vector2 topLeft = Vector2::up();
    // Each write relays the child's subtree out, so only what changed is written.
    if (child.anchorMin() != topLeft) {
        child.SetAnchorMin(topLeft);
    }
    if (child.anchorMax() != topLeft) {
        child.SetAnchorMax(topLeft);
    }
    Vector2 sizeDelta = child.sizeDelta();
    if (sizeDelta[axis] != size) {
        sizeDelta[axis] = size;
        child.SetSizeDelta(sizeDelta);
    }
    Vector2 position = child.anchoredPosition();
    const float pivot = child.pivot()[axis];
    // Positions count from the top left corner with y pointing up, so pos runs downwards on axis 1
    // and is negated. The anchored position is that of the pivot: pos 10, size 100 and pivot 0.5
    // give 60 on x and -60 on y.
    const float target = axis == 0 ? pos + size * pivot : -pos - size * (1.0f - pivot);
    if (position[axis] != target) {
        position[axis] = target;
        child.SetAnchoredPosition(position);
    }
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    // Passing the present size back leaves sizeDelta unchanged, so only anchors and position are
    // written.
    SetChildAlongAxis(child, axis, pos, child.sizeDelta()[axis]);
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float paddingSize = static_cast<float>(axis == 0 ? padding_.horizontal() : padding_.vertical());
    const float surplus = RectSize(axis) - (requiredSpaceWithoutPadding + paddingSize);
    // A width of 300 with padding 10 on both sides and 200 required leaves 80; centred, the start
    // is 10 + 40 = 50. When the content is too large the surplus is negative, and the overflow is
    // split by the same alignment.
    return static_cast<float>(axis == 0 ? padding_.left : padding_.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMinSize_[axis] = totalMin;
    totalPreferredSize_[axis] = totalPreferred;
    totalFlexibleSize_[axis] = totalFlexible;
}

float LayoutGroup::RectSize(int axis) const {
    const RectTransform* rect = rectTransform();
    // An object with a plain Transform has no rectangle and counts as size 0.
    return rect != nullptr ? rect->rect().size()[axis] : 0.0f;
}

}  // namespace Engine
