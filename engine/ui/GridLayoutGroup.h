#pragma once
// Lays the children out in cells of one size, row by row (start axis horizontal) or column
// by column (vertical), from a start corner. The constraint fixes the number of columns or
// rows; flexible fits as many cells into the width (or height) as there is room for. The
// cells as a block sit in the rectangle by the child alignment. Children take the cell
// size.
#include "engine/ui/LayoutGroup.h"

namespace eng {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner : uint8_t { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Axis : uint8_t { Horizontal = 0, Vertical = 1 };
    enum class Constraint : uint8_t { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) { SetProperty(startCorner_, c); }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis a) { SetProperty(startAxis_, a); }
    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 v) { SetProperty(cellSize_, v); }
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 v) { SetProperty(spacing_, v); }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint c) { SetProperty(constraint_, c); }
    // At least 1.
    int constraintCount() const { return constraintCount_; }
    void SetConstraintCount(int n) { SetProperty(constraintCount_, n < 1 ? 1 : n); }

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
    const char* ClassName() const override { return "GridLayoutGroup"; }

protected:
    // Sizes the children to the cells (axis 0) or places them in their cells (axis 1).
    void SetCellsAlongAxis(int axis);

private:
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Vec2 cellSize_{100, 100};
    Vec2 spacing_{};
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace eng
