/*
 * Fills a pooled list cell for one item and passes its taps to the live studio. InitItem binds the
 * children the first time, then redraws the thumbnail and marks from the sticker table and the
 * dress manager. Both the look of a cell and the effect of a tap depend on the studio's tab at
 * that moment, so cells have to be refilled when the tab changes. The rent and reward buttons do
 * their own step first and then join the path of a plain tap.
 */
#include "game/photo/PhotoItem.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/data/CommonData.h"
#include "game/data/PersistentDataManager.h"
#include "game/dress/DressManager.h"
#include "game/photo/PhotoMain.h"
#include "game/resources/EaseUse.h"
#include "game/services/AnalyticsController.h"
#include "game/tables/GlobalExcelData.h"

namespace {

void SetOn(const eng::Handle<eng::GameObject>& go, bool on) {
    if (eng::GameObject* g = go.get()) g->SetActive(on);
}

// For a component the whole object carrying it is switched, so a hidden button takes its children
// with it.
template <class T>
void SetOn(const eng::Handle<T>& component, bool on) {
    if (T* c = component.get()) c->gameObject()->SetActive(on);
}

// Without a live studio the background tab is assumed, so the cell is filled from the sticker
// table and not as a frame size.
int Tab() {
    PhotoMain* studio = PhotoMain::Live();
    return studio ? studio->dressTypeIndex : PhotoMain::kBgTab;
}

}  // namespace

// ------------------------------------------------------------------ set-up

void PhotoItem::Bind(eng::Transform* root) {
    // A reused cell has its children already. A null root leaves bound_ false, so a later call can
    // still bind.
    if (bound_ || !root) return;
    bound_ = true;
    transform_ = root;
    spr = At<eng::Image>("spr");
    check = Child("check");
    rentBan = Child("rentBan");
    suo = Child("suo");
    like = Child("like");
    rentText = At<eng::Text>("rentBan/Text");
    clickBtn = At<eng::Button>("clickBtn");
    coinBtn = At<eng::Button>("coinBtn");
    videoBtn = At<eng::Button>("videoBtn");
}

void PhotoItem::InitItem(eng::Transform* root, int newId) {
    Bind(root);
    // Set before UpdateFrame, which finds the thumbnail and the table row by it.
    id = newId;
    gameObject()->SetName(std::to_string(newId));  // scripts and tests find a cell by its item
    UpdateFrame();
}

// The bindings name methods and carry no id, so a reused cell's buttons act on whatever id it
// holds when tapped.
void PhotoItem::InitDefaultSpr() {
    // OnClick(bool) is the cell's own tap; the kit's binders are reached by name.
    UiKit::OnClick(clickBtn.get(), &PhotoItem::OnClickBtn);
    UiKit::OnClick(coinBtn.get(), &PhotoItem::OnRentBtnClick);
    UiKit::OnClick(videoBtn.get(), &PhotoItem::OnVideoBtnClick);
}

void PhotoItem::OnClickBtn() {
    OnClick(true);
}

eng::GameObject* PhotoItem::KitRoot() const {
    eng::Transform* root = transform_.get();
    return root ? root->gameObject() : gameObject();
}

std::string PhotoItem::KitOwner() const {
    eng::GameObject* root = KitRoot();
    return std::string(ClassName()) + " on \"" + (root ? root->name() : std::string()) + "\"";
}

// Null when the table is not loaded or has no such id; callers must test it.
const stickerExcelItem* PhotoItem::Row() const {
    const auto* table = GlobalExcelData::stickerData.get();
    return table ? table->GetstickerExcelItem(id) : nullptr;
}

void PhotoItem::UpdateFrame() {
    // A reused cell may still show the last item's mark, and UpdateLikeMark leaves without
    // touching it outside the OOTD look.
    SetOn(like, false);
    gameObject()->SetActive(true);
    // Frame sizes are not sticker rows: id 1 loads "size_1", and no price, rental or topic mark
    // applies, so the cell is done here.
    if (Tab() == PhotoMain::kSizeTab) {
        if (eng::Image* image = spr.get())
            image->SetSprite(
                EaseUse::LoadSprite(std::string(kThumbFolder) + "size_" + std::to_string(id)));
        SetOn(suo, false);
        SetOn(coinBtn, false);
        SetOn(videoBtn, false);
        SetOn(rentBan, false);
        return;
    }
    if (eng::Image* image = spr.get())
        image->SetSprite(EaseUse::LoadSprite(std::string(kThumbFolder) + std::to_string(id)));
    const stickerExcelItem* row = Row();
    DressManager& dm = *DressManager::Instance();
    const bool owned = dm.IsUnlockDress(id);
    const int kind = row ? row->unlockType : 0;
    SetOn(coinBtn, !owned && kind == DressManager::kGems);
    SetOn(videoBtn, !owned && kind == DressManager::kReward);
    int hours = 0, minutes = 0;
    // While a rental runs its countdown replaces the gem button; 1 hour and 5 minutes read "1h
    // 5m".
    if (dm.GetRentalCountdown(id, hours, minutes)) {
        if (eng::Text* text = rentText.get())
            text->SetText(std::to_string(hours) + "h " + std::to_string(minutes) + "m");
        SetOn(coinBtn, false);
        SetOn(rentBan, true);
    } else {
        SetOn(rentBan, false);
    }
    UpdateLikeMark();
    // Overrides the activation at the top: a cell whose row is missing or inactive ends up hidden.
    gameObject()->SetActive(row && row->isActive);
}

