#include "game/photo/PhotoMain.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>

#include "engine/core/Clipboard.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/i18n/Localization.h"
#include "engine/log/Log.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Material.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/data/CommonData.h"
#include "game/data/JsonRecord.h"
#include "game/doll/DollManager.h"
#include "game/doll/DollView.h"
#include "game/dress/DressManager.h"
#include "game/dress/DressUi.h"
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

using dressui::At;
using dressui::Child;

void SetOn(const eng::Handle<eng::GameObject>& go, bool on) {
    if (eng::GameObject* g = go.get()) g->SetActive(on);
}

const stickerExcelItem* StickerRow(int id) {
    const auto* table = GlobalExcelData::stickerData.get();
    return table ? table->GetstickerExcelItem(id) : nullptr;
}

const ootdExcelItem* CurrentOotdRow() {
    const auto* table = GlobalExcelData::ootdData.get();
    return table ? table->GetootdExcelItem(DressLinks::ootdRankPhase()) : nullptr;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

std::optional<int> ParseInt(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<float> ParseDecimal(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

eng::RectTransform* RectOf(eng::Transform* t) {
    return dynamic_cast<eng::RectTransform*>(t);
}

eng::Vec2 CanvasSize() {
    UiManager* manager = UiManager::_instance.get();
    return manager ? manager->panelSize : eng::Vec2{1080, 1920};
}

}  // namespace

// ------------------------------------------------------------------ tabs and mask

PhotoType::PhotoType(eng::Transform* root, int newCode) : transform(root), code(newCode) {
    eng::GameObject* go = root->gameObject();
    red = dressui::Child(go, "red");
    bg = dressui::Child(go, "bg");
    check = dressui::Child(go, "check");
    text = dressui::At<eng::Text>(go, "Text");
}

void PhotoType::SetSelected(bool selected) {
    SetOn(check, selected);
    SetOn(bg, !selected);
    const float grey = selected ? 1.0f : 0.4f;
    if (eng::Text* t = text.get()) t->SetColor({grey, grey, grey, 1});
}

PhotoMaskItem::PhotoMaskItem(eng::GameObject* root) : transform(root->transform()) {
    auto* image = root->GetComponent<eng::Image>();
    auto asset = std::dynamic_pointer_cast<eng::Material>(
        Loader::LoadAsset<eng::MaterialAsset>(std::string(kMaterialPath) + ".mat"));
    if (!asset) {
        eng::Log::Error("[PhotoMain] no mask material " + std::string(kMaterialPath));
        asset = eng::Material::CreateMaskedWindow({540, 540}, {0, 40});
    }
    // The studio moves the window; the shared asset stays as it was loaded.
    material = asset->Clone();
    if (image) image->SetMaterial(material);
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

void PhotoMain::FrameRange(int size, float canvasHeight, float& minY, float& maxY) {
    const float o = std::max(0.0f, (canvasHeight - 1920) / 2);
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
    bg = dressui::At<eng::Image>(root, "bg");
    up = dressui::Child(root, "up");
    down = dressui::Child(root, "down");
    middle = dressui::Child(root, "middle");
    photoBan = dressui::Child(root, "photoBan");
    maskBan = dressui::Child(root, "maskBan");
    photoBtn = dressui::Child(root, "up/photoBtn");
    photoBtn2 = dressui::Child(root, "down/photoBtn2");
    titleText = dressui::At<eng::Text>(root, "up/titleText");
    editBan = dressui::Child(root, "middle/ban");
    slider = dressui::At<eng::Slider>(root, "middle/ban/sliderBan");
    counterText = dressui::At<eng::Text>(
        root, "down/typeScroll/Viewport/Content/TypeItem (3)/dialogItem/Text");
    if (eng::Text* t = counterText.get())
        if (eng::Transform* parent = t->transform()->parent()) dialogItem = parent->gameObject();
    if (auto* content = dressui::At<eng::RectTransform>(root, "down/roleScroll/Viewport/Content"))
        listContent = content;

    eng::Handle<PhotoMain> self = this;
    auto bind = [&](const char* path, void (PhotoMain::*handler)()) {
        if (auto* b = dressui::At<eng::Button>(root, path))
            b->onClick.AddListener([self, handler] {
                if (PhotoMain* p = self.get()) (p->*handler)();
            });
    };
    bind("up/backBtn", &PhotoMain::OnBackBtnClick);
    bind("up/photoBtn", &PhotoMain::OnCapture);
    bind("down/photoBtn2", &PhotoMain::OnCapture);
    bind("middle/ban/filpBtn", &PhotoMain::FlipItem);
    bind("middle/ban/resetBtn", &PhotoMain::ResetItemScale);
    bind("middle/ban/downBtn", &PhotoMain::BringItemToFront);
    bind("middle/ban/upBtn", &PhotoMain::SendItemToBack);
    bind("middle/exportBtn", &PhotoMain::ExportLayoutToClipboard);
    bind("middle/loadBtn", &PhotoMain::ImportLayoutFromClipboard);
    if (eng::Slider* s = slider.get())
        s->onValueChanged.AddListener([self](float v) {
            if (PhotoMain* p = self.get()) p->OnSliderChanged(v);
        });
    // Each tab's face carries its button; the code is read when it is tapped.
    if (eng::GameObject* content = dressui::Child(root, "down/typeScroll/Viewport/Content")) {
        eng::Transform* t = content->transform();
        for (int i = 0; i < t->childCount() && i < 5; ++i) {
            eng::GameObject* face = dressui::Child(t->GetChild(i)->gameObject(), "bg");
            if (auto* b = face ? face->GetComponent<eng::Button>() : nullptr)
                b->onClick.AddListener([self, i] {
                    if (PhotoMain* p = self.get())
                        p->OnTypeClick(p->tabCodes[static_cast<size_t>(i)]);
                });
        }
    }

    if (eng::GameObject* mask = maskBan.get()) maskItem = std::make_unique<PhotoMaskItem>(mask);
    if (eng::GameObject* ban = dressui::Child(root, "rentVideoBan")) rentVideoBan.Init(ban);

    const eng::Vec2 canvas = CanvasSize();
    for (int i = 0; i < 3; ++i) {
        eng::GameObject* cut = dressui::Child(root, "middle/cut" + std::to_string(i + 1));
        MoveItem* item = cut ? cut->GetComponent<MoveItem>() : nullptr;
        if (!item) continue;
        cuts[static_cast<size_t>(i)] = item;
        float minY = 0, maxY = 0;
        FrameRange(i, canvas.y, minY, maxY);
        item->Init(0, 0, minY, maxY, false, true, true);
    }
    moveRectList.clear();
    if (eng::GameObject* layer = photoBan.get()) {
        eng::Transform* t = layer->transform();
        if (eng::GameObject* holder = dressui::Child(layer, "panel"))
            if (MoveItem* item = holder->GetComponent<MoveItem>()) {
                item->Init(0, true);
                item->Init(-canvas.x / 2, canvas.x / 2, -canvas.y / 2, canvas.y / 2, true, true,
                           false);
                moveRectList.emplace_back(RectOf(holder->transform()));
            }
        for (int k = 1; k < t->childCount(); ++k) {
            eng::Transform* c = t->GetChild(k);
            if (MoveItem* item = c->gameObject()->GetComponent<MoveItem>()) item->Init(k, true);
            moveRectList.emplace_back(RectOf(c));
        }
    }
    SetOn(dressui::Child(root, "middle/exportBtn"), false);
    SetOn(dressui::Child(root, "middle/loadBtn"), false);
    Listen(true);
    ApplyOOTDMode();
    OnHideDressUI();
}

void PhotoMain::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    auto mask = Delegate<float, float>::Bind(this, &PhotoMain::OnMaskMoved);
    auto index = Delegate<int>::Bind(this, &PhotoMain::UpdateItemUI);
    auto hide = Delegate<>::Bind(this, &PhotoMain::OnHideDressUI);
    if (on) {
        EventCenter::AddListener(FunctionType::PhotoUpdateMaskPos, mask);
        EventCenter::AddListener(FunctionType::PhotoUpdateItemIndex, index);
        EventCenter::AddListener(FunctionType::HideDressUI, hide);
    } else {
        EventCenter::RemoveListener(FunctionType::PhotoUpdateMaskPos, mask);
        EventCenter::RemoveListener(FunctionType::PhotoUpdateItemIndex, index);
        EventCenter::RemoveListener(FunctionType::HideDressUI, hide);
    }
}

void PhotoMain::OnDestroy() {
    Listen(false);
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
    if (!ootd) {
        if (eng::GameObject* content =
                dressui::Child(_obj.get(), "down/typeScroll/Viewport/Content"))
            if (content->transform()->childCount() > 0)
                content->transform()->GetChild(0)->gameObject()->SetActive(false);
        dressTypeIndex = kBgTab;
    } else {
        dressTypeIndex = kTemplateTab;
    }
}

void PhotoMain::SetShow(std::function<void()> close, const DressRoleData& outfit,
                        std::function<void()> done) {
    Show();
    onClose = std::move(close);
    onDone = std::move(done);
    dressRoleData.DeepCopy(outfit);
    AnalyticsController::Analyticsui_open("photo", -1);
    if (eng::GameObject* content = dressui::Child(_obj.get(), "down/typeScroll/Viewport/Content")) {
        eng::Transform* t = content->transform();
        for (int i = 0; i < 5 && i < t->childCount(); ++i)
            typeItems[static_cast<size_t>(i)] =
                std::make_unique<PhotoType>(t->GetChild(i), tabCodes[static_cast<size_t>(i)]);
    }
    if (eng::RectTransform* content = listContent.get())
        PhotoViewPool::Instance()->pool().setMtrans(content);
    if (const auto* globals = GlobalExcelData::globalExcelData.get())
        SetBgSprite(globals->GetParam1("photoDefaultBg"));
    // The backgrounds are drawn for 1080 x 1920: they cover taller canvases keeping shape.
    if (eng::Image* image = bg.get()) {
        const eng::Vec2 canvas = CanvasSize();
        const float k = std::max({1.0f, canvas.x / 1080, canvas.y / 1920});
        image->transform()->SetLocalScale({k, k, 1});
    }
    DressManager& dm = *DressManager::Instance();
    dm.CleanPhoto();
    if (IsOOTDLook() && dm.panelType == kOOTDMode) {
        dm.InitOOTDPhotoData();
        if (const ootdExcelItem* topic = CurrentOotdRow()) {
            const auto parts = StringUtility::Split(topic->buttonImg, '#');
            if (parts.size() > 2)
                if (const auto* table = GlobalExcelData::stickerData.get())
                    for (const stickerExcelItem& row : table->items)
                        if (row.bgImg == parts[2]) {
                            ootdBgId = row.id;
                            OnPhotoClick(ootdBgId);
                            break;
                        }
        }
    } else {
        dm.InitPhotoData();
    }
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
    eng::GameObject* holder = dressui::Child(photoBan.get(), "panel");
    if (!holder) return;
    dressRole = DollManager::Instance()->CreateDollDress(holder->transform(), false);
    if (!dressRole) return;
    dressRole->WearOnForDress(dressRoleData.dressData());
    DollManager::Instance()->PlayAnimationIdle(dressRole.get());
    dressRole->SetScale(0.7f, false, 0.5f);
    dressRole->SetPosition({0, -592, 0}, false, 0.5f, 0, {});
}

void PhotoMain::SetFramesTouchable(bool on) {
    for (auto& cut : cuts)
        if (MoveItem* m = cut.get())
            if (auto* image = m->gameObject()->GetComponent<eng::Image>())
                image->SetRaycastTarget(on);
}

void PhotoMain::SetBgSprite(const std::string& name) {
    eng::Image* image = bg.get();
    if (!image || name.empty()) return;
    if (auto sprite = EaseUse::LoadSpriteJpg(kPhotoFolder + name)) image->SetSprite(sprite);
}

void PhotoMain::Hide() {
    onClose = nullptr;
    PhotoViewPool& pool = *PhotoViewPool::Instance();
    for (auto& cell : photoItemList)
        if (PhotoItem* item = cell.get()) pool.Remove(item);
    photoItemList.clear();
    DressManager::Instance()->CleanPhoto();
    UiScreen::Hide();
}

// ------------------------------------------------------------------ tabs

void PhotoMain::OnTypeClick(int code) {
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
        default:
            return poseId;
    }
}

void PhotoMain::RefreshTypeTabs() {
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
    const int shown = size == 1 ? 1 : size == 2 ? 2 : 0;
    if (MoveItem* m = cuts[static_cast<size_t>(shown)].get()) {
        m->gameObject()->SetActive(true);
        m->SetPosition(0, 40);
        m->targetPos = {0, 40};
    }
    if (maskItem) {
        static constexpr float kWindows[3][2] = {{540, 540}, {468, 624}, {540, 405}};
        maskItem->UpdateSize(kWindows[shown][0], kWindows[shown][1]);
        maskItem->UpdateCenter(0, 40);
    }
    SelectItemCell(size);
}

void PhotoMain::OnPhotoClick(int id) {
    bgId = id;
    if (const stickerExcelItem* row = StickerRow(id)) SetBgSprite(row->bgImg);
    SelectItemCell(id);
}

void PhotoMain::OnPoseClick(int id) {
    poseId = id;
    if (dressRole)
        DollManager::Instance()->PlayAnimationOnceLoop(dressRole.get(),
                                                       "pose" + std::to_string(id - 1000));
    SelectItemCell(id);
}

void PhotoMain::OnTemplateClick(int id) {
    if (id == kBlankTemplate) {
        if (templateId == kBlankTemplate) return;
        CloseAllStickers();
        if (ootdBgId != -1) OnPhotoClick(ootdBgId);
    } else {
        ApplyTemplate(id);
    }
    templateId = id;
    SelectItemCell(id);
}

void PhotoMain::ApplyTemplate(int id) {
    const stickerExcelItem* row = StickerRow(id);
    if (!row || row->templateInfo.empty()) return;
    CloseAllStickers();
    const auto parts = StringUtility::Split(row->templateInfo, '|');
    if (auto background = ParseInt(parts[0])) OnPhotoClick(*background);
    for (size_t p = 1; p < parts.size(); ++p) {
        if (parts[p].empty()) continue;
        const auto fields = StringUtility::Split(parts[p], '#');
        if (fields.size() < 5) continue;
        const auto element = ParseInt(fields[0]);
        const auto scale = ParseInt(fields[1]);
        const auto mirror = ParseInt(fields[2]);
        const auto x = ParseDecimal(fields[3]);
        const auto y = ParseDecimal(fields[4]);
        if (!element || !scale || !mirror || !x || !y) {
            eng::Log::Error(eng::Format("[PhotoMain] template {0}: unreadable entry \"{1}\"", id,
                                        std::string(parts[p])));
            break;
        }
        MoveItem* item = nullptr;
        if (*element != 0) {
            item = GetFreeStickerSlot();
            if (!item) break;
            item->InitSpr(kPhotoFolder + std::to_string(*element), *element);
            const stickerExcelItem* sticker = StickerRow(*element);
            item->SetLock(sticker && !sticker->isActive);
        } else {
            eng::GameObject* holder = dressui::Child(photoBan.get(), "panel");
            item = holder ? holder->GetComponent<MoveItem>() : nullptr;
            if (!item) continue;
            holder->SetActive(true);
        }
        item->SetPosition(*x / 100, *y / 100);
        item->targetPos = {*x / 100, *y / 100};
        const float s = static_cast<float>(*scale) / 100;
        item->transform()->SetLocalScale({*mirror < 0 ? -s : s, s, s});
        item->UpdateData();
        item->transform()->SetAsLastSibling();
    }
    UpdateItemUI(-1);
}

MoveItem* PhotoMain::MoveItemAt(int index) {
    if (index < 0 || index >= static_cast<int>(moveRectList.size())) return nullptr;
    eng::RectTransform* r = moveRectList[static_cast<size_t>(index)].get();
    return r ? r->gameObject()->GetComponent<MoveItem>() : nullptr;
}

MoveItem* PhotoMain::GetFreeStickerSlot() {
    for (int k = 1; k < static_cast<int>(moveRectList.size()); ++k) {
        eng::RectTransform* r = moveRectList[static_cast<size_t>(k)].get();
        if (r && !r->gameObject()->activeSelf()) return r->gameObject()->GetComponent<MoveItem>();
    }
    return nullptr;
}

void PhotoMain::CloseAllStickers() {
    for (int k = 1; k < static_cast<int>(moveRectList.size()); ++k) {
        eng::RectTransform* r = moveRectList[static_cast<size_t>(k)].get();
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
    if (rentVideoBan.IsShowing() && previewId_ == id && previewElement_ == -1)
        previewElement_ = item->index;
    UpdateStickerCount();
}

void PhotoMain::PlaceSticker(MoveItem* item, int id) {
    item->gameObject()->SetActive(true);
    item->transform()->SetAsLastSibling();
    item->InitSpr(kPhotoFolder + std::to_string(id), id);
    item->SetLock(false);
}

void PhotoMain::UpdateItemUI(int index) {
    itemIndex = index;
    if (index == -1) {
        SetOn(editBan, false);
    } else {
        SetOn(editBan, true);
        if (MoveItem* m = MoveItemAt(index))
            SyncSliderToScale(std::abs(m->transform()->localScale().x));
    }
    UpdateStickerCount();
}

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
    s.x = -s.x;
    m->transform()->SetLocalScale(s);
    m->UpdateData();
}

void PhotoMain::OnSliderChanged(float v) {
    MoveItem* m = MoveItemAt(itemIndex);
    if (!m) return;
    const float s = v < 0 ? 0.5f : 0.5f + std::min(v, 1.0f) * 1.5f;
    const float x = m->transform()->localScale().x;
    m->transform()->SetLocalScale({x < 0 ? -s : s, s, s});
    m->UpdateData();
}

void PhotoMain::SyncSliderToScale(float scale) {
    if (eng::Slider* s = slider.get())
        s->SetValueWithoutNotify(std::clamp((scale - 0.5f) / 1.5f, 0.0f, 1.0f));
}

void PhotoMain::ResetItemScale() {
    MoveItem* m = MoveItemAt(itemIndex);
    if (!m) return;
    const float x = m->transform()->localScale().x;
    m->transform()->SetLocalScale({x < 0 ? -1.0f : 1.0f, 1, 1});
    m->UpdateData();
    if (eng::Slider* s = slider.get()) s->SetValueWithoutNotify(1.0f / 3);
}

void PhotoMain::BringItemToFront() {
    if (MoveItem* m = MoveItemAt(itemIndex)) m->transform()->SetAsLastSibling();
}

void PhotoMain::SendItemToBack() {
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
    if (IsOOTDLook())
        SetOn(photoBtn2, on);
    else
        SetOn(photoBtn, on);
}

void PhotoMain::OnBackBtnClick() {
    if (onClose) {
        auto close = onClose;
        close();
    }
    Hide();
}

void PhotoMain::OnShowBtn() {
    if (eng::GameObject* holder = dressui::Child(photoBan.get(), "panel"))
        holder->transform()->SetLocalPosition({0, -506, 0});
    SetOn(up, true);
    SetOn(down, true);
}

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
    c.frame = PhotoLayout::ShownFrame(middle.get() ? middle->transform() : nullptr);
    c.sizeIndex = sizeIndex;
    c.bgId = bgId;
    c.poseId = poseId;
    c.outfit = &dressRoleData;
    return c;
}

