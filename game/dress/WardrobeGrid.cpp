#include "game/dress/WardrobeGrid.h"

#include <algorithm>

#include "engine/tween/UiTweens.h"
#include "game/dress/DressManager.h"
#include "game/tables/GlobalExcelData.h"

void WardrobeGrid::SetContent(eng::RectTransform* content) {
    content_ = content;
    if (content) DressViewPool::Instance()->SetContent(content);
}

void WardrobeGrid::Refresh(int slot) {
    std::vector<int> wanted;
    const bool skins = slot == 1;
    if (skins) {
        if (const auto* table = GlobalExcelData::skinData.get())
            for (const auto& row : table->items) wanted.push_back(row.id);
    } else {
        for (const DressUpExcelItem* row : DressManager::Instance()->GetDressExcelList(slot))
            wanted.push_back(row->id);
    }
    dressItems.erase(std::remove_if(dressItems.begin(), dressItems.end(),
                                    [](const eng::Handle<DressItem>& h) { return !h.IsAlive(); }),
                     dressItems.end());
    DressViewPool& pool = *DressViewPool::Instance();
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (i < dressItems.size()) {
            DressItem* cell = dressItems[i].get();
            cell->Clean();
            if (skins)
                cell->InitSkinItem(cell->transform(), wanted[i]);
            else
                cell->InitItem(cell->transform(), wanted[i]);
        } else if (DressItem* cell = pool.Get(wanted[i], skins)) {
            dressItems.emplace_back(cell);
        }
    }
    while (dressItems.size() > wanted.size()) {
        if (DressItem* cell = dressItems.back().get()) pool.Remove(cell);
        dressItems.pop_back();
    }
    if (eng::RectTransform* content = content_.get()) eng::Tweens::AnchorPosY(content, 0, 0.01f);
}

void WardrobeGrid::UpdateWorn() {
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
