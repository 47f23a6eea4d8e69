#pragma once

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

// Places the children in a grid of equal cells, filled from a start corner along a start axis. Without a
// constraint as many cells fit on a row (or column) as the group's width (or height) allows; a constraint
// fixes the number of columns or rows instead. The group's own preferred size is that of its cells.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Constraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    GridLayoutGroup() = default;

    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner value) { startCorner_ = value; }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis value) { startAxis_ = value; }
    Vector2 cellSize() const { return cellSize_; }
    void SetCellSize(Vector2 value) { cellSize_ = value; }
    Vector2 spacing() const { return spacing_; }
    void SetSpacing(Vector2 value) { spacing_ = value; }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint value) { constraint_ = value; }
    // At least 1.
    int32_t constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int32_t value);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    friend void RegisterUiTypes();

    // Cells along the axis for a rectangle of the given inner size when nothing constrains them.
    int32_t FittingCells(int axis, float size) const;

    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Vector2 cellSize_{100.0f, 100.0f};
    Vector2 spacing_;
    Constraint constraint_ = Constraint::Flexible;
    int32_t constraintCount_ = 2;
};

}  // namespace Engine
