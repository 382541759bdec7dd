/*
 * Offers one priced item either as a rental after a reward ad or for good in diamonds. SetShow
 * stores the item's id and table row, and both ways of getting it work from those two fields, so
 * it has to run before either button can do anything. Each grant reports to analytics, changes the
 * wardrobe, saves, refreshes the studio's item list and hides the popup.
 */
#include "game/photo/PhotoRentVideoBan.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/i18n/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/data/CurrencyData.h"
#include "game/data/PersistentDataManager.h"
#include "game/dress/DressManager.h"
#include "game/photo/PhotoMain.h"
#include "game/services/AnalyticsController.h"
#include "game/tables/GlobalExcelData.h"

namespace {

// The ad label follows the dress manager's panel type at the moment of the tap: "ootd" in that
// mode, "photo" otherwise.
std::string AdLabel() {
    return DressManager::Instance()->panelType == PhotoMain::kOOTDMode ? "ootd" : "photo";
}

// The popup belongs to the live studio; a late grant reaches it there, so a grant after the
// studio closed finds nothing to change.
PhotoRentVideoBan* Live() {
    PhotoMain* studio = PhotoMain::Live();
    return studio ? &studio->rentVideoBan : nullptr;
}

}  // namespace

void PhotoRentVideoBan::Init(eng::GameObject* root) {
    UiItemBase::Init(root);
    OnClick("videoBtn", &PhotoRentVideoBan::OnVideoBtnClick);
    OnClick("coinBtn", &PhotoRentVideoBan::OnBuyBtnClick);
    UiItemBase::Hide();
}

bool PhotoRentVideoBan::IsShowing() const {
    eng::GameObject* root = _obj.get();
    return root && root->activeSelf();
}

void PhotoRentVideoBan::SetShow(int id) {
    Show();
    stickerId = id;
    const auto* table = GlobalExcelData::stickerData.get();
    stickerRow = table ? table->GetstickerExcelItem(id) : nullptr;
    // An id without a table row shows a price of 0, but neither grant runs without a row, so such
    // an item can't be had for nothing.
    const int price = stickerRow ? stickerRow->prices : 0;
    if (auto* title = At<eng::Text>("title"))
        title->SetText(eng::Localization::TranslateFormat(std::to_string(kTitleTerm), price));
    if (auto* text = At<eng::Text>("coinBtn/Text")) text->SetText(std::to_string(price));
    SetChildActive("coinBtn", true);
    if (auto* video = At<eng::RectTransform>("videoBtn")) video->SetAnchoredPosition({-180, 112});
}

void PhotoRentVideoBan::Hide() {
    UiItemBase::Hide();
}

void PhotoRentVideoBan::OnVideoBtnClick() {
    AdsController::PlayRewardAd(
        [] {
            // The callback captures nothing and looks the popup up again, because the popup is a
            // member of the studio and goes away with it. A popup hidden before the ad ends grants
            // nothing.
            if (PhotoRentVideoBan* ban = Live(); ban && ban->IsShowing()) ban->OnRentAdFinished();
        },
        "rent", AdLabel());
}

void PhotoRentVideoBan::OnRentAdFinished() {
    if (!stickerRow) return;
    auto& record = PersistentDataManager::Instance()->Data();
    if (record.gameStatistical) record.gameStatistical->rentalDressCount += 1;
    AnalyticsController::Analyticsitem_use("sticker", "photo", stickerId, 1);
    AnalyticsController::Analyticsitem_get("sticker", "photo_buy", stickerId, 1, 1);
    // Saved at once, as the buys are: a granted rental must survive a crash.
    DressManager::Instance()->AddRentalDress(stickerId);
    PersistentDataManager::Instance()->Save();
    if (PhotoMain* studio = PhotoMain::Live()) studio->InitItemScroll();
    Hide();
}

void PhotoRentVideoBan::OnBuyBtnClick() {
    if (!stickerRow) return;
    const int price = stickerRow->prices;
    CurrencyData& currency = *CurrencyData::Instance();
    // Too few diamonds leaves the popup open with nothing spent, reported or unlocked.
    if (!currency.HasEnough(CurrencyType::Diamond, price)) return;
    currency.Spend(CurrencyType::Diamond, price);
    AnalyticsController::Analyticsitem_use("gem", "photo_buy", 1, price);
    AnalyticsController::Analyticsitem_use("sticker", "photo", stickerId, 1);
    AnalyticsController::Analyticsitem_get("sticker", "photo_buy", stickerId, 1, 1);
    DressManager::Instance()->AddUnlockDress(stickerId, false);
    // Saving after both the spend and the unlock puts the two into the same write.
    PersistentDataManager::Instance()->Save();
    if (PhotoMain* studio = PhotoMain::Live()) studio->InitItemScroll();
    Hide();
}
