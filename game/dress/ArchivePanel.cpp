/*
 * Moves looks between three numbered slots and the outfit on screen. A tap on an ArchiveItem calls
 * ArchivePanel::SetSelectIndex, and the index kept there decides what LoadFromSlot and SaveToSlot
 * act on. The looks themselves sit in PersistentDataManager under that same index, while an item
 * holds just a preview doll. Saving therefore has to reach the manager before the item redraws,
 * because an item without a doll reads its look back from there.
 */
#include "game/dress/ArchivePanel.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/DressRoleData.h"
#include "game/data/PersistentDataManager.h"
#include "game/doll/DollManager.h"
#include "game/dress/DressManager.h"
#include "game/dress/DressPanel.h"
#include "game/services/GameServicesManager.h"
#include "game/ui/UiManager.h"

namespace {

void SetY(const eng::Handle<eng::GameObject>& go, float y) {
    if (eng::GameObject* g = go.get())
        if (auto* rect = g->GetComponent<eng::RectTransform>())
            rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
}

void SetOn(const eng::Handle<eng::GameObject>& go, bool on) {
    if (eng::GameObject* g = go.get()) g->SetActive(on);
}

}  // namespace

// ------------------------------------------------------------------ a slot

ArchiveItem::ArchiveItem(eng::Transform* root, int index) : index(index) {
    Init(root->gameObject());
    transform = root;
    panel = Child("panel");
    ban = Child("ban");
    normal = Child("normal");
    check = Child("check");
    button = root->gameObject();
    UiKit::OnClick("", &ArchiveItem::OnClick);  // the kit's, not this class's OnClick
    ShowSlotPreview();
}

// Runs from the constructor and again from SaveData while the slot has no doll yet. It takes the
// look from PersistentDataManager by index, not from its caller.
void ArchiveItem::ShowSlotPreview() {
    std::shared_ptr<DressRoleData> look =
        PersistentDataManager::Instance()->GetDressRoleData(index);
    if (!look) {
        SetOn(normal, true);
        return;
    }
    if (eng::GameObject* holder = panel.get()) {
        dressRole = DollManager::Instance()->CreateDollDress(holder->transform(), true);
        if (dressRole) dressRole->WearOnForDress(look->dressData());
    }
    SetOn(normal, false);
}

// Called for every existing item on each selection, so the previously chosen one drops back. With
// selected 1, the item of index 1 gets `normal` at y 20 and `panel` at -283, and the others get
// -30 and -353.
void ArchiveItem::UpdateUI(int selected) {
    const bool on = selected == index;
    SetOn(ban, on);
    SetOn(check, on);
    SetY(normal, on ? 20 : -30);
    SetY(panel, on ? -283 : -353);
}

// The active state of `normal` serves as the empty flag, so ShowSlotPreview must keep it in step
// with the look. LoadFromSlot relies on this to ignore an empty slot.
bool ArchiveItem::IsLoad() const {
    eng::GameObject* face = normal.get();
    return face && face->activeSelf();
}

void ArchiveItem::SaveData(const DressRoleData* look) {
    if (!look) return;
    // First save into an empty slot: the preview is built from the stored look, which SaveToSlot
    // has already handed to the manager.
    if (!dressRole) {
        ShowSlotPreview();
        return;
    }
    // WearOnForDress dresses over what the doll already shows, so the old look is cleared first
    // and the base piece put back under the new one.
    dressRole->ClearAllSlot();
    dressRole->WearOn(DressPanel::kBasePiece, true);
    dressRole->WearOnForDress(look->dressData());
}

void ArchiveItem::OnClick() {
    if (ArchivePanel* screen = ArchivePanel::Live()) screen->SetSelectIndex(index);
}

// ------------------------------------------------------------------ the screen

