/*
 * Fills a pooled wardrobe cell for a piece or a skin colour and turns its taps into events and
 * unlock requests. InitItem or InitSkinItem sets the table rows, then InitUnlock chooses the
 * unlock buttons and OnSelete the worn, liked and clash marks. What is owned, rented or worn is
 * asked of DressManager each time, so a cell can be refreshed in place. Taps end in ToggleSelect,
 * which broadcasts ClickDollForDress instead of touching the doll itself.
 */
#include "game/dress/DressItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/data/PersistentDataManager.h"
#include "game/dress/DressManager.h"
#include "game/dress/DressPanel.h"
#include "game/events/EventCenter.h"
#include "game/events/EventTypes.h"
#include "game/resources/EaseUse.h"
#include "game/services/AnalyticsController.h"
#include "game/tables/GlobalExcelData.h"

namespace {

DressManager& Dm() {
    return *DressManager::Instance();
}

std::string Label() {
    DressPanel* panel = DressPanel::Live();
    return panel ? panel->ModeLabel() : "dressup";
}

std::string AdLabel() {
    DressPanel* panel = DressPanel::Live();
    return panel ? panel->AdLabel() : "dressup";
}

void SetOn(const eng::Handle<eng::GameObject>& go, bool on) {
    if (eng::GameObject* g = go.get()) g->SetActive(on);
}

template <class T>
void SetOn(const eng::Handle<T>& component, bool on) {
    if (T* c = component.get()) c->gameObject()->SetActive(on);
}

}  // namespace

// ------------------------------------------------------------------ set-up

void DressItem::Bind(eng::Transform* root) {
    // A reused cell keeps the handles found the first time; the lookups aren't repeated.
    if (bound_ || !root) return;
    bound_ = true;
    transform_ = root;
    clickBtn = At<eng::Button>("clickBtn");
    videoBtn = At<eng::Button>("videoBtn");
    coinBtn = At<eng::Button>("coinBtn");
    trophyBtn = At<eng::Button>("trophyBtn");
    icon = At<eng::Image>("Image");
    frame = At<eng::Image>("bg");
    check = Child("check");
    check1 = Child("check1");
    rentBan = Child("rentBan");
    rentText = At<eng::Text>("rentBan/Text");
    like = Child("like");
    newMark = Child("new");
    huchi = Child("huchi");
}

// Needs the button handles that Bind fills, so a cell has to go through InitItem or InitSkinItem
// first.
void DressItem::InitDefaultSpr() {
    UiKit::OnClick(clickBtn.get(), &DressItem::OnClick);
    UiKit::OnClick(videoBtn.get(), &DressItem::OnVideoBtnClick);
    UiKit::OnClick(coinBtn.get(), &DressItem::OnBuyBtnClick);
    UiKit::OnClick(trophyBtn.get(), &DressItem::OnRentBtnClick);
}

// The skin row wins when both rows are set, and 0 means the cell has neither.
int DressItem::Id() const {
    if (skinRow) return skinRow->id;
    return dressupRow ? dressupRow->id : 0;
}

void DressItem::InitItem(eng::Transform* root, int id) {
    Bind(root);
    gameObject()->SetName(std::to_string(id));  // scripts and tests find a cell by its piece
    // The cell may have shown a skin before; a leftover row would make Id() return that skin's id
    // and OnSelete look in slot 1.
    skinRow = nullptr;
    SetOn(newMark, Dm().IsUnlockNewDress(id));
    const auto* dressup = GlobalExcelData::dressupData.get();
    dressupRow = dressup ? dressup->GetDressUpExcelItem(id) : nullptr;
    UpdateFrame();
    InitUnlock();
}

void DressItem::InitSkinItem(eng::Transform* root, int skinId) {
    Bind(root);
    gameObject()->SetName(std::to_string(skinId));
    SetOn(newMark, false);
    const auto* skins = GlobalExcelData::skinData.get();
    skinRow = skins ? skins->GetSkinExcelItem(skinId) : nullptr;
    const auto* dressup = GlobalExcelData::dressupData.get();
    // A skin may also have a dressup row. If it does, it goes through the same unlock checks as a
    // piece.
    dressupRow = dressup ? dressup->GetDressUpExcelItem(skinId) : nullptr;
    gameObject()->SetActive(true);
    if (eng::Image* image = icon.get())
        image->SetSprite(
            EaseUse::LoadSprite(std::string(kDressFolder) + "1_skin/" + std::to_string(skinId)));
    if (eng::Image* image = frame.get())
        image->SetSprite(EaseUse::LoadSprite(std::string(kDressFolder) + "type/dressup_frm_nml"));
    SetOn(videoBtn, false);
    InitUnlock();
}

void DressItem::UpdateFrame() {
    if (!dressupRow) {
        gameObject()->SetActive(false);
        return;
    }
    gameObject()->SetActive(dressupRow->isActive);
    const auto* slots = GlobalExcelData::slotData.get();
    const auto* slot = slots ? slots->GetSlotExcelItem(dressupRow->SlotID) : nullptr;
    if (eng::Image* image = icon.get(); image && slot)
        image->SetSprite(EaseUse::LoadSprite(std::string(kDressFolder) + slot->SlotName + "/" +
                                             std::to_string(dressupRow->id)));
    const int kind = DressManager::GetShowUnlockType(*dressupRow);
    std::string name = "type/dressup_frm_nml";
    // Kinds 1 to 3 have a frame of their own: kind 2 gives "type/dressup_frm_nml_2". Any other
    // kind keeps the plain frame.
    if (kind >= 1 && kind <= 3) name += "_" + std::to_string(kind);
    if (eng::Image* image = frame.get())
        image->SetSprite(EaseUse::LoadSprite(std::string(kDressFolder) + name));
}

