/*
 * Passes taps on the wardrobe's category and slot tabs to the live dress-up panel, and switches
 * each tab between its plain, selected and marked looks. The panel is looked up afresh on every
 * tap, so a tab holds no pointer to it and a tap without a panel selects nothing.
 */
#include "game/dress/TypeItem.h"

#include <string>

#include "engine/ui/Image.h"
#include "game/dress/DressItem.h"
#include "game/dress/DressManager.h"
#include "game/dress/DressPanel.h"
#include "game/resources/EaseUse.h"

BigTypeItem::BigTypeItem(eng::GameObject* root, int index) : index(index) {
    Init(root);
    // The tab's own button selects its category.
    UiKit::OnClick("", &BigTypeItem::OnClick);
}

void BigTypeItem::OnClick() {
    if (DressPanel* panel = DressPanel::Live()) panel->OnBigTypeClick(index);
}

void BigTypeItem::SetSelected(bool on) {
    SetChildActive("check", on);
    SetChildActive("bg", !on);
}

TypeItem::TypeItem(eng::GameObject* root, int index) : index(index) {
    Init(root);
    UiKit::OnClick("bg", &TypeItem::OnClick);
}

void TypeItem::SetTab(int slot, bool selected, bool showNew) {
    slotId = slot;
    Show();
    SetChildActive("check", selected);
    SetChildActive("bg", !selected);
    SetRed(showNew);
    DressPanel* panel = DressPanel::Live();
    // With selectBigType 1 and index 2 the face is "type/2_3" and its selected twin
    // "type/2_3_sel": both numbers count from zero here and from one in the sprite names.
    const std::string face = std::string(DressItem::kDressFolder) + "type/" +
                             std::to_string((panel ? panel->selectBigType : 0) + 1) + "_" +
                             std::to_string(index + 1);
    if (auto* bg = At<eng::Image>("bg")) bg->SetSprite(EaseUse::LoadSprite(face));
    if (auto* check = At<eng::Image>("check")) check->SetSprite(EaseUse::LoadSprite(face + "_sel"));
}

void TypeItem::SetRed(bool on) {
    SetChildActive("red", on);
}

void TypeItem::OnClick() {
    DressManager& dm = *DressManager::Instance();
    DressPanel* panel = DressPanel::Live();
    // The new mark is dropped before the red dots are redrawn, since the redraw should already
    // find it gone.
    if (dm.IsUnlockNewDress(slotId)) {
        dm.RemoveUnlockNewDress(slotId);
        if (panel) panel->RefreshRedDots();
    }
    if (panel) panel->OnTypeClick(slotId);
}
