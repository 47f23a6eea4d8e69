#include "engine/ui/RectTransformUtility.h"

#include <array>

#include "engine/math/Mathf.h"

namespace Engine {

namespace {

float Cross(Vector2 a, Vector2 b, Vector2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

}  // namespace

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
    const std::array<Vector3, 4> world = rect.GetWorldCorners();
    std::array<Vector2, 4> c;
    for (size_t i = 0; i < 4; ++i) {
        c[i] = Vector2(world[i].x, world[i].y);
    }
    // Lower left, upper left, upper right, lower right: an unrotated rectangle has shared x and y edges.
    if (c[0].x == c[1].x && c[2].x == c[3].x && c[0].y == c[3].y && c[1].y == c[2].y) {
        const Rect area = Rect::MinMaxRect(Mathf::Min(c[0].x, c[2].x), Mathf::Min(c[0].y, c[2].y),
                                           Mathf::Max(c[0].x, c[2].x), Mathf::Max(c[0].y, c[2].y));
        return area.width > 0.0f && area.height > 0.0f && area.Contains(screenPoint);
    }
    // A turned rectangle: inside when the point is on the same side of all four edges.
    bool anyPositive = false;
    bool anyNegative = false;
    for (size_t i = 0; i < 4; ++i) {
        const float side = Cross(c[i], c[(i + 1) % 4], screenPoint);
        anyPositive = anyPositive || side > 0.0f;
        anyNegative = anyNegative || side < 0.0f;
    }
    const float area = Cross(c[0], c[1], c[2]);
    return area != 0.0f && !(anyPositive && anyNegative);
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
    const Vector3 scale = rect.lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) {
        return false;
    }
    const Vector3 local =
        rect.InverseTransformPoint(Vector3(screenPoint.x, screenPoint.y, rect.position().z));
    localPoint = Vector2(local.x, local.y);
    return true;
}

}  // namespace Engine