// Shows either no unlock button at all (free or owned) or those matching the piece's unlock kind,
// with a running rental replacing the coin and trophy buttons by its countdown. Both paths finish
// in OnSelete, so the marks are refreshed too.
void DressItem::InitUnlock() {
    const int id = Id();
    // A skin without a dressup row is always free.
    if (!dressupRow || Dm().IsUnlockDress(id)) {
        SetOn(videoBtn, false);
        SetOn(coinBtn, false);
        SetOn(trophyBtn, false);
        SetOn(rentBan, false);
        gameObject()->SetActive(true);
        OnSelete();
        return;
    }
    const int kind = DressManager::GetShowUnlockType(*dressupRow);
    SetOn(videoBtn, kind == DressManager::kReward);
    SetOn(coinBtn, kind == DressManager::kGems);
    SetOn(trophyBtn, dressupRow->UnlockType == DressManager::kTrophy);
    int hours = 0, minutes = 0;
    // Fills hours and minutes while a rental runs; 5 and 30 read as "5h 30m".
    if (Dm().GetRentalCountdown(id, hours, minutes)) {
        if (eng::Text* text = rentText.get())
            text->SetText(std::to_string(hours) + "h " + std::to_string(minutes) + "m");
        SetOn(coinBtn, false);
        SetOn(trophyBtn, false);
        SetOn(rentBan, true);
    } else {
        SetOn(rentBan, false);
    }
    OnSelete();
}

// Recomputes `selected` from what DressManager reports as worn, overriding whatever ToggleSelect
// flipped locally. Skins are compared against slot 1, pieces against their own SlotID, and slot 0
// is never selected.
void DressItem::OnSelete() {
    const int id = Id();
    const int slot = skinRow ? 1 : dressupRow ? dressupRow->SlotID : 0;
    selected = slot != 0 && Dm().GetDressID(slot) == id;
    SetOn(check, selected);
    SetOn(check1, selected);
    SetOn(like, false);
    if (!dressupRow) return;
    bool liked = false;
    if (!Dm().TryGetDressLikeState(*dressupRow, liked)) return;
    SetOn(like, liked);
    // -1 stands for an empty slot.
    auto worn = [](int s) { return Dm().GetDressID(s) != -1; };
    // Marks a piece whose slot conflicts with one already filled. A slot 7 piece is marked while
    // slot 6 is worn, and a slot 6 piece while either 5 or 7 is.
    const bool clash = (slot == 5 && worn(3)) ||
                       ((slot == 3 || slot == 4 || slot == 6) && worn(5)) ||
                       (slot == 7 && worn(6)) || (slot == 6 && worn(7));
    SetOn(huchi, clash);
}

void DressItem::Clean() {
    if (eng::Image* image = icon.get()) image->SetColor(eng::Color::White());
}

// ------------------------------------------------------------------ taps

void DressItem::OnClick() {
    AnalyticsController::Analyticsitem_use("dressup", Label(), Id(), 1);
    ToggleSelect(true);
}

// Flips the cell and broadcasts the new state. closePopup is false when the caller has just opened
// rentVideoBan, which then stays up if the tap selects the cell; deselecting hides it in either
// case.
void DressItem::ToggleSelect(bool closePopup) {
    const int id = Id();
    DressPanel* panel = DressPanel::Live();
    // The first tap on a new piece uses up its mark, and the panel's red dots are refreshed after
    // the manager has forgotten it.
    if (eng::GameObject* mark = newMark.get(); mark && mark->activeSelf()) {
        Dm().RemoveUnlockNewDress(id);
        mark->SetActive(false);
        if (panel) panel->RefreshRedDots();
    }
    const bool was = selected;
    selected = !selected;
    if ((was || closePopup) && panel) panel->rentVideoBan.Hide();
    if (!dressupRow)
        EventCenter::Broadcast(FunctionType::ClickDollForDress, id, true);
    else
        EventCenter::Broadcast(FunctionType::ClickDollForDress, dressupRow->id, selected);
}

void DressItem::OnVideoBtnClick() {
    // The reward callback can arrive after the cell is destroyed. Capturing a handle rather than
    // `this` lets it find that out and do nothing.
    eng::Handle<DressItem> self = this;
    AdsController::PlayRewardAd(
        [self] {
            if (DressItem* cell = self.get()) cell->OnUnlockVideoDone();
        },
        "dressup", AdLabel());
}

// Records the unlock, saves, then acts as a normal tap so the piece just earned is also toggled.
// The unlock comes before OnClick so that listeners already see the piece as owned.
void DressItem::OnUnlockVideoDone() {
    const int id = Id();
    if (DressPanel* panel = DressPanel::Live()) panel->rentVideoBan.Hide();
    Dm().AddUnlockDress(id, false);
    DressLinks::addAdDress(id);
    PersistentDataManager::Instance()->Save();
    AnalyticsController::Analyticsitem_get("dressup", "dress_buy", id, 1, 1);
    SetOn(videoBtn, false);
    OnClick();
}

void DressItem::OnBuyBtnClick() {
    if (DressPanel* panel = DressPanel::Live()) panel->rentVideoBan.SetShow(2, Id());
    // Passing true here would close the popup opened on the line above.
    ToggleSelect(false);
}

// Same flow as OnBuyBtnClick, but the popup is shown with type 1 instead of 2.
void DressItem::OnRentBtnClick() {
    if (DressPanel* panel = DressPanel::Live()) panel->rentVideoBan.SetShow(1, Id());
    ToggleSelect(false);
}
