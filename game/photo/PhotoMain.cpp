/*
 * Runs the photo studio screen. Init binds the template once, SetShow prepares outfit, background,
 * doll and list for a visit, and Hide gives the cells back to their pool. The tab index decides
 * what the list holds and what a tap does. Editing goes through moveRectList, with the doll holder
 * at 0 and the stickers after it, and itemIndex selects the element the edit bar works on. Paid
 * items can be tried as a preview, which has to be undone before a tab change or a capture.
 * Capture and export both read the result through CurrentComposition.
 */
#include "game/photo/PhotoMain.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Clipboard.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localization.h"
#include "engine/log/Log.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/CommonData.h"
#include "game/data/JsonRecord.h"
#include "game/doll/DollManager.h"
#include "game/doll/DollView.h"
#include "game/dress/DressManager.h"
#include "game/events/EventCenter.h"
#include "game/events/EventTypes.h"
#include "game/photo/MoveItem.h"
#include "game/photo/PhotoCapture.h"
#include "game/photo/PhotoLayout.h"
#include "game/resources/EaseUse.h"
#include "game/resources/Loader.h"
#include "game/services/AnalyticsController.h"
#include "game/tables/GlobalExcelData.h"
#include "game/tables/StringUtility.h"
#include "game/toolbox/ConstClass.h"
#include "game/ui/GameTipsPool.h"
#include "game/ui/UiManager.h"

namespace {

void SetOn(const eng::Handle<eng::GameObject>& go, bool on) {
    if (eng::GameObject* g = go.get()) g->SetActive(on);
}

// Null when the table is not loaded or has no such id; IsItemPermitted counts both as free to use.
const stickerExcelItem* StickerRow(int id) {
    const auto* table = GlobalExcelData::stickerData.get();
    return table ? table->GetstickerExcelItem(id) : nullptr;
}

const ootdExcelItem* CurrentOotdRow() {
    const auto* table = GlobalExcelData::ootdData.get();
    return table ? table->GetootdExcelItem(DressLinks::ootdRankPhase()) : nullptr;
}

eng::RectTransform* RectOf(eng::Transform* t) {
    return dynamic_cast<eng::RectTransform*>(t);
}

eng::Vec2 ScreenSize() {
    return {static_cast<float>(eng::Screen::width()), static_cast<float>(eng::Screen::height())};
}

// The canvas as the manager measured it.
eng::Vec2 CanvasSize() {
    UiManager* manager = UiManager::_instance.get();
    return manager ? manager->panelSize : ScreenSize();
}

// The size the studio's template and art are laid out for: the canvas scaler's reference.
eng::Vec2 ReferenceCanvas() {
    UiManager* manager = UiManager::_instance.get();
    if (auto* scaler = manager ? manager->GetComponent<eng::CanvasScaler>() : nullptr)
        return scaler->referenceResolution();
    // With no manager CanvasSize answers the same, so the frames get no extra travel and the
    // background keeps scale 1.
    return ScreenSize();
}

}  // namespace

// ------------------------------------------------------------------ tabs and mask

PhotoType::PhotoType(eng::Transform* root, int newCode) : transform(root), code(newCode) {
    Init(root->gameObject());
    red = Child("red");
    bg = Child("bg");
    check = Child("check");
    text = At<eng::Text>("Text");
}

void PhotoType::SetSelected(bool selected) {
    SetOn(check, selected);
    // The bg face carries the tab's button, so the chosen tab cannot be tapped again until another
    // one is chosen.
    SetOn(bg, !selected);
    const float grey = selected ? 1.0f : 0.4f;
    if (eng::Text* t = text.get()) t->SetColor({grey, grey, grey, 1});
}

PhotoMaskItem::PhotoMaskItem(eng::GameObject* root) : transform(root->transform()) {
    Init(root);
    auto* image = At<eng::Image>("");
    auto asset = std::dynamic_pointer_cast<eng::Material>(
        Loader::LoadAsset<eng::MaterialAsset>(std::string(kMaterialPath) + ".mat"));
    if (!asset) {
        eng::Log::Error("[PhotoMain] no mask material " + std::string(kMaterialPath));
        // Stands in for the missing asset so that material is set and UpdateSize and UpdateCenter
        // can use it unchecked.
        asset = eng::Material::CreateMaskedWindow({540, 540}, {0, 40});
    }
    // The studio moves the window; the shared asset stays as it was loaded.
    material = asset->Clone();
    if (image) image->SetMaterial(material);
    // The window of size 0, centred where OnSizeClick puts the frame, so mask and frame agree from
    // the start.
    UpdateSize(540, 540);
    UpdateCenter(0, 40);
}

void PhotoMaskItem::UpdateSize(float width, float height) {
    material->SetFloat("_SliderX", width);
    material->SetFloat("_SliderY", height);
}