void ArchivePanel::Init(eng::GameObject* root) {
    UiBase::Init(root);
    OnClick("bg/loadBtn", &ArchivePanel::LoadFromSlot);
    OnClick("bg/saveBtn", &ArchivePanel::SaveToSlot);
    OnClick("bg/backBtn", &ArchivePanel::OnBackBtnClick);
    // Children roleItem1 to roleItem3 become indices 0 to 2. A child that isn't found leaves a
    // null entry, which is why later uses of `items` test the pointer.
    for (int i = 0; i < 3; ++i)
        if (eng::GameObject* slot = Child("bg/roleItem" + std::to_string(i + 1)))
            items[static_cast<size_t>(i)] = std::make_unique<ArchiveItem>(slot->transform(), i);
}

void ArchivePanel::SetShow(int type) {
    Show();
    showType = type;
    // For a nonzero type the load button goes away and the save button moves to x 0.
    if (type != 0) {
        SetChildActive("bg/loadBtn", false);
        if (auto* save = At<eng::RectTransform>("bg/saveBtn")) save->SetLocalPosition({0, -493, 0});
    }
}

void ArchivePanel::SetSelectIndex(int slot) {
    selectIndex = slot;
    for (auto& item : items)
        if (item) item->UpdateUI(slot);
    // Both buttons become usable once a slot is chosen; clearing the material returns image and
    // label to their default look.
    for (const char* path : {"bg/saveBtn", "bg/loadBtn"}) {
        if (auto* image = At<eng::Image>(path)) image->SetMaterial(nullptr);
        if (auto* text = At<eng::Text>(std::string(path) + "/Text")) text->SetMaterial(nullptr);
        if (auto* button = At<eng::Button>(path)) button->SetInteractable(true);
    }
}

void ArchivePanel::LoadFromSlot() {
    // selectIndex starts at -1, so nothing happens until a slot has been tapped.
    if (selectIndex < 0 || selectIndex > 2) return;
    ArchiveItem* item = items[static_cast<size_t>(selectIndex)].get();
    if (!item || item->IsLoad()) return;
    std::shared_ptr<DressRoleData> look =
        PersistentDataManager::Instance()->GetDressRoleData(selectIndex);
    Hide();
    if (!look) return;
    DressPanel* dress = DressPanel::Ins();
    DressManager& dm = *DressManager::Instance();
    if (dress->dressRole) {
        dress->dressRole->ClearAllSlot();
        dress->dressRole->WearOn(DressPanel::kBasePiece, true);
    }
    dm.dressRoleData.DeepCopy(*look);
    dm.SetLastPermitted();  // the whole outfit replaced: a preview before it is over
    // Dressing comes after the copy because the doll is dressed from the manager's outfit, not
    // from the slot's look.
    if (dress->dressRole) dress->dressRole->WearOnForDress(dm.dressRoleData.dressData());
    dress->UpdateSaveBtn();
}

void ArchivePanel::SaveToSlot() {
    if (selectIndex < 0 || selectIndex > 2) return;
    auto copy = std::make_shared<DressRoleData>();
    if (showType == 0) {
        // Only what the player may wear reaches a saved look.
        DressPanel* dress = DressPanel::Live();
        copy->DeepCopy(dress ? dress->StoreCopy()
                             : DressManager::Instance()->GetPermittedCopy(
                                   DressManager::Instance()->dressRoleData));
    } else {
        const DressRoleData* outfit = DressDuelLinks::dressRoleData();
        // With no duel outfit to read, the slot keeps what it had and no achievement is unlocked.
        if (!outfit) return;
        copy->DeepCopy(DressManager::Instance()->GetPermittedCopy(*outfit));
    }
    // Must precede SaveData below, which may read this slot back from the manager.
    PersistentDataManager::Instance()->AddDressRoleData(selectIndex, copy);
    if (ArchiveItem* item = items[static_cast<size_t>(selectIndex)].get())
        item->SaveData(copy.get());
    PersistentDataManager::Instance()->Save();
    for (const std::string& id : GameServicesManager::AchievementIds(kSavedLook))
        GameServicesManager::UnlockAchievement(id);
}

void ArchivePanel::OnBackBtnClick() {
    Hide();
}
