/*
 * Measures and places children in equal cells, in four passes that build on one another. The
 * horizontal input pass collects the children and reports widths; the vertical input pass turns
 * the width by then given to the group into a row count. The horizontal layout pass sizes the
 * cells, and the vertical one places them on both axes. The passes share the child list kept by
 * LayoutGroup, so the horizontal input pass must come first.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <limits>

#include "engine/math/Mathf.h"

namespace Engine {

namespace {

// Rounds up for counts of zero or more and a positive divisor: 7 children in rows of 3 give (7 + 3
// - 1) / 3 = 3 rows.
int32_t CeilDiv(int32_t count, int32_t per) {
    return (count + per - 1) / per;
}

}  // namespace

void GridLayoutGroup::SetConstraintCount(int32_t value) {
    // The count is used as a divisor in CeilDiv, so zero must not get through.
    constraintCount_ = Mathf::Max(1, value);
}

int32_t GridLayoutGroup::FittingCells(int axis, float size) const {
    const float step = cellSize_[axis] + spacing_[axis];
    // Cells that take no room along the axis would make the division below meaningless, so their
    // number is left unbounded.
    if (step <= 0.0f) {
        return std::numeric_limits<int32_t>::max();
    }
    const float padding =
        static_cast<float>(axis == 0 ? this->padding().horizontal() : this->padding().vertical());
    // n cells have only n - 1 gaps, so one spacing is added before dividing: 320 wide with cells
    // of 100 and gaps of 10 gives 330 / 110 = 3 cells. The 0.001 keeps float rounding from losing
    // a cell that fits exactly, and at least one cell is returned even when none fits.
    return Mathf::Max(1, Mathf::FloorToInt((size - padding + spacing_[axis] + 0.001f) / step));
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const auto count = static_cast<int32_t>(rectChildren().size());
    int32_t minColumns = 1;
    int32_t preferredColumns = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount_;
    } else if (constraint_ == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, constraintCount_);
    } else {
        // A flexible grid prefers to be about square, so 10 children ask for 4 columns, while its
        // minimum stays at one column.
        preferredColumns = Mathf::CeilToInt(Mathf::Sqrt(static_cast<float>(count)));
    }
    const float padding = static_cast<float>(this->padding().horizontal());
    const float step = cellSize_.x + spacing_.x;
    // The last column has no gap after it, hence one spacing is taken off. The flexible size of -1
    // states no wish to grow.
    SetLayoutInputForAxis(padding + step * static_cast<float>(minColumns) - spacing_.x,
                          padding + step * static_cast<float>(preferredColumns) - spacing_.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const auto count = static_cast<int32_t>(rectChildren().size());
    int32_t minRows = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        minRows = CeilDiv(count, constraintCount_);
    } else if (constraint_ == Constraint::FixedRowCount) {
        minRows = constraintCount_;
    } else {
        // Uses the group's actual width, so that width must be set before this pass runs.
        minRows = CeilDiv(count, FittingCells(0, RectSize(0)));
    }
    const float space = static_cast<float>(padding().vertical()) +
                        (cellSize_.y + spacing_.y) * static_cast<float>(minRows) - spacing_.y;
    // The column count is settled by now, so the minimum and preferred heights are the same.
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // This pass only gives the cells their size; the vertical one, once the group's height is known, places
    // them on both axes.
    for (RectTransform* child : rectChildren()) {
        // With both anchors at the parent's top left corner, sizeDelta is the child's real size.
        // The comparisons avoid needless writes.
        if (child->anchorMin() != Vector2::up()) {
            child->SetAnchorMin(Vector2::up());
        }
        if (child->anchorMax() != Vector2::up()) {
            child->SetAnchorMax(Vector2::up());
        }
        if (child->sizeDelta() != cellSize_) {
            child->SetSizeDelta(cellSize_);
        }
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    const auto count = static_cast<int32_t>(rectChildren().size());
    // Without children the clamps below would have an upper bound of 0 under their lower bound of
    // 1.
    if (count == 0) {
        return;
    }
    int32_t cellsX = 1;
    int32_t cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        cellsY = count > cellsX ? CeilDiv(count, cellsX) : 1;
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        cellsX = count > cellsY ? CeilDiv(count, cellsY) : 1;
    } else {
        cellsX = FittingCells(0, RectSize(0));
        cellsY = FittingCells(1, RectSize(1));
    }

    // The corner's value holds two choices: the remainder is 1 for the right side and the half is
    // 1 for the lower side, so LowerRight, 3, gives 1 and 1.
    const int32_t cornerX = static_cast<int32_t>(startCorner_) % 2;
    const int32_t cornerY = static_cast<int32_t>(startCorner_) / 2;
    int32_t perMainAxis = 0;
    int32_t actualX = 0;
    int32_t actualY = 0;
    if (startAxis_ == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Only cells in use count towards the block to be aligned: with room for 5 columns but 3
        // children, actualX is 3 and the block is aligned as 3 columns wide.
        actualX = Mathf::Clamp(cellsX, 1, count);
        actualY = Mathf::Clamp(cellsY, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = cellsY;
        actualY = Mathf::Clamp(cellsY, 1, count);
        actualX = Mathf::Clamp(cellsX, 1, CeilDiv(count, perMainAxis));
    }

    const Vector2 required(
        static_cast<float>(actualX) * cellSize_.x + static_cast<float>(actualX - 1) * spacing_.x,
        static_cast<float>(actualY) * cellSize_.y + static_cast<float>(actualY - 1) * spacing_.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int32_t i = 0; i < count; ++i) {
        // The remainder runs along the start axis and the quotient counts full lines: with 3 per
        // row, child 4 lands at x 1, y 1.
        int32_t x = startAxis_ == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int32_t y = startAxis_ == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        if (cornerX == 1) {
            // Mirrors within the used columns, so with 3 of them a child at x 0 moves to x 2.
            x = actualX - 1 - x;
        }
        if (cornerY == 1) {
            y = actualY - 1 - y;
        }
        RectTransform& child = *rectChildren()[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * static_cast<float>(x),
                          cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * static_cast<float>(y),
                          cellSize_.y);
    }
}

}  // namespace Engine