void PhotoMaskItem::UpdateCenter(float x, float y) {
    material->SetVector("_Center", {x, y, 0, 0});
}

// ------------------------------------------------------------------ building

void PhotoMain::FrameRange(int size, float canvasHeight, float referenceHeight, float& minY,
                           float& maxY) {
    // Half of the height beyond the reference lengthens the travel at both ends. A canvas 1600
    // high on a reference of 1280 gives 160, so size 1 moves between -120 and 200. A canvas no
    // taller than the reference gives 0, which leaves size 1 fixed at 40.
    const float o = std::max(0.0f, (canvasHeight - referenceHeight) / 2);
    switch (size) {
        case 1:
            minY = 40 - o;
            maxY = 40 + o;
            break;
        case 2:
            minY = -192 - o;
            maxY = 250 + o;
            break;
        default:
            minY = -57 - o;
            maxY = 115 + o;
            break;
    }
}

void PhotoMain::Init(eng::GameObject* root) {
    UiBase::Init(root);
    bg = At<eng::Image>("bg");
    up = Child("up");
    down = Child("down");
    middle = Child("middle");
    photoBan = Child("photoBan");
    maskBan = Child("maskBan");
    photoBtn = Child("up/photoBtn");
    photoBtn2 = Child("down/photoBtn2");
    titleText = At<eng::Text>("up/titleText");
    editBan = Child("middle/ban");
    slider = At<eng::Slider>("middle/ban/sliderBan");
    dialogItem = Child(std::string(kTabStrip) + "/TypeItem (3)/dialogItem");
    counterText = At<eng::Text>(std::string(kTabStrip) + "/TypeItem (3)/dialogItem/Text");
    listContent = At<eng::RectTransform>("down/roleScroll/Viewport/Content");

    OnClick("up/backBtn", &PhotoMain::OnBackBtnClick);
    OnClick("up/photoBtn", &PhotoMain::OnCapture);
    OnClick("down/photoBtn2", &PhotoMain::OnCapture);
    OnClick("middle/ban/filpBtn", &PhotoMain::FlipItem);
    OnClick("middle/ban/resetBtn", &PhotoMain::ResetItemScale);
    OnClick("middle/ban/downBtn", &PhotoMain::BringItemToFront);
    OnClick("middle/ban/upBtn", &PhotoMain::SendItemToBack);
    OnClick("middle/exportBtn", &PhotoMain::ExportLayoutToClipboard);
    OnClick("middle/loadBtn", &PhotoMain::ImportLayoutFromClipboard);
    if (eng::Slider* s = slider.get()) {
        // The slider's listener holds a handle, so a change reported after the screen is gone does
        // nothing.
        eng::Handle<PhotoMain> self = this;
        s->onValueChanged.AddListener([self](float v) {
            if (PhotoMain* p = self.get()) p->OnSliderChanged(v);
        });
    }
    // Each tab's face carries its button; the code is read when it is tapped.
    if (eng::GameObject* content = Child(kTabStrip)) {
        eng::Transform* t = content->transform();
        // Strip child i takes tabCodes[i], the same pairing SetShow uses for typeItems; the two
        // loops must stay in step.
        for (int i = 0; i < t->childCount() && i < 5; ++i) {
            const std::string face = std::string(kTabStrip) + "/" + t->GetChild(i)->name() + "/bg";
            OnClick(At<eng::Button>(face),
                    [this, i] { OnTypeClick(tabCodes[static_cast<size_t>(i)]); });
        }
    }

    // Without a mask object maskItem stays null, which OnSizeClick and OnMaskMoved test for.
    if (eng::GameObject* mask = maskBan.get()) maskItem = std::make_unique<PhotoMaskItem>(mask);
    if (eng::GameObject* ban = Child("rentVideoBan")) rentVideoBan.Init(ban);

    const eng::Vec2 canvas = CanvasSize();
    for (int i = 0; i < 3; ++i) {
        // The names count from 1 and the array from 0, so size 0 is "cut1".
        MoveItem* item = At<MoveItem>("middle/cut" + std::to_string(i + 1));
        if (!item) continue;
        cuts[static_cast<size_t>(i)] = item;
        float minY = 0, maxY = 0;
        FrameRange(i, canvas.y, ReferenceCanvas().y, minY, maxY);
        // A frame keeps its x and moves vertically within its range. The last argument makes it
        // report its position, which reaches OnMaskMoved and moves the window along.
        item->Init(0, 0, minY, maxY, false, true, true);
    }
    moveRectList.clear();
    if (eng::GameObject* layer = photoBan.get()) {
        eng::Transform* t = layer->transform();
        if (MoveItem* item = At<MoveItem>("photoBan/panel")) {
            // Two different overloads: the first gives the index and the announcement on press,
            // the second the box and the free axes.
            item->Init(0, true);
            // The box is the whole canvas measured from its centre: a width of 720 allows x from
            // -360 to 360.
            item->Init(-canvas.x / 2, canvas.x / 2, -canvas.y / 2, canvas.y / 2, true, true, false);
            moveRectList.emplace_back(RectOf(item->transform()));
        }
        // Starts at 1 because child 0 is the doll holder. The index given to an element must equal
        // its place in moveRectList, since the selection event sends that index back and
        // MoveItemAt looks it up. The list is filled here, before any placing reorders the
        // children.
        for (int k = 1; k < t->childCount(); ++k) {
            eng::Transform* c = t->GetChild(k);
            if (MoveItem* item = c->gameObject()->GetComponent<MoveItem>()) item->Init(k, true);
            // Added even when the child has no MoveItem, so the places after it do not shift;
            // MoveItemAt answers null for such a place.
            moveRectList.emplace_back(RectOf(c));
        }
    }
    SetChildActive("middle/exportBtn", false);
    SetChildActive("middle/loadBtn", false);
    Listen(FunctionType::PhotoUpdateMaskPos, &PhotoMain::OnMaskMoved);
    Listen(FunctionType::PhotoUpdateItemIndex, &PhotoMain::UpdateItemUI);
    Listen(FunctionType::HideDressUI, &PhotoMain::OnHideDressUI);
    // Chooses the photo button for the look and shows it, so the hide flag has to be applied
    // afterwards or a hidden button would come back.
    ApplyOOTDMode();
    OnHideDressUI();
}