void PhotoMain::PrepareCapture() {
    // What the player neither owns nor rents never reaches a photo: the preview ends as a
    // tab change ends it, and anything locked left over goes back to a free choice.
    HideRentalDress();
    if (!IsItemPermitted(bgId)) OnPhotoClick(1);
    if (poseId != -1 && !IsItemPermitted(poseId)) OnPoseClick(kFirstPose);
    for (size_t k = 1; k < moveRectList.size(); ++k) {
        MoveItem* m = MoveItemAt(static_cast<int>(k));
        if (m && m->gameObject()->activeSelf() && !IsItemPermitted(m->id)) m->OnClose();
    }
    UpdateItemUI(-1);
    SetOn(up, false);
    SetOn(middle, false);
    SetOn(down, false);
}

void PhotoMain::CloseForDone() {
    std::function<void()> done = onDone;
    Hide();
    if (done) done();
}

bool PhotoMain::IsItemPermitted(int id) {
    const stickerExcelItem* row = StickerRow(id);
    if (!row) return true;
    if (row->unlockType != 1 && row->unlockType != 2) return true;
    DressManager& dm = *DressManager::Instance();
    return dm.IsUnlockDress(id) || dm.IsRentalDressValid(id);
}

// ------------------------------------------------------------------ export and import

void PhotoMain::ExportLayoutToClipboard() {
    PhotoLayout::Composition c = CurrentComposition();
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
        dressRole->ClearAllSlot();
        dressRole->WearOn(ConstClass::DefaultRole, true);
        dressRole->WearOnForDress(dressRoleData.dressData());
    }
    if (record.posePath != -1) OnPoseClick(record.posePath);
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
    const int children = layer->transform()->childCount();
    if (record.moveDataList)
        for (const auto& entry : *record.moveDataList) {
            if (!entry) continue;
            const std::string posText = entry->pos.value_or("");
            const auto pos = StringUtility::Split(posText, '#');
            const auto x = ParseDecimal(pos[0]);
            const auto y = pos.size() > 1 ? ParseDecimal(pos[1]) : std::nullopt;
            if (!x || !y) {
                eng::Log::Error("数据解析失败 pos " + posText);
                break;
            }
            MoveItem* item = nullptr;
            if (entry->id != 0) {
                // Every sticker that has an element left is placed.
                if (next >= children) break;
                eng::GameObject* go = dressui::Child(layer, "PhotoMove" + std::to_string(next++));
                item = go ? go->GetComponent<MoveItem>() : nullptr;
                if (!item) break;
                item->InitSpr(kPhotoFolder + std::to_string(entry->id), entry->id);
            } else {
                eng::GameObject* holder = dressui::Child(layer, "panel");
                item = holder ? holder->GetComponent<MoveItem>() : nullptr;
                if (!item) continue;
            }
            item->gameObject()->SetActive(true);
            item->transform()->SetLocalPosition({*x / 100, *y / 100, 0});
            item->targetPos = {*x / 100, *y / 100};
            const float s = std::abs(static_cast<float>(entry->scale)) / 100;
            item->transform()->SetLocalScale({static_cast<float>(entry->scale) / 100, s, s});
            item->UpdateData();
            item->transform()->SetAsLastSibling();
        }
    UpdateStickerCount();
}

