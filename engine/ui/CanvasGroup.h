#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/RaycastFilter.h"

namespace Engine {

class GameObject;

// Fades, disables or lets the pointer through a whole UI subtree. Groups combine down the hierarchy: alphas
// multiply and the flags must all hold, up to and including a group that ignores its parents. Disabled groups
// take no part.
class CanvasGroup : public Behaviour, public ICanvasRaycastFilter {
public:
    CanvasGroup() = default;

    float alpha() const { return alpha_; }
    // Clamped to 0..1.
    void SetAlpha(float value);
    // Selectables below a non-interactable group do not react.
    bool interactable() const { return interactable_; }
    void SetInteractable(bool value) { interactable_ = value; }
    // Graphics below a non-blocking group are not hit by the pointer.
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool value) { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool value) { ignoreParentGroups_ = value; }

    // The combined values of the groups on `object` and above it (1 and true without groups).
    static float AlphaOf(const GameObject& object);
    static bool InteractableOf(const GameObject& object);
    static bool BlocksRaycastsOf(const GameObject& object);

    // The combined values of this group with the ones above it.
    float effectiveAlpha() const { return AlphaOf(gameObject()); }
    bool effectiveInteractable() const { return InteractableOf(gameObject()); }
    bool effectiveBlocksRaycasts() const { return BlocksRaycastsOf(gameObject()); }

    bool IsRaycastLocationValid(Vector2 screenPoint) const override { return blocksRaycasts_; }

private:
    friend void RegisterUiTypes();

    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace Engine
