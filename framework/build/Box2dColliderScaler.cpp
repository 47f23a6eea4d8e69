/*
 * Copies a layout rectangle's size and centre to a box collider, at Reset and again whenever
 * LateUpdate sees a size other than the last applied one.
 */
#include "framework/build/Box2dColliderScaler.h"

namespace Modules::General {

void Box2dColliderScaler::Reset() {
    if (!rootTransform) {
        rootTransform = GetComponent<Engine::RectTransform>();
    }
    if (!rootCollider) {
        rootCollider = GetComponent<Engine::BoxCollider2D>();
    }
    Apply();
}

void Box2dColliderScaler::Apply() {
    if (!rootTransform || !rootCollider) {
        return;
    }
    const Engine::Rect rect = rootTransform->rect();
    rootCollider->SetSize(rect.size());
    rootCollider->SetOffset(rect.center());
    // The field starts at (-1, -1), so without a Reset a 100 by 50 rectangle differs and is
    // applied on the first LateUpdate.
    appliedSize_ = rect.size();
}

void Box2dColliderScaler::LateUpdate() {
    if (rootTransform && rootTransform->rect().size() != appliedSize_) {
        Apply();
    }
}

}  // namespace Modules::General
