#pragma once
// The wardrobe's grid of the dress-up screen: one pooled cell per piece of the selected
// slot, or per skin colour on slot 1. Cells are reused in place when the slot changes;
// only as many are set up as the new slot needs, the rest go back to the pool.
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"
#include "game/dress/DressItem.h"

class WardrobeGrid {
public:
    std::vector<eng::Handle<DressItem>> dressItems;  // in grid order

    WardrobeGrid() = default;
    WardrobeGrid(const WardrobeGrid&) = delete;
    WardrobeGrid& operator=(const WardrobeGrid&) = delete;

    // The content of the grid's scroll view, where cells go.
    void SetContent(eng::RectTransform* content);
    // The cells of the slot, then the grid back at its top.
    void Refresh(int slot);
    // Every cell's worn, liked and conflict marks.
    void UpdateWorn();
    // Every cell's unlock marks (and then its worn marks).
    void UpdateUnlock();
    // Every cell back to the pool, which outlives the screen.
    void Clear();

private:
    eng::Handle<eng::RectTransform> content_;
};
