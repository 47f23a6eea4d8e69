#pragma once

#include <cstdint>

namespace Engine {

// Where a text sits in its rectangle, or where a layout group puts its children: rows top to bottom, each
// left to right.
enum class TextAnchor : int32_t {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

// The anchor's place along an axis as a fraction: 0 left (or top), 0.5 centre, 1 right (or bottom).
constexpr float AlignmentOnAxis(TextAnchor anchor, int axis) {
    const int32_t value = static_cast<int32_t>(anchor);
    return static_cast<float>(axis == 0 ? value % 3 : value / 3) * 0.5f;
}

}  // namespace Engine
