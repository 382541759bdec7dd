/*
 * Collects the ids a slot should show, in table order, and has the shared view pool fit the grid's
 * cells to them. The content has to be set before Refresh for the scroll to return to its top. The
 * update methods then walk the same cells in place without choosing ids again.
 */
#include "game/dress/WardrobeGrid.h"

#include "engine/tween/UiTweens.h"
#include "game/dress/DressManager.h"
#include "game/tables/GlobalExcelData.h"

void WardrobeGrid::SetContent(eng::RectTransform* content) {
    content_ = content;
    if (content) DressViewPool::Instance()->SetContent(content);
}

void WardrobeGrid::Refresh(int slot) {
    std::vector<int> wanted;
    // Skin ids and dress ids come from different tables, so this one flag picks both the source of
    // the ids and the matching cell initialiser below.
    const bool skins = slot == 1;
    if (skins) {
        if (const auto* table = GlobalExcelData::skinData.get())
            for (const auto& row : table->items) wanted.push_back(row.id);
    } else {
        for (const DressUpExcelItem* row : DressManager::Instance()->GetDressExcelList(slot))
            wanted.push_back(row->id);
    }
    DressViewPool::Instance()->Fill(dressItems, wanted.size(), [&](DressItem& cell, size_t i) {
        if (skins)
            cell.InitSkinItem(cell.transform(), wanted[i]);
        else
            cell.InitItem(cell.transform(), wanted[i]);
    });
    if (eng::RectTransform* content = content_.get()) eng::Tweens::AnchorPosY(content, 0, 0.01f);
}

void WardrobeGrid::UpdateWorn() {
    // A handle whose cell has been destroyed yields null and is passed over.
    for (auto& cell : dressItems)
        if (DressItem* item = cell.get()) item->OnSelete();
}

void WardrobeGrid::UpdateUnlock() {
    for (auto& cell : dressItems)
        if (DressItem* item = cell.get()) item->InitUnlock();
}

void WardrobeGrid::Clear() {
    if (dressItems.empty()) return;
    DressViewPool& pool = *DressViewPool::Instance();
    for (auto& cell : dressItems)
        if (DressItem* item = cell.get()) pool.Remove(item);
    dressItems.clear();
}