void PhotoItem::UpdateLikeMark() {
    if (CommonData::Instance()->ootdShow.value_or("") != "B") return;
    const auto* table = GlobalExcelData::ootdData.get();
    const auto* topic = table ? table->GetootdExcelItem(DressLinks::ootdRankPhase()) : nullptr;
    if (!topic) return;
    bool listed = false;
    const std::string& ids = topic->commendSticker;
    size_t start = 0;
    // Compares whole pieces, so 30 does not match 305. For "12#305" and id 305 the first piece
    // spans 0 to 2, start moves to 3, and the second piece matches. After the last piece end is
    // the text's size, so start passes it and the loop ends.
    while (start <= ids.size()) {
        const size_t end = std::min(ids.find('#', start), ids.size());
        if (ids.compare(start, end - start, std::to_string(id)) == 0 && end > start) listed = true;
        start = end + 1;
    }
    SetOn(like, listed);
}

// The studio calls this on all listed cells with the same id, so ticking one clears the others.
void PhotoItem::OnSelete(int selectedId) {
    SetOn(check, selectedId == id);
}

// ------------------------------------------------------------------ taps

void PhotoItem::OnClick(bool closePopup) {
    PhotoMain* studio = PhotoMain::Live();
    if (!studio) return;
    // A plain tap ends a running preview before it applies its own item. A previewed sticker must
    // be taken off explicitly, because a new sticker is added beside it, whereas a new pose or
    // background replaces the old one.
    if (closePopup && studio->rentVideoBan.IsShowing()) {
        studio->rentVideoBan.Hide();
        if (studio->dressTypeIndex == PhotoMain::kStickerTab) studio->HideRentalItem();
    }
    switch (studio->dressTypeIndex) {
        case PhotoMain::kTemplateTab:
            studio->OnTemplateClick(id);
            break;
        case PhotoMain::kSizeTab:
            studio->OnSizeClick(id);
            break;
        case PhotoMain::kBgTab:
            studio->OnPhotoClick(id);
            break;
        case PhotoMain::kPoseTab:
            studio->OnPoseClick(id);
            break;
        default:
            studio->OnItemClick(id);
            break;
    }
    AnalyticsController::Analyticsitem_use("sticker", "photo", id, 1);
}

void PhotoItem::OnRentBtnClick() {
    // The preview has to be registered first: OnItemClick compares the id with it to remember
    // which element to take back. Passing false below keeps the tap from closing the popup just
    // opened.
    if (PhotoMain* studio = PhotoMain::Live()) studio->StartPreview(id);
    OnClick(false);
}

void PhotoItem::OnVideoBtnClick() {
    // The ad ends later, when the cell may be gone; the handle then answers null and nothing
    // happens.
    eng::Handle<PhotoItem> self = this;
    const bool ootd = DressManager::Instance()->panelType == PhotoMain::kOOTDMode;
    AdsController::PlayRewardAd(
        [self] {
            if (PhotoItem* cell = self.get()) cell->OnUnlockVideoDone();
        },
        "sticker", ootd ? "ootd" : "photo");
}

void PhotoItem::OnUnlockVideoDone() {
    AnalyticsController::Analyticsitem_get("sticker", "photo_buy", id, 1, 1);
    SetOn(videoBtn, false);
    // The unlock has to be recorded before UpdateFrame, which asks for it to choose the buttons.
    // The closing tap then applies the item and hides an open rent popup.
    DressManager::Instance()->AddUnlockDress(id, false);
    PersistentDataManager::Instance()->Save();
    UpdateFrame();
    OnClick(true);
}

// ------------------------------------------------------------------ the pool

PhotoItem* PhotoViewPool::Get(int id) {
    // The base version is named outright because this overload hides it. The cell's own transform
    // serves as its root.
    return ItemPool::Get([id](PhotoItem& cell) { cell.InitItem(cell.transform(), id); });
}