void PhotoMain::OnDestroy() {
    UiScreen::OnDestroy();
    // Cells in the list go with the screen; the pool keeps only its idle ones.
    photoItemList.clear();
}

bool PhotoMain::IsOOTDLook() const {
    return CommonData::Instance()->ootdShow.value_or("") == "B";
}

void PhotoMain::ApplyOOTDMode() {
    const bool ootd = IsOOTDLook();
    SetOn(photoBtn2, ootd);
    SetOn(photoBtn, !ootd);
    // Outside the OOTD look the strip's first tab is hidden and the studio opens on the
    // backgrounds; otherwise it opens on the templates.
    if (!ootd) {
        if (eng::GameObject* content = Child(kTabStrip))
            if (content->transform()->childCount() > 0)
                content->transform()->GetChild(0)->gameObject()->SetActive(false);
        dressTypeIndex = kBgTab;
    } else {
        dressTypeIndex = kTemplateTab;
    }
}

// Prepares the screen for one visit, and the order matters. The tabs must exist before
// RefreshTypeTabs marks the current one, and the list must be filled before the size, template and
// background choices tick their cells.
void PhotoMain::SetShow(std::function<void()> close, const DressRoleData& outfit,
                        std::function<void()> done) {
    Show();
    onClose = std::move(close);
    onDone = std::move(done);
    // A copy of its own, because an import replaces the outfit and must not change the caller's.
    dressRoleData.DeepCopy(outfit);
    AnalyticsController::Analyticsui_open("photo", -1);
    if (eng::GameObject* content = Child(kTabStrip)) {
        eng::Transform* t = content->transform();
        for (int i = 0; i < 5 && i < t->childCount(); ++i)
            typeItems[static_cast<size_t>(i)] =
                std::make_unique<PhotoType>(t->GetChild(i), tabCodes[static_cast<size_t>(i)]);
    }
    if (eng::RectTransform* content = listContent.get())
        PhotoViewPool::Instance()->pool().setMtrans(content);
    // Sets just the picture; the topic's background may replace it below.
    if (const auto* globals = GlobalExcelData::globalExcelData.get())
        SetBgSprite(globals->GetParam1("photoDefaultBg"));
    // The backgrounds are drawn for the reference canvas: they cover taller ones keeping shape.
    if (eng::Image* image = bg.get()) {
        const eng::Vec2 canvas = CanvasSize();
        const eng::Vec2 reference = ReferenceCanvas();
        // One factor for both axes, and at least 1, so the picture never shrinks. On a reference
        // of 720 by 1280, a canvas of 720 by 1600 gives 1.25.
        const float k = std::max({1.0f, canvas.x / reference.x, canvas.y / reference.y});
        image->transform()->SetLocalScale({k, k, 1});
    }
    DressManager& dm = *DressManager::Instance();
    dm.CleanPhoto();
    if (IsOOTDLook() && dm.panelType == kOOTDMode) {
        dm.InitOOTDPhotoData();
        if (const ootdExcelItem* topic = CurrentOotdRow()) {
            // The third part names the topic's background image, so "a#b#c" looks for the row
            // whose bgImg is "c"; the first match wins.
            const auto parts = StringUtility::Split(topic->buttonImg, '#');
            if (parts.size() > 2)
                if (const auto* table = GlobalExcelData::stickerData.get())
                    for (const stickerExcelItem& row : table->items)
                        if (row.bgImg == parts[2]) {
                            // Remembered so that the blank template and an ended template preview
                            // can return to this background.
                            ootdBgId = row.id;
                            OnPhotoClick(ootdBgId);
                            break;
                        }
        }
    } else {
        dm.InitPhotoData();
    }
    // A third of the way is scale 1, since 0.5 + 1.5 / 3 = 1. Setting it silently keeps
    // OnSliderChanged from rescaling the selected element.
    if (eng::Slider* s = slider.get()) s->SetValueWithoutNotify(1.0f / 3);
    RefreshTypeTabs();
    CreateDressRole();
    InitItemScroll();
    OnSizeClick(0);
    if (IsOOTDLook())
        OnTemplateClick(kBlankTemplate);
    else
        SelectItemCell(bgId);
    SetFramesTouchable(dressTypeIndex == kSizeTab);
}