// ------------------------------------------------------------------ the item list

void PhotoMain::InitItemScroll() {
    std::vector<int> wanted;
    if (dressTypeIndex == kSizeTab) {
        wanted = {0, 1, 2};
    } else {
        for (const stickerExcelItem* row :
             DressManager::Instance()->GetPhotoDressExcelList(dressTypeIndex))
            wanted.push_back(row->id);
    }
    photoItemList.erase(
        std::remove_if(photoItemList.begin(), photoItemList.end(),
                       [](const eng::Handle<PhotoItem>& h) { return !h.IsAlive(); }),
        photoItemList.end());
    PhotoViewPool& pool = *PhotoViewPool::Instance();
    for (size_t i = 0; i < wanted.size(); ++i) {
        if (i < photoItemList.size()) {
            PhotoItem* cell = photoItemList[i].get();
            cell->InitItem(cell->transform(), wanted[i]);
        } else if (PhotoItem* cell = pool.Get(wanted[i])) {
            photoItemList.emplace_back(cell);
        }
    }
    TrimItemGrid(static_cast<int>(wanted.size()));
    if (eng::RectTransform* content = listContent.get()) eng::Tweens::AnchorPosX(content, 0, 0.01f);
}

void PhotoMain::TrimItemGrid(int count) {
    PhotoViewPool& pool = *PhotoViewPool::Instance();
    while (static_cast<int>(photoItemList.size()) > count) {
        if (PhotoItem* cell = photoItemList[static_cast<size_t>(count)].get()) pool.Remove(cell);
        photoItemList.erase(photoItemList.begin() + count);
    }
}

void PhotoMain::SelectItemCell(int id) {
    for (auto& cell : photoItemList)
        if (PhotoItem* item = cell.get()) item->OnSelete(id);
}

void PhotoMain::StartPreview(int id) {
    rentVideoBan.SetShow(id);
    previewTab_ = dressTypeIndex;
    previewId_ = id;
    previewElement_ = -1;
}

void PhotoMain::HideRentalDress() {
    if (!rentVideoBan.IsShowing()) return;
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
        if (!IsItemPermitted(bgId)) OnPhotoClick(ootdBgId != -1 ? ootdBgId : 1);
    } else if (MoveItem* m = MoveItemAt(previewElement_);
               m && previewElement_ > 0 && m->gameObject()->activeSelf() && m->id == previewId_) {
        m->OnClose();
    }
    previewId_ = -1;
    previewElement_ = -1;
}
