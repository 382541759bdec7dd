#include "game/dress/TypeItem.h"

#include <string>

#include "engine/ui/Image.h"
#include "game/dress/DressItem.h"
#include "game/dress/DressManager.h"
#include "game/dress/DressPanel.h"
#include "game/dress/DressUi.h"
#include "game/resources/EaseUse.h"

using dressui::At;
using dressui::SetActive;

BigTypeItem::BigTypeItem(eng::GameObject* root, int index) : index(index) {
    Init(root);
    // The tab's own button selects its category.
    dressui::OnClick(root, "", [index] {
        if (DressPanel* panel = DressPanel::Live()) panel->OnBigTypeClick(index);
    });
}

void BigTypeItem::SetSelected(bool on) {
    dressui::SetActive(_obj.get(), "check", on);
    dressui::SetActive(_obj.get(), "bg", !on);
}

TypeItem::TypeItem(eng::GameObject* root, int index) : index(index) {
    Init(root);
    dressui::OnClick(root, "bg", [index] {
        DressPanel* panel = DressPanel::Live();
        if (panel && index < static_cast<int>(panel->typeItems.size()))
            panel->typeItems[static_cast<size_t>(index)]->OnClick();
    });
}

void TypeItem::SetTab(int slot, bool selected, bool showNew) {
    slotId = slot;
    Show();
    eng::GameObject* root = _obj.get();
    dressui::SetActive(root, "check", selected);
    dressui::SetActive(root, "bg", !selected);
    SetRed(showNew);
    DressPanel* panel = DressPanel::Live();
    const std::string face = std::string(DressItem::kDressFolder) + "type/" +
                             std::to_string((panel ? panel->selectBigType : 0) + 1) + "_" +
                             std::to_string(index + 1);
    if (auto* bg = dressui::At<eng::Image>(root, "bg")) bg->SetSprite(EaseUse::LoadSprite(face));
    if (auto* check = dressui::At<eng::Image>(root, "check"))
        check->SetSprite(EaseUse::LoadSprite(face + "_sel"));
}

void TypeItem::SetRed(bool on) {
    dressui::SetActive(_obj.get(), "red", on);
}

void TypeItem::OnClick() {
    DressManager& dm = *DressManager::Instance();
    DressPanel* panel = DressPanel::Live();
    if (dm.IsUnlockNewDress(slotId)) {
        dm.RemoveUnlockNewDress(slotId);
        if (panel) panel->RefreshRedDots();
    }
    if (panel) panel->OnTypeClick(slotId);
}