void PhotoMain::CreateDressRole() {
    eng::GameObject* holder = Child("photoBan/panel");
    if (!holder) return;
    dressRole = DollManager::Instance()->CreateDollDress(holder->transform(), false);
    // A missing doll is allowed: the pose and import code test dressRole before using it.
    if (!dressRole) return;
    dressRole->WearOnForDress(dressRoleData.dressData());
    DollManager::Instance()->PlayAnimationIdle(dressRole.get());
    dressRole->SetScale(0.7f, false, 0.5f);
    dressRole->SetPosition({0, -592, 0}, false, 0.5f, 0, {});
}

// Frames take presses on the size tab alone; elsewhere their images let a press through to what
// lies beneath.
void PhotoMain::SetFramesTouchable(bool on) {
    for (auto& cut : cuts)
        if (MoveItem* m = cut.get())
            if (auto* image = m->gameObject()->GetComponent<eng::Image>())
                image->SetRaycastTarget(on);
}

void PhotoMain::SetBgSprite(const std::string& name) {
    eng::Image* image = bg.get();
    if (!image || name.empty()) return;
    // A sprite that does not load leaves the present background in place.
    if (auto sprite = EaseUse::LoadSpriteJpg(kPhotoFolder + name)) image->SetSprite(sprite);
}

void PhotoMain::Hide() {
    onClose = nullptr;
    PhotoViewPool& pool = *PhotoViewPool::Instance();
    for (auto& cell : photoItemList)
        if (PhotoItem* item = cell.get()) pool.Remove(item);
    // Cleared once the cells are back in the pool, so this list holds no handle to a cell the pool
    // may hand out again.
    photoItemList.clear();
    DressManager::Instance()->CleanPhoto();
    UiScreen::Hide();
}

// ------------------------------------------------------------------ tabs

void PhotoMain::OnTypeClick(int code) {
    // An open preview ends first, because it may reset the pose, background or template that
    // CurrentChoice reads below for the tick.
    HideRentalDress();
    dressTypeIndex = code;
    RefreshTypeTabs();
    InitItemScroll();
    SetFramesTouchable(code == kSizeTab);
    SelectItemCell(CurrentChoice());
}

int PhotoMain::CurrentChoice() const {
    switch (dressTypeIndex) {
        case kTemplateTab:
            return templateId;
        case kSizeTab:
            return sizeIndex;
        case kBgTab:
            return bgId;
        // The sticker tab lands here as well; a sticker can be placed several times, so that tab
        // keeps no single choice of its own.
        default:
            return poseId;
    }
}

void PhotoMain::RefreshTypeTabs() {
    // The pose and sticker tabs work on an element, so they select the doll holder when nothing is
    // selected and keep a selection already made. The other tabs clear it, which hides the edit
    // bar.
    if (dressTypeIndex == kPoseTab || dressTypeIndex == kStickerTab) {
        if (itemIndex == -1) UpdateItemUI(0);
    } else {
        UpdateItemUI(-1);
    }
    SetOn(dialogItem, dressTypeIndex == kStickerTab);
    for (auto& tab : typeItems)
        if (tab) tab->SetSelected(tab->code == dressTypeIndex);
}

void PhotoMain::OnSizeClick(int size) {
    sizeIndex = size;
    for (auto& cut : cuts)
        if (MoveItem* m = cut.get()) m->gameObject()->SetActive(false);
    // Any other number, which an imported record might carry, falls back to the first frame and so
    // stays within cuts and kWindows.
    const int shown = size == 1 ? 1 : size == 2 ? 2 : 0;
    if (MoveItem* m = cuts[static_cast<size_t>(shown)].get()) {
        m->gameObject()->SetActive(true);
        m->SetPosition(0, 40);
        // Set with the position so that the frame has no older target to ease toward.
        m->targetPos = {0, 40};
    }
    if (maskItem) {
        // Width and height by size: a square, then 3 to 4, then 4 to 3.
        static constexpr float kWindows[3][2] = {{540, 540}, {468, 624}, {540, 405}};
        maskItem->UpdateSize(kWindows[shown][0], kWindows[shown][1]);
        maskItem->UpdateCenter(0, 40);
    }
    SelectItemCell(size);
}

