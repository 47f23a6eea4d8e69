#pragma once

#include "engine/math/Vector2.h"
#include "engine/scene/RectTransform.h"

namespace Engine {

// Screen-space geometry of UI rectangles: headless, a rectangle's world x and y are its screen pixels.
class RectTransformUtility {
public:
    // Whether the point lies in the rectangle (the minimum edges included, the maximum ones not, so adjacent
    // cells never both contain a point). A rectangle squashed to no area contains nothing.
    static bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);
    // The screen point in the rectangle's local space, or false when the rectangle is squashed to no area.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                   Vector2& localPoint);
};

}  // namespace Engine
