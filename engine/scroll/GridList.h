#pragma once
// A recycling list of cells of one size in a grid: lines of several items along the scroll
// axis (rows of a vertical list, columns of a horizontal one). The number of items per line
// is fixed, or as many as fit across the content. Everything else works as in LoopList;
// only the lines in sight hold views, and views take the cell size.
//
// Cell size, spacing, padding, alignment and a fixed column (vertical) or row (horizontal)
// count may come from a grid layout group on the content, which the list then switches off;
// changes made to that group later still reach the list.
#include "engine/scroll/LoopList.h"

namespace eng {

class GridList : public LoopList {
public:
    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 v);
    // Along x and y.
    Vec2 cellSpacing() const { return cellSpacing_; }
    void SetCellSpacing(Vec2 v);
    // Items per line; 0 fits as many as there is room for (at least one).
    int fixedCount() const { return fixedCount_; }
    void SetFixedCount(int n);

    // The number of items per line for the content's present size.
    int itemsPerLine() const { return ItemsPerLine(); }

    const char* ClassName() const override { return "GridList"; }

protected:
    int ItemsPerLine() const override;
    bool MeasuresItems() const override { return false; }
    float AlongSpacing() const override { return AxisOf(cellSpacing_, axis()); }
    float KnownLineLength(int line) const override { return AxisOf(cellSize_, axis()); }
    float EstimatedLineLength() const override { return AxisOf(cellSize_, axis()); }
    float PrepareAndMeasure(RectTransform* item, int index) override;
    void CrossPlace(RectTransform* item, int index, float& offset, float& size) const override;
    void AdoptContentLayout() override;

private:
    Vec2 cellSize_{100, 100};
    Vec2 cellSpacing_{};
    int fixedCount_ = 0;
};

}  // namespace eng