void PhotoMain::OnPhotoClick(int id) {
    bgId = id;
    // An id without a row leaves the picture as it is.
    if (const stickerExcelItem* row = StickerRow(id)) SetBgSprite(row->bgImg);
    SelectItemCell(id);
}

void PhotoMain::OnPoseClick(int id) {
    poseId = id;
    // Pose ids are offset by 1000: id 1003 plays "pose3".
    if (dressRole)
        DollManager::Instance()->PlayAnimationOnceLoop(dressRole.get(),
                                                       "pose" + std::to_string(id - 1000));
    SelectItemCell(id);
}

void PhotoMain::OnTemplateClick(int id) {
    if (id == kBlankTemplate) {
        // Tapping the blank template again must not reach CloseAllStickers, which would remove the
        // stickers placed since.
        if (templateId == kBlankTemplate) return;
        CloseAllStickers();
        // -1 means the topic named no background, and the present one stays.
        if (ootdBgId != -1) OnPhotoClick(ootdBgId);
    } else {
        ApplyTemplate(id);
    }
    templateId = id;
    SelectItemCell(id);
}

void PhotoMain::ApplyTemplate(int id) {
    const stickerExcelItem* row = StickerRow(id);
    // Without template text the composition is left untouched.
    if (!row || row->templateInfo.empty()) return;
    // Has to come before the new notes are taken, since it also empties templateElements_ and
    // templateBg_.
    CloseAllStickers();
    const PhotoLayout::TemplateLayout layout = PhotoLayout::ReadTemplate(id, row->templateInfo);
    if (layout.bg) {
        OnPhotoClick(*layout.bg);
        // Kept so that PrepareCapture can tell a background the template brought from one the
        // player picked.
        templateBg_ = *layout.bg;
    }
    for (const PhotoLayout::Placement& element : layout.elements) {
        MoveItem* item = nullptr;
        if (element.id != 0) {
            item = GetFreeStickerSlot();
            // No slot is free, so the remaining entries are dropped, a later one for the doll
            // holder included.
            if (!item) break;
            item->InitSpr(kPhotoFolder + std::to_string(element.id), element.id);
            const stickerExcelItem* sticker = StickerRow(element.id);
            // Stickers whose row is inactive, which the list does not offer, are locked in place
            // of the previous setting; one without a row is not.
            item->SetLock(sticker && !sticker->isActive);
            // Slot and sticker are noted together, so a slot later refilled with a different
            // sticker no longer counts as the template's.
            templateElements_.emplace_back(item->index, element.id);
        } else {
            item = At<MoveItem>("photoBan/panel");
            if (!item) continue;
        }
        // Activates the element, which also marks its slot as taken for the next
        // GetFreeStickerSlot.
        PhotoLayout::Place(*item, element);
    }
    // InitSpr announces each sticker as the selection, so it is cleared once all are placed.
    UpdateItemUI(-1);
}

// Null for -1, an index outside the list, an element that is gone and one without a MoveItem, so
// callers can pass itemIndex unchecked.
MoveItem* PhotoMain::MoveItemAt(int index) {
    if (index < 0 || index >= static_cast<int>(moveRectList.size())) return nullptr;
    eng::RectTransform* r = moveRectList[static_cast<size_t>(index)].get();
    return r ? r->gameObject()->GetComponent<MoveItem>() : nullptr;
}

// An inactive element is a free slot; the search starts at 1 because the doll holder is not a
// sticker. Null means all are in use.
MoveItem* PhotoMain::GetFreeStickerSlot() {
    for (int k = 1; k < static_cast<int>(moveRectList.size()); ++k) {
        eng::RectTransform* r = moveRectList[static_cast<size_t>(k)].get();
        if (r && !r->gameObject()->activeSelf()) return r->gameObject()->GetComponent<MoveItem>();
    }
    return nullptr;
}

void PhotoMain::CloseAllStickers() {
    templateElements_.clear();
    templateBg_ = -1;
    for (int k = 1; k < static_cast<int>(moveRectList.size()); ++k) {
        eng::RectTransform* r = moveRectList[static_cast<size_t>(k)].get();
        // OnClose makes the doll holder the selection, so a caller that wants none selected has to
        // clear it afterwards.
        if (r && r->gameObject()->activeSelf())
            if (MoveItem* m = r->gameObject()->GetComponent<MoveItem>()) m->OnClose();
    }
}

int PhotoMain::GetRectCount() {
    int count = 0;
    for (size_t k = 1; k < moveRectList.size(); ++k)
        if (eng::RectTransform* r = moveRectList[k].get(); r && r->gameObject()->activeSelf())
            ++count;
    return count;
}

