/*
 * Tests a pointer position against the object's rectangle to tell whether a hit there may count. A
 * mask that is disabled or has no RectTransform vetoes nothing.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

bool Mask::IsRaycastLocationValid(Vector2 screenPoint) const {
    const auto* rect = dynamic_cast<const RectTransform*>(&transform());
    return !isActiveAndEnabled() || rect == nullptr ||
           RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint) const {
    const auto* rect = dynamic_cast<const RectTransform*>(&transform());
    if (!isActiveAndEnabled() || rect == nullptr) {
        return true;
    }
    // Padding is in the rectangle's local units, so the point is converted before the comparison.
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*rect, screenPoint, local)) {
        return false;
    }
    const Rect area = rect->rect();
    // A rectangle from 0 to 100 with x = 10 and z = 20 leaves 10 to 80.
    const Rect clip = Rect::MinMaxRect(area.xMin() + padding_.x, area.yMin() + padding_.y,
                                       area.xMax() - padding_.z, area.yMax() - padding_.w);
    return clip.Contains(local);
}

}  // namespace Engine
