/*
 * Works out a graphic's final colour, its canvas and whether a screen point hits it. drawnColor
 * and Raycast are computed afresh on each call from the object and its ancestors, so nothing needs
 * refreshing when a parent changes. The cross fades change only the renderer's tint, and enabling
 * or disabling the component keeps the shared graphics registry in step.
 */
#include "engine/ui/Graphic.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiRegistry.h"

namespace Engine {

// With useAlpha false the tint keeps its present alpha, so a colour transition does not undo an
// earlier CrossFadeAlpha.
void Graphic::CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha) {
    rendererColor_ =
        Color(targetColor.r, targetColor.g, targetColor.b, useAlpha ? targetColor.a : rendererColor_.a);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    rendererColor_.a = alpha;
}

Color Graphic::drawnColor() const {
    Color drawn = color_ * rendererColor_;
    // Groups fade the alpha only: a colour alpha of 0.8, a tint alpha of 0.5 and a group alpha of
    // 0.5 give 0.2.
    drawn.a *= CanvasGroup::AlphaOf(gameObject());
    return drawn;
}

Ref<Canvas> Graphic::canvas() const {
    for (const Transform* at = &transform(); at != nullptr; at = at->parent()) {
        // A disabled canvas does not end the search; the walk goes on to its parents.
        if (Ref<Canvas> found = at->gameObject().GetComponent<Canvas>(); found && found->enabled()) {
            return found;
        }
    }
    return {};
}

bool Graphic::Raycast(Vector2 screenPoint) const {
    const RectTransform* rect = rectTransform();
    if (rect == nullptr || !RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint)) {
        return false;
    }
    bool ignoreParentGroups = false;
    for (const Transform* at = &transform(); at != nullptr; at = at->parent()) {
        bool lastLevel = false;
        for (const Ref<Component>& component : at->gameObject().GetComponents<Component>()) {
            if (const auto* canvas = dynamic_cast<const Canvas*>(component.Get());
                canvas != nullptr && canvas->enabled() && canvas->overrideSorting()) {
                // Only a flag here, so that the remaining filters on the canvas's own object are
                // still asked before the walk stops.
                lastLevel = true;
            }
            const auto* filter = dynamic_cast<const ICanvasRaycastFilter*>(component.Get());
            const auto* behaviour = dynamic_cast<const Behaviour*>(component.Get());
            if (filter == nullptr || (behaviour != nullptr && !behaviour->enabled())) {
                continue;
            }
            if (const auto* group = dynamic_cast<const CanvasGroup*>(component.Get())) {
                // Once a group ignored its parents, the groups above it no longer count.
                if (ignoreParentGroups) {
                    // This passes over canvas groups alone; other filters higher up can still
                    // refuse the point.
                    continue;
                }
                // Read before the group's own test below, so a group that ignores its parents
                // still has its say.
                ignoreParentGroups = group->ignoreParentGroups();
            }
            if (!filter->IsRaycastLocationValid(screenPoint)) {
                return false;
            }
        }
        if (lastLevel) {
            break;
        }
    }
    return true;
}

void Graphic::OnEnable() {
    Detail::UiRegistry::Add(Detail::UiRegistry::graphics(), *this);
}

void Graphic::OnDisable() {
    Detail::UiRegistry::Remove(Detail::UiRegistry::graphics(), *this);
}

}  // namespace Engine
