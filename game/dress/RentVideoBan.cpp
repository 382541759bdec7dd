/*
 * Offers one piece for diamonds or for a reward advert. SetShow must come first: it stores the
 * piece and its slot row, and both grants return early without that row. Each grant puts the piece
 * on through DressManager, records it as unlocked or rented, saves, refreshes the live panel and
 * hides the popup.
 */
#include "game/dress/RentVideoBan.h"

#include <string>

#include "engine/i18n/Localization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/data/CurrencyData.h"
#include "game/data/PersistentDataManager.h"
#include "game/dress/DressManager.h"
#include "game/dress/DressPanel.h"
#include "game/services/AnalyticsController.h"
#include "game/tables/GlobalExcelData.h"

namespace {

std::string Label() {
    // With no live panel the label falls back to "dressup", so a grant can still be logged.
    DressPanel* panel = DressPanel::Live();
    return panel ? panel->ModeLabel() : "dressup";
}

// What a purchase or rental refreshes on the screen.
void Refresh() {
    if (DressPanel* panel = DressPanel::Live()) {
        panel->UpdateDressItemUnlock();
        panel->UpdateDressItem();
        panel->UpdateSaveBtn();
    }
}

}  // namespace

void RentVideoBan::Init(eng::GameObject* root) {
    UiItemBase::Init(root);
    OnClick("coinBtn", &RentVideoBan::OnCoinBtnClick);
    OnClick("videoBtn", &RentVideoBan::OnVideoBtnClick);
}

bool RentVideoBan::IsShowing() const {
    eng::GameObject* root = _obj.get();
    return root && root->activeSelf();
}

// Kind 1 offers the advert alone: the coin button is hidden and the video button sits at x 0.
// Other kinds show the price and move the video button to x -180 beside the coin button.
void RentVideoBan::SetShow(int kind, int id) {
    Show();
    dressId = id;
    const auto* dressup = GlobalExcelData::dressupData.get();
    const auto* row = dressup ? dressup->GetDressUpExcelItem(id) : nullptr;
    const auto* slots = GlobalExcelData::slotData.get();
    // Stays null when the piece has no row or a table is absent; the price then reads 0.
    slotRow = row && slots ? slots->GetSlotExcelItem(row->SlotID) : nullptr;
    auto* title = At<eng::Text>("title");
    auto* video = At<eng::RectTransform>("videoBtn");
    const int cost = slotRow ? slotRow->UnlockCost : 0;
    if (kind == 1) {
        if (title) title->SetText(" ");
        SetChildActive("coinBtn", false);
        if (video) video->SetAnchoredPosition({0, 112});
    } else {
        if (title) title->SetText(eng::Localization::TranslateFormat("20001", cost));
        if (auto* price = At<eng::Text>("coinBtn/Text")) price->SetText(std::to_string(cost));
        SetChildActive("coinBtn", true);
        if (video) video->SetAnchoredPosition({-180, 112});
    }
}

void RentVideoBan::Hide() {
    UiItemBase::Hide();
}

void RentVideoBan::OnCoinBtnClick() {
    if (!slotRow) return;
    const int cost = slotRow->UnlockCost;
    CurrencyData& currency = *CurrencyData::Instance();
    // Checked before anything changes: on a refusal the popup stays open, with nothing spent, worn
    // or unlocked.
    if (!currency.HasEnough(CurrencyType::Diamond, cost)) return;
    currency.Spend(CurrencyType::Diamond, cost);
    DressManager& dm = *DressManager::Instance();
    dm.PutDressID(slotRow->id, dressId);
    const std::string label = Label();
    AnalyticsController::Analyticsitem_get("dressup", "dress_buy", dressId, 1, 1);
    AnalyticsController::Analyticsitem_use("gem", label, 1, cost);
    AnalyticsController::Analyticsitem_use("dressup", label, dressId, cost);
    dm.AddUnlockDress(dressId, false);
    dm.KeepLastPermitted(dressId, true);  // bought: no longer a preview
    PersistentDataManager::Instance()->Save();
    // Comes after the unlock is recorded, so the cells and the save button are rebuilt from the
    // new state.
    Refresh();
    Hide();
}

void RentVideoBan::OnVideoBtnClick() {
    DressPanel* panel = DressPanel::Live();
    AdsController::PlayRewardAd(
        [] {
            // The popup goes with its screen; a late grant finds nothing to change.
            if (DressPanel* live = DressPanel::Live()) live->rentVideoBan.OnRentAdFinished();
        },
        "rent", panel ? panel->AdLabel() : "dressup");
}

// Mirrors the diamond purchase without spending currency, and adds the piece as a rental instead
// of an unlock.
void RentVideoBan::OnRentAdFinished() {
    if (!slotRow) return;
    PersistentDataManager& data = *PersistentDataManager::Instance();
    // The counter is skipped when the statistics block is null; the rental is still granted.
    if (auto& stats = data.Data().gameStatistical) stats->rentalDressCount += 1;
    DressManager& dm = *DressManager::Instance();
    dm.PutDressID(slotRow->id, dressId);
    const std::string label = Label();
    AnalyticsController::Analyticsitem_use("dressup", label, dressId, 1);
    AnalyticsController::Analyticsitem_get("dressup", "rent", dressId, 1, 1);
    dm.AddRentalDress(dressId);
    dm.KeepLastPermitted(dressId, true);  // rented: no longer a preview
    // Saved at once, as purchases are: a granted rental must survive a crash.
    data.Save();
    Refresh();
    Hide();
}
