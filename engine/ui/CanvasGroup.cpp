/*
 * Each combined value comes from one walk that starts at the object itself and climbs the
 * transform parents, folding the enabled groups it meets into a neutral start value of 1 or true.
 * Nothing is cached, so a changed group or parent shows in the next call.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"

namespace Engine {

namespace {

// Calls visit on every enabled group from `object` up, stopping after the object of a group that ignores its
// parents.
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    for (const Transform* at = &object.transform(); at != nullptr; at = at->parent()) {
        bool last = false;
        for (const Ref<CanvasGroup>& group : at->gameObject().GetComponents<CanvasGroup>()) {
            if (group->enabled()) {
                visit(*group);
                // The flag is noted rather than acted on here, so the other groups on the same
                // object still count. With alphas 0.5 on the child and 0.5 on its parent the
                // result is 0.25, or 0.5 when the child's group ignores its parents.
                last = last || group->ignoreParentGroups();
            }
        }
        if (last) {
            return;
        }
    }
}

}  // namespace

void CanvasGroup::SetAlpha(float value) {
    alpha_ = Mathf::Clamp01(value);
}

float CanvasGroup::AlphaOf(const GameObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&alpha](const CanvasGroup& group) { alpha *= group.alpha(); });
    return alpha;
}

bool CanvasGroup::InteractableOf(const GameObject& object) {
    bool interactable = true;
    ForEachGroup(object, [&interactable](const CanvasGroup& group) {
        interactable = interactable && group.interactable();
    });
    return interactable;
}

bool CanvasGroup::BlocksRaycastsOf(const GameObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&blocks](const CanvasGroup& group) { blocks = blocks && group.blocksRaycasts(); });
    return blocks;
}

}  // namespace Engine
