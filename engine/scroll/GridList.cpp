/*
 * Supplies the grid geometry that LoopList asks for through its virtual methods: how many items
 * share a line, and where each one sits across it. Cell sizes come from the settings and not from
 * measuring views. The setters clamp their input and mark positions dirty only on a real change,
 * so AdoptContentLayout can pass on the same values repeatedly at no cost.
 */
#include "engine/scroll/GridList.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace eng {

void GridList::SetCellSize(Vec2 v) {
    // At least one unit per side keeps the step in ItemsPerLine above zero, so its division is
    // valid.
    v = {std::max(1.0f, v.x), std::max(1.0f, v.y)};
    if (v == cellSize_) return;
    cellSize_ = v;
    MarkPositionsDirty();
}

void GridList::SetCellSpacing(Vec2 v) {
    v = {std::max(0.0f, v.x), std::max(0.0f, v.y)};
    if (v == cellSpacing_) return;
    cellSpacing_ = v;
    MarkPositionsDirty();
}

void GridList::SetFixedCount(int n) {
    n = std::max(0, n);
    if (n == fixedCount_) return;
    fixedCount_ = n;
    MarkPositionsDirty();
}

int GridList::ItemsPerLine() const {
    if (fixedCount_ > 0) return fixedCount_;
    int c = crossAxis();
    float inner = contentCrossSize() - crossPadStart() - crossPadEnd();
    float step = AxisOf(cellSize_, c) + AxisOf(cellSpacing_, c);
    // n cells have only n - 1 gaps, so one gap is added to the room before dividing. With 320
    // units, cells of 100 and gaps of 10, 330 / 110 gives 3, where 320 / 110 would give 2. The
    // 0.001 absorbs rounding errors in an exact fit.
    return std::max(
        1, static_cast<int>(std::floor((inner + AxisOf(cellSpacing_, c) + 0.001f) / step)));
}

float GridList::PrepareAndMeasure(RectTransform* item, int index) {
    // Anchors the item to the corner where the list starts: top left normally, top right for a
    // reversed horizontal list, bottom left for a reversed vertical one.
    Vec2 corner{direction() == ScrollDirection::Horizontal && reverseDirection() ? 1.0f : 0.0f,
                direction() == ScrollDirection::Vertical && reverseDirection() ? 0.0f : 1.0f};
    if (item->anchorMin() != corner || item->anchorMax() != corner ||
        item->sizeDelta() != cellSize_)
        item->SetPlacement(corner, corner, item->pivot(), cellSize_, item->anchoredPosition());
    // The view's own children are laid out now for the cell size; the length returned does not
    // depend on the outcome.
    LayoutRebuilder::ForceRebuildLayoutImmediate(item);
    return AxisOf(cellSize_, axis());
}

void GridList::CrossPlace(RectTransform* item, int index, float& offset, float& size) const {
    int c = crossAxis();
    int perLine = std::max(1, ItemsPerLine());
    float cell = AxisOf(cellSize_, c), gap = AxisOf(cellSpacing_, c);
    float inner = std::max(0.0f, contentCrossSize() - crossPadStart() - crossPadEnd());
    float block = perLine * cell + (perLine - 1) * gap;
    float align = direction() == ScrollDirection::Vertical ? HorizontalFraction(childAlignment())
                                                           : VerticalFraction(childAlignment());
    // Spare room is shared out by the alignment, and a block wider than the room starts at the
    // padding. With 400 units, three cells of 100, gaps of 10 and an align of 0.5, item 4 is
    // second in its line and gets 40 + 110 after the padding.
    offset =
        crossPadStart() + std::max(0.0f, inner - block) * align + (index % perLine) * (cell + gap);
    size = cell;
}

void GridList::AdoptContentLayout() {
    RectTransform* content = this->content();
    if (!content) return;
    for (auto& comp : content->gameObject()->components()) {
        if (auto* g = dynamic_cast<GridLayoutGroup*>(comp.get())) {
            // A group that is merely disabled is still read, so a later call picks up its changed
            // values.
            if (g->IsDestroying()) continue;
            SetPadding(g->padding());
            SetChildAlignment(g->childAlignment());
            SetCellSize(g->cellSize());
            SetCellSpacing(g->spacing());
            using C = GridLayoutGroup::Constraint;
            bool vertical = direction() == ScrollDirection::Vertical;
            if ((vertical && g->constraint() == C::FixedColumnCount) ||
                (!vertical && g->constraint() == C::FixedRowCount))
                SetFixedCount(g->constraintCount());
            else if (g->constraint() == C::Flexible)
                SetFixedCount(0);
            // Left on, the group would place the list's views itself and work against the list.
            if (g->enabled()) g->SetEnabled(false);
        } else if (auto* f = dynamic_cast<ContentSizeFitter*>(comp.get())) {
            if (f->enabled()) f->SetEnabled(false);
        }
    }
}

}  // namespace eng