void PhotoMain::OnItemClick(int id) {
    MoveItem* item = GetFreeStickerSlot();
    if (!item) {
        GameTipsPool::Instance()->Get(kNoFreeStickerTip);
        return;
    }
    PlaceSticker(item, id);
    // Notes the element that holds the previewed sticker, so HideRentalItem can take back exactly
    // that one. Once noted it is not replaced by a second copy.
    if (rentVideoBan.IsShowing() && previewId_ == id && previewElement_ == -1)
        previewElement_ = item->index;
    UpdateStickerCount();
}

void PhotoMain::PlaceSticker(MoveItem* item, int id) {
    item->gameObject()->SetActive(true);
    item->transform()->SetAsLastSibling();
    item->InitSpr(kPhotoFolder + std::to_string(id), id);
    // The slot may last have held a template's locked sticker.
    item->SetLock(false);
}

// Takes the selection from the tabs as well as from pressed elements through PhotoUpdateItemIndex;
// -1 selects nothing and 0 the doll holder.
void PhotoMain::UpdateItemUI(int index) {
    itemIndex = index;
    if (index == -1) {
        SetOn(editBan, false);
    } else {
        SetOn(editBan, true);
        // The slider shows the size without the mirror: an x scale of -1.25 puts it at 0.5.
        if (MoveItem* m = MoveItemAt(index))
            SyncSliderToScale(std::abs(m->transform()->localScale().x));
    }
    UpdateStickerCount();
}

// Besides the counter, this passes the selection to all sticker elements, so the one selected
// before hears that it no longer is.
void PhotoMain::UpdateStickerCount() {
    for (size_t k = 1; k < moveRectList.size(); ++k)
        if (MoveItem* m = MoveItemAt(static_cast<int>(k))) m->UpdateItem(itemIndex);
    if (eng::Text* t = counterText.get())
        t->SetText(eng::Localization::Translate(kCounterTerm) + std::to_string(GetRectCount()) +
                   "/" + std::to_string(kMaxStickers));
}

// ------------------------------------------------------------------ the edit bar

void PhotoMain::FlipItem() {
    MoveItem* m = MoveItemAt(itemIndex);
    if (!m) return;
    eng::Vec3 s = m->transform()->localScale();
    // The sign of x is the mirror, and it is what Build stores with the scale.
    s.x = -s.x;
    m->transform()->SetLocalScale(s);
    m->UpdateData();
}

void PhotoMain::OnSliderChanged(float v) {
    MoveItem* m = MoveItemAt(itemIndex);
    if (!m) return;
    // Maps 0 to 0.5, a third to 1 and 1 to 2; values outside 0 to 1 are held at the ends.
    const float s = v < 0 ? 0.5f : 0.5f + std::min(v, 1.0f) * 1.5f;
    const float x = m->transform()->localScale().x;
    // Keeps the sign of x, or resizing would undo a flip.
    m->transform()->SetLocalScale({x < 0 ? -s : s, s, s});
    m->UpdateData();
}

// The inverse of OnSliderChanged, set silently so that the value does not come back as a new
// scale. An imported scale of 3 puts the slider at its end but leaves the element at 3.
void PhotoMain::SyncSliderToScale(float scale) {
    if (eng::Slider* s = slider.get())
        s->SetValueWithoutNotify(std::clamp((scale - 0.5f) / 1.5f, 0.0f, 1.0f));
}

void PhotoMain::ResetItemScale() {
    MoveItem* m = MoveItemAt(itemIndex);
    if (!m) return;
    const float x = m->transform()->localScale().x;
    // Resets the size and keeps the mirror.
    m->transform()->SetLocalScale({x < 0 ? -1.0f : 1.0f, 1, 1});
    m->UpdateData();
    if (eng::Slider* s = slider.get()) s->SetValueWithoutNotify(1.0f / 3);
}

// Later siblings are drawn over earlier ones. moveRectList keeps its order, so the selected index
// still points at the same element.
void PhotoMain::BringItemToFront() {
    if (MoveItem* m = MoveItemAt(itemIndex)) m->transform()->SetAsLastSibling();
}

void PhotoMain::SendItemToBack() {
    // First place is behind the doll holder too, as it is a sibling of the stickers.
    if (MoveItem* m = MoveItemAt(itemIndex)) m->transform()->SetAsFirstSibling();
}

void PhotoMain::OnMaskMoved(float x, float y) {
    if (maskItem) maskItem->UpdateCenter(x, y);
}

void PhotoMain::OnHideDressUI() {
    const bool on = !CommonData::Instance()->isHideDressUI;
    SetOn(up, on);
    SetOn(maskBan, on);
    SetOn(middle, on);
    // Switches just the button that belongs to the look, so the other one stays hidden when the
    // bars return.
    if (IsOOTDLook())
        SetOn(photoBtn2, on);
    else
        SetOn(photoBtn, on);
}

