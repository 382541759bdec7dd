/*
 * Reports the size a grid of equal cells needs, then sizes and places the children in it. The
 * horizontal pass only sets sizes and anchors; the vertical pass places the children on both axes,
 * since a flexible grid needs the final width and height to know how many cells fit. The vertical
 * size of a flexible grid depends on its width in the same way, so the horizontal layout has to be
 * done before it is calculated.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

int CeilDiv(int a, int b) {
    // Rounds up: 7 children in rows of 3 need 3 rows, 6 need 2. A divisor of zero or less gives a
    // back.
    return b <= 0 ? a : a / b + (a % b != 0 ? 1 : 0);
}

// How many cells of `cell` with `spacing` fit into `length`.
int CellsThatFit(float length, float cell, float spacing) {
    // Cells that take no room have no limit, and this also avoids a division by zero. The caller
    // clamps the result to the number of children.
    if (cell + spacing <= 0) return INT_MAX;
    // One spacing is added to the length because n cells have only n - 1 gaps: cells of 100 with
    // spacing 10 in 320 give 330 / 110 = 3. The 0.001 keeps a rounding error from losing an exact
    // fit. At least one cell is reported, however short the length.
    return std::max(1,
                    static_cast<int>(std::floor((length + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(rectChildren().size());
    int minColumns = 0, preferredColumns = 0;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            minColumns = preferredColumns = constraintCount_;
            break;
        case Constraint::FixedRowCount:
            minColumns = preferredColumns = CeilDiv(count, constraintCount_);
            break;
        case Constraint::Flexible:
            minColumns = 1;
            // Aims at a roughly square grid: 10 children prefer 4 columns.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
            break;
    }
    float pad = padding().horizontal();
    // The last cell has no gap after it, so one spacing comes off: 3 columns of 100 with spacing
    // 10 take 320 plus padding.
    SetLayoutInputForAxis(pad + (cellSize_.x + spacing_.x) * minColumns - spacing_.x,
                          pad + (cellSize_.x + spacing_.x) * preferredColumns - spacing_.x, -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(rectChildren().size());
    int minRows = 0;
    switch (constraint_) {
        case Constraint::FixedColumnCount:
            minRows = CeilDiv(count, constraintCount_);
            break;
        case Constraint::FixedRowCount:
            minRows = constraintCount_;
            break;
        case Constraint::Flexible: {
            float width = rectTransform()->rect().width;
            int perRow = CellsThatFit(width - padding().horizontal(), cellSize_.x, spacing_.x);
            minRows = CeilDiv(count, perRow);
            break;
        }
    }
    float space = padding().vertical() + (cellSize_.y + spacing_.y) * minRows - spacing_.y;
    SetLayoutInputForAxis(space, space, -1, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    SetCellsAlongAxis(0);
}

void GridLayoutGroup::SetLayoutVertical() {
    SetCellsAlongAxis(1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    int count = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first (the horizontal pass); places in the vertical pass.
        for (RectTransform* child : children) {
            Vec2 aMin{0, 1}, aMax{0, 1};
            // Children already in place are skipped, so an unchanged layout does not set their
            // placement again.
            if (child->anchorMin() != aMin || child->anchorMax() != aMax ||
                child->sizeDelta() != cellSize_)
                child->SetPlacement(aMin, aMax, child->pivot(), cellSize_,
                                    child->anchoredPosition());
        }
        return;
    }
    Rect r = rectTransform()->rect();
    int cellsX = 1, cellsY = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        cellsX = constraintCount_;
        if (count > cellsX) cellsY = CeilDiv(count, cellsX);
    } else if (constraint_ == Constraint::FixedRowCount) {
        cellsY = constraintCount_;
        if (count > cellsY) cellsX = CeilDiv(count, cellsY);
    } else {
        cellsX = CellsThatFit(r.width - padding().horizontal(), cellSize_.x, spacing_.x);
        cellsY = CellsThatFit(r.height - padding().vertical(), cellSize_.y, spacing_.y);
    }
    // The corner's value holds two flags, right in the low bit and lower in the next: LowerLeft is
    // 2, which gives cornerX 0 and cornerY 1.
    int cornerX = static_cast<int>(startCorner_) % 2;
    int cornerY = static_cast<int>(startCorner_) / 2;
    int perMainAxis, actualX, actualY;
    // At least 1, because std::clamp needs an upper bound no smaller than its lower one, even with
    // no children.
    int n = std::max(count, 1);
    if (startAxis_ == Axis::Horizontal) {
        perMainAxis = cellsX;
        // The block is measured by the cells in use, not by those that would fit: 5 children with
        // room for 3 x 4 cells make a block of 3 x 2, and that block is what gets aligned.
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, std::max(1, CeilDiv(count, perMainAxis)));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, std::max(1, CeilDiv(count, perMainAxis)));
    }
    Vec2 required{actualX * cellSize_.x + (actualX - 1) * spacing_.x,
                  actualY * cellSize_.y + (actualY - 1) * spacing_.y};
    Vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x, y;
        // With 3 cells along the start axis, child 4 is at x 1, y 1 when filling by rows; filling
        // by columns swaps the two formulas.
        if (startAxis_ == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Starting from the right or the bottom mirrors the index within the block: of 3 columns,
        // column 0 becomes 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform* child = children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize_.x + spacing_.x) * x, cellSize_.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize_.y + spacing_.y) * y, cellSize_.y);
    }
}

}  // namespace eng