void PhotoMain::OnBackBtnClick() {
    if (onClose) {
        // Called through a copy: if the callback leads to Hide, onClose is set to null, which
        // would destroy the function while it runs.
        auto close = onClose;
        close();
    }
    Hide();
}

void PhotoMain::OnShowBtn() {
    if (eng::GameObject* holder = Child("photoBan/panel"))
        holder->transform()->SetLocalPosition({0, -506, 0});
    SetOn(up, true);
    SetOn(down, true);
}

// Brings back the bars that PrepareCapture hid. The selection it cleared stays cleared, so the
// edit bar waits for an element to be pressed.
void PhotoMain::ShowEditUI() {
    SetOn(up, true);
    SetOn(middle, true);
    SetOn(down, true);
}

void PhotoMain::OnCapture() {
    PhotoCapture::CapturePhoto(*this);
}

// ------------------------------------------------------------------ capture

PhotoLayout::Composition PhotoMain::CurrentComposition() {
    PhotoLayout::Composition c;
    c.photoLayer = photoBan.get() ? photoBan->transform() : nullptr;
    // ShownFrame goes by the frame's own active flag, so it finds the frame even after
    // PrepareCapture has switched off its parent.
    c.frame = PhotoLayout::ShownFrame(middle.get() ? middle->transform() : nullptr);
    c.sizeIndex = sizeIndex;
    c.bgId = bgId;
    c.poseId = poseId;
    // Points into this screen, so a composition must be used while the studio lives. The post id
    // is left at 0 for the capture to fill in.
    c.outfit = &dressRoleData;
    return c;
}

void PhotoMain::PrepareCapture() {
    // What the player neither owns nor rents never reaches a photo: the preview ends as a
    // tab change ends it, and anything locked left over goes back to a free choice.
    // What a template the player may use placed is the player's to keep.
    HideRentalDress();
    // Worked out after the preview has ended, because that may put the template back to blank.
    // From here on it says whether the template's own items may stay.
    const bool granted = templateId != kBlankTemplate && IsItemPermitted(templateId);
    // A background that needs a permit may stay only if the permitted template set it and it is
    // still the current one.
    if (!IsItemPermitted(bgId) && !(granted && bgId == templateBg_)) OnPhotoClick(1);
    if (!IsItemPermitted(poseId)) OnPoseClick(kFirstPose);  // no pose (-1) is permitted
    for (size_t k = 1; k < moveRectList.size(); ++k) {
        MoveItem* m = MoveItemAt(static_cast<int>(k));
        if (!m || !m->gameObject()->activeSelf() || IsItemPermitted(m->id)) continue;
        if (granted && PlacedByTemplate(*m)) continue;
        m->OnClose();
    }
    // Follows the loop because OnClose selects the doll holder, which would leave the edit bar
    // switched on.
    UpdateItemUI(-1);
    // The bars go last, so that the screen under the frame shows the photo alone.
    SetOn(up, false);
    SetOn(middle, false);
    SetOn(down, false);
}

// Both slot and sticker must match: a slot the player has emptied and filled with another sticker
// does not pass.
bool PhotoMain::PlacedByTemplate(const MoveItem& item) const {
    return std::find(templateElements_.begin(), templateElements_.end(),
                     std::pair{item.index, item.id}) != templateElements_.end();
}

void PhotoMain::CloseForDone() {
    // Copied first, so that nothing of this screen is touched after Hide.
    std::function<void()> done = onDone;
    Hide();
    if (done) done();
}

bool PhotoMain::IsItemPermitted(int id) {
    const stickerExcelItem* row = StickerRow(id);
    // Ids without a row, such as -1 for no pose, need no permit.
    if (!row) return true;
    // Just unlock types 1 and 2 have to be owned or rented.
    if (row->unlockType != 1 && row->unlockType != 2) return true;
    DressManager& dm = *DressManager::Instance();
    return dm.IsUnlockDress(id) || dm.IsRentalDressValid(id);
}

// ------------------------------------------------------------------ export and import

void PhotoMain::ExportLayoutToClipboard() {
    PhotoLayout::Composition c = CurrentComposition();
    // Written without the frame offset, since the import places elements at the stored y and adds
    // nothing.
    std::shared_ptr<PhotoLayout::Record> record = PhotoLayout::Build(c, false);
    const std::string text = PhotoLayout::ToJson(*record);
    eng::Clipboard::SetText(text);
    eng::Log::Error(text);
}

void PhotoMain::ImportLayoutFromClipboard() {
    const std::string text = eng::Clipboard::GetText();
    if (text.empty()) return;
    PhotoLayout::Record record;
    std::string error;
    // Text that cannot be read stops the import before anything on screen has changed.
    if (!JsonRecord::Read(text, record, &error)) {
        eng::Log::Error("数据解析失败" + error);
        return;
    }
    OnSizeClick(record.sizePath);
    OnPhotoClick(record.bgPath);
    DressRoleData outfit;
    outfit.InitData(record.dressPath.value_or(""));
    dressRoleData.DeepCopy(outfit);
    if (dressRole) {
        // Cleared before dressing, so nothing of the previous outfit stays under the imported one.
        dressRole->ClearAllSlot();
        dressRole->WearOn(ConstClass::DefaultRole, true);
        dressRole->WearOnForDress(dressRoleData.dressData());
    }
    if (record.posePath != -1) OnPoseClick(record.posePath);
    // The calls above each ticked the list with their own id, so the tick is set once more for the
    // tab on show.
    if (dressTypeIndex == kSizeTab)
        SelectItemCell(record.sizePath);
    else if (dressTypeIndex == kBgTab)
        SelectItemCell(record.bgPath);
    else
        SelectItemCell(record.posePath);
    eng::GameObject* layer = photoBan.get();
    if (!layer) return;
    CloseAllStickers();
    int next = 1;
    // Includes the doll holder, so it is one more than the number of sticker elements: with 4
    // children next runs from 1 to 3.
    const int children = layer->transform()->childCount();
    if (record.moveDataList)
        for (const auto& entry : *record.moveDataList) {
            if (!entry) continue;
            const auto placement = PhotoLayout::ReadEntry(*entry);
            if (!placement) {
                eng::Log::Error("数据解析失败 pos " + entry->pos.value_or(""));
                // Entries placed before the unreadable one stay.
                break;
            }
            MoveItem* item = nullptr;
            if (entry->id != 0) {
                // Every sticker that has an element left is placed.
                if (next >= children) break;
                // Found by name and not by place among the children, because placing elements
                // reorders them.
                item = At<MoveItem>("photoBan/PhotoMove" + std::to_string(next++));
                if (!item) break;
                item->InitSpr(kPhotoFolder + std::to_string(entry->id), entry->id);
            } else {
                item = At<MoveItem>("photoBan/panel");
                if (!item) continue;
            }
            PhotoLayout::Place(*item, *placement);
        }
    UpdateStickerCount();
}

// ------------------------------------------------------------------ the item list

void PhotoMain::InitItemScroll() {
    std::vector<int> wanted;
    if (dressTypeIndex == kSizeTab) {
        // The frame sizes are fixed numbers and not rows of the sticker table.
        wanted = {0, 1, 2};
    } else {
        for (const stickerExcelItem* row :
             DressManager::Instance()->GetPhotoDressExcelList(dressTypeIndex))
            wanted.push_back(row->id);
    }
    PhotoViewPool::Instance()->Fill(photoItemList, wanted.size(), [&](PhotoItem& cell, size_t i) {
        cell.InitItem(cell.transform(), wanted[i]);
    });
    // Brings the strip back to its start, so a new tab does not open at the old one's scroll
    // position.
    if (eng::RectTransform* content = listContent.get()) eng::Tweens::AnchorPosX(content, 0, 0.01f);
}

// An id that is not in the list clears all the ticks.
void PhotoMain::SelectItemCell(int id) {
    for (auto& cell : photoItemList)
        if (PhotoItem* item = cell.get()) item->OnSelete(id);
}

void PhotoMain::StartPreview(int id) {
    rentVideoBan.SetShow(id);
    previewTab_ = dressTypeIndex;
    previewId_ = id;
    // The element is not known yet; OnItemClick fills it in once the sticker has a slot.
    previewElement_ = -1;
}

void PhotoMain::HideRentalDress() {
    // With the popup closed nothing is on trial, and the player's choices must stay.
    if (!rentVideoBan.IsShowing()) return;
    // Goes by the tab where the preview began. A pose or background returns to a fixed default,
    // not to what was chosen before the preview.
    if (previewTab_ == kPoseTab)
        OnPoseClick(kFirstPose);
    else if (previewTab_ == kBgTab)
        OnPhotoClick(1);
    else
        HideRentalItem();
    rentVideoBan.Hide();
    InitItemScroll();
}

void PhotoMain::HideRentalItem() {
    // The previewed item goes, whatever the player has selected since.
    if (previewTab_ == kTemplateTab && previewId_ != -1 && templateId == previewId_) {
        OnTemplateClick(kBlankTemplate);
        // The blank template restores a background only when the topic named one. Without it the
        // template's own is still showing and gives way to background 1 if the player may not use
        // it.
        if (!IsItemPermitted(bgId)) OnPhotoClick(ootdBgId != -1 ? ootdBgId : 1);
    } else if (MoveItem* m = MoveItemAt(previewElement_);
               m && previewElement_ > 0 && m->gameObject()->activeSelf() && m->id == previewId_) {
        // Reached only when the noted element is active and still shows the previewed sticker, so
        // a slot refilled with something else is left alone.
        m->OnClose();
    }
    // Forgotten here, so a second call finds nothing to take back.
    previewId_ = -1;
    previewElement_ = -1;
}
