/*
 * Runs the dress-up screen for a mode number and keeps three things in step: the edited outfit in
 * DressManager, the doll, and the grid of cells. SetShow loads the mode's lists and outfit and
 * opens the first category. A worn or removed piece arrives as an event and goes through
 * OnWearItem, which changes the doll and the outfit and then the last permitted outfit. Saving and
 * the photo studio pass on only a permitted copy. Callbacks of animations and ads hold a handle,
 * because the screen may be gone when they run.
 */
#include "game/dress/DressPanel.h"

#include <algorithm>
#include <set>
#include <utility>

#include "engine/anim/Animator.h"
#include "engine/core/Clipboard.h"
#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/i18n/Localization.h"
#include "engine/log/Log.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ads/AdsController.h"
#include "game/audio/MusicManager.h"
#include "game/data/CommonData.h"
#include "game/data/DressRoleData.h"
#include "game/data/GuideManager.h"
#include "game/data/OutfitText.h"
#include "game/data/PersistentDataManager.h"
#include "game/doll/DollManager.h"
#include "game/dress/ArchivePanel.h"
#include "game/dress/DressManager.h"
#include "game/events/EventCenter.h"
#include "game/events/EventTypes.h"
#include "game/nav/Nav.h"
#include "game/overlays/GeneralTips.h"
#include "game/resources/EaseUse.h"
#include "game/resources/ResourcesTools.h"
#include "game/services/AnalyticsController.h"
#include "game/tables/GlobalExcelData.h"
#include "game/toolbox/Tools.h"
#include "game/ui/GameTipsPool.h"
#include "game/ui/UiManager.h"

namespace {

// The screen's doll as the wardrobe rules see it.
class DollAdapter : public IDressDoll {
public:
    // Made on the stack for one change and never kept, so the bare pointer does not outlive the
    // call. With a null doll both calls do nothing and the wardrobe rules still run on the outfit.
    explicit DollAdapter(DollView* doll) : doll_(doll) {}
    void WearOn(const std::string& id, bool clashCheck) override {
        if (doll_) doll_->WearOn(id, clashCheck);
    }
    void TakeOff(const std::string& id, bool restore) override {
        if (doll_) doll_->TakeOff(id, restore);
    }

private:
    DollView* doll_;
};

PersistentDataJson& Record() {
    return PersistentDataManager::Instance()->Data();
}

GameStatistical& Statistics() {
    auto& record = Record();
    if (!record.gameStatistical) record.gameStatistical = std::make_shared<GameStatistical>();
    return *record.gameStatistical;
}

DressManager& Dm() {
    return *DressManager::Instance();
}

// The canvas the screens are laid out for: the reference of the manager's canvas scaler;
// none without a manager.
eng::Vec2 ReferenceCanvas() {
    UiManager* manager = UiManager::_instance.get();
    auto* scaler = manager ? manager->GetComponent<eng::CanvasScaler>() : nullptr;
    return scaler ? scaler->referenceResolution() : eng::Vec2{};
}

DressRoleData DefaultOutfit() {
    DressRoleData outfit;
    if (const auto* globals = GlobalExcelData::globalExcelData.get())
        outfit.InitData(globals->GetParam1("Default_dressup"));
    return outfit;
}

// Buttons the clean-view switch hides, by path.
constexpr const char* kSwitchButtons[] = {"up/ban/delBtn", "up/ban/randomBtn", "up/ban/loadBtn",
                                          "up/ban/cutBtn", "down/saveBtn"};

}  // namespace

// ------------------------------------------------------------------ building

void DressPanel::Init(eng::GameObject* root) {
    UiBase::Init(root);
    OnClick("up/ban/delBtn", &DressPanel::ResetToDefaultOutfit);
    OnClick("up/ban/randomBtn", &DressPanel::OnRandomBtnClick);
    OnClick("up/ban/loadBtn", &DressPanel::OnLoadBtnClick);
    OnClick("up/ban/cutBtn", &DressPanel::OnCutBtnClick);
    OnClick("up/backBtn", &DressPanel::OnBackBtnClick);
    OnClick("down/saveBtn", &DressPanel::OnSaveBtnClick);
    OnClick("down/momentsBtn", &DressPanel::OnMomentsBtnClick);
    OnClick("down/momentsBtn2", &DressPanel::OnMomentsBtnClick);
    OnClick("down/exportBtn", &DressPanel::OnExportBtnClick);
    OnClick("down/loadBtn", &DressPanel::OnImportBtnClick);

    if (eng::GameObject* ban = Child("rentVideoBan")) rentVideoBan.Init(ban);
    eng::GameObject* trophyRoot = Child("up/Trophy");
    eng::GameObject* diamondRoot = Child("up/Diamond");
    trophy = std::make_unique<CoinItem>(trophyRoot ? trophyRoot->transform() : nullptr);
    diamond = std::make_unique<CoinItem>(diamondRoot ? diamondRoot->transform() : nullptr);
    SetChildActive("up/gmScore", false);
    SetChildActive("down/momentsBtn2", false);
    SetChildActive("down/exportBtn", false);
    SetChildActive("down/loadBtn", false);
    SetChildActive("green", CommonData::Instance()->isGreenGM);
    if (auto* up = At<eng::RectTransform>("up")) Tools::Instance()->SetResolution(up);
    trophy->SetItem(1, false, -1);
    diamond->SetItem(0, false, -1);

    if (eng::GameObject* bar = Child("down/bigTypeBan")) {
        eng::Transform* t = bar->transform();
        // The child's position is its category: tab 0 stands for entry 0 of bigTypeConflictList,
        // which is mainType 1. At most 4 children are used.
        for (int i = 0; i < t->childCount() && i < 4; ++i)
            bigTypeItems.push_back(std::make_unique<BigTypeItem>(t->GetChild(i)->gameObject(), i));
    }
    if (eng::GameObject* content = Child("down/typeScroll/Viewport/Content")) {
        eng::Transform* t = content->transform();
        // Ten tabs at most serve all categories. UpdateType gives them the slots of the chosen
        // one, and slots beyond the last tab are not shown.
        for (int i = 0; i < t->childCount() && i < 10; ++i)
            typeItems.push_back(std::make_unique<TypeItem>(t->GetChild(i)->gameObject(), i));
    }
    Listen(FunctionType::UpdateTrophy, &DressPanel::OnUpdateTrophy);
    Listen(FunctionType::UpdateDiamond, &DressPanel::OnUpdateDiamond);
    Listen(FunctionType::HideDressUI, &DressPanel::OnHideDressUI);
    Listen(FunctionType::DressTypeClick, &DressPanel::OnDressTypeClick);
    Listen(FunctionType::ClickDollForDress, &DressPanel::OnClickDollForDress);
}

void DressPanel::OnDestroy() {
    UiBase::OnDestroy();
    grid.Clear();
}

void DressPanel::OnUpdateTrophy() {
    if (trophy) trophy->SetItem(1, false, -1);
}
void DressPanel::OnUpdateDiamond() {
    if (diamond) diamond->SetItem(0, false, -1);
}
void DressPanel::OnClickDollForDress(int id, bool worn) {
    OnWearItem(id, worn);
}
void DressPanel::OnDressTypeClick(int slot) {
    OnTypeClick(slot);
}

// Clean empties the slot lists and the edited outfit, so code that still needs the outfit takes
// its copy before calling this.
void DressPanel::Hide() {
    // Cells leave with the screen; the pool keeps them for the next opening.
    grid.Clear();
    Dm().Clean();
    // The mode ends with the screen: a photo taken later from home or a duel result is
    // never filed as an OOTD entry.
    Dm().panelType = 0;
    UiScreen::Hide();
}

// ------------------------------------------------------------------ opening

float DressPanel::Extra() const {
    UiManager* manager = UiManager::_instance.get();
    const eng::Vec2 reference = ReferenceCanvas();
    if (!manager || reference.y <= 0) return 0;
    // Half of the height the panel has beyond the reference: 2340 against 1920 gives 210, and a
    // shorter panel gives 0. The doll's y is lowered by this much.
    return std::max(0.0f, (manager->panelSize.y - reference.y) / 2);
}

void DressPanel::FitBackground() {
    // The backgrounds are drawn for the reference canvas: they cover taller and wider
    // canvases keeping their shape.
    UiManager* manager = UiManager::_instance.get();
    auto* bg = At<eng::RectTransform>("bg");
    const eng::Vec2 reference = ReferenceCanvas();
    if (!manager || !bg || manager->panelSize.x <= 0 || reference.x <= 0 || reference.y <= 0)
        return;
    // A panel of 1080 by 2340 on a reference of 1080 by 1920 gives ratios of 1 and about 1.22, so
    // the picture grows by 1.22 both ways. The 1.0 keeps it from shrinking on a smaller panel.
    const float k =
        std::max({1.0f, manager->panelSize.x / reference.x, manager->panelSize.y / reference.y});
    bg->SetLocalScale({k, k, 1});
}

void DressPanel::PlaceDoll(float scale, float y, bool animate, float time) {
    if (!dressRole) return;
    dressRole->SetScale(scale, animate, time);
    dressRole->SetPosition({-6, y, 0}, animate, time);
}

void DressPanel::Blocker(bool on) {
    if (UiManager* manager = UiManager::_instance.get()) manager->SwitchNoMask(on, 0);
}

void DressPanel::CreateDressRole() {
    eng::GameObject* parent = Child("middle/panel");
    if (!parent) return;
    dressRole = DollManager::Instance()->CreateDollDress(parent->transform(), true);
    if (!dressRole) return;
    // ApplyMode dresses the doll again if its mode brings an outfit. Mode 4, and mode 0 without a
    // stored home look, bring none, and then the doll keeps what DressManager holds at this
    // moment.
    dressRole->WearOnForDress(Dm().dressRoleData.dressData());
    UiManager* manager = UiManager::_instance.get();
    const float panelScale = manager ? manager->panelScale : 1;
    PlaceDoll(panelScale * kDollScale, kDollY - Extra(), false, 0);
}

// Cuts the text at each # and keeps empty parts, so "a##c" has the parts "a", "" and "c". An index
// outside the parts is logged and answered with the first part, so a cell with fewer entries than
// scenes still gives a picture or title.
std::string DressPanel::Part(const std::string& joined, int index) const {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t end = joined.find('#', start);
        parts.push_back(joined.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    if (index < 0 || index >= static_cast<int>(parts.size())) {
        eng::Log::Error(eng::Format("[DressPanel] no part {0} in \"{1}\"", index, joined));
        return parts.empty() ? std::string() : parts.front();
    }
    return parts[static_cast<size_t>(index)];
}

void DressPanel::SetBg(const std::string& name, bool jpg) {
    auto* bg = At<eng::Image>("bg");
    if (!bg || name.empty()) return;
    auto sprite = jpg ? EaseUse::LoadSpriteJpg(kPhotoFolder + name)
                      : EaseUse::LoadSprite(kPhotoFolder + name);
    if (sprite) bg->SetSprite(sprite);
}

void DressPanel::SetTitle(const std::string& text) {
    if (auto* title = At<eng::Text>("up/tipsBan/Text")) title->SetText(text);
}

void DressPanel::ApplyMode() {
    auto* music = MusicManager::Instance();
    std::optional<DressRoleData> outfit;
    auto show = [this](const char* path, bool on) { SetChildActive(path, on); };
    switch (panelType) {
        case 0:
        case 4:
            if (panelType == 0) {
                if (const auto& home = Record().homeDressRoleDataJson) outfit = *home;
            }
            AnalyticsController::GameTimeType = 1;
            music->PlayMusic("s0", true, 0.5f);
            SetBg("0", true);
            AnalyticsController::Analyticsui_open("dressup", Statistics().dressOpenAllCount);
            break;
        case 5:
        case 6:
            // Modes 5 and 6 start from the default outfit and not from the home look. Their way on
            // is a moments button, so the save button goes and that one is shown.
            outfit = DefaultOutfit();
            AnalyticsController::GameTimeType = 1;
            music->PlayMusic("s0", true, 0.5f);
            SetBg("0", true);
            show("down/saveBtn", false);
            show("down/momentsBtn", true);
            show("up/ban/loadBtn", false);
            show("up/ban/randomBtn", false);
            show("up/ban/cutBtn", false);
            break;
        default: {
            // Duels (1, 3 and any other) and ranking events (2).
            DressDuelLinks::init();
            // Read after init, which sets the duel outfit up anew, so the screen does not start
            // from an older one.
            const DressRoleData* duelOutfit = DressDuelLinks::dressRoleData();
            outfit = duelOutfit ? *duelOutfit : DefaultOutfit();
            const int scene = DressDuelLinks::sceneId();
            const int theme = DressLinks::duelThemeId();
            music->PlayMusic("s1", true, 0.5f);
            if (panelType == 2) {
                AnalyticsController::GameTimeType = 4;
                const auto* table = GlobalExcelData::eventThemeData.get();
                const auto* row = table ? table->GetEventThemeExcelItem(theme) : nullptr;
                if (row)
                    SetBg(Part(row->BannerImg, scene), true);
                else
                    eng::Log::Error(eng::Format("[DressPanel] no EventTheme row {0}", theme));
                Nav::RankEntranceSetShow();
            } else {
                AnalyticsController::GameTimeType = 2;
                const auto* table = GlobalExcelData::themeData.get();
                const auto* row = table ? table->GetThemeExcelItem(theme) : nullptr;
                if (row) {
                    SetBg(Part(row->Img, scene), true);
                    show("up/tipsBan", true);
                    SetTitle(eng::Localization::Translate(Part(row->TitleID, scene)));
                } else {
                    eng::Log::Error(eng::Format("[DressPanel] no Theme row {0}", theme));
                }
            }
            show("up/ban/loadBtn", false);
            show("up/ban/randomBtn", false);
            show("up/ban/cutBtn", false);
            break;
        }
    }
    // Runs after the switch because its "B" layout replaces the background and swaps the moments
    // button that the switch has just set. When it fails, the outfit is not put on either, since
    // SetShow closes the screen at once.
    if (panelType == 6) ootdOk_ = ApplyOotd();
    if (outfit && ootdOk_) {
        Dm().dressRoleData.DeepCopy(*outfit);
        if (dressRole) dressRole->WearOnForDress(Dm().dressRoleData.dressData());
    }
}

bool DressPanel::ApplyOotd() {
    const auto* ootd = GlobalExcelData::ootdData.get();
    const int phase = DressLinks::ootdRankPhase();
    const auto* row = ootd ? ootd->GetootdExcelItem(phase) : nullptr;
    const auto* tags = GlobalExcelData::tagData.get();
    const auto* tag = row && tags ? tags->GettagExcelItem(row->tagID) : nullptr;
    if (!row || !tag) {
        eng::Log::Error(eng::Format(
            "[DressPanel] outfit of the day without its {0} (phase {1}); leaving the screen",
            row ? "tag row" : "ootd row", phase));
        return false;
    }
    SetChildActive("up/tipsBan", true);
    SetTitle(eng::Localization::Translate(std::to_string(tag->languageID)));
    // An unset switch counts as not "B". For "B" the third part of buttonImg is the background and
    // the fourth the banner, as Part counts from 0.
    if (CommonData::Instance()->ootdShow.value_or("") == "B") {
        SetChildActive("down/momentsBtn2", true);
        SetChildActive("down/momentsBtn", false);
        SetBg(Part(row->buttonImg, 2), true);
        if (auto* banner = At<eng::Image>("up/tipsBan"))
            if (auto sprite = EaseUse::LoadSprite(kPhotoFolder + Part(row->buttonImg, 3)))
                banner->SetSprite(sprite);
    }
    return true;
}

// The order carries the opening: the lists must be built before a category is opened, the outfit
// must be in place before SetLastPermitted copies it, and the buttons must have their state before
// OnHideDressUI notes which ones it hides.
void DressPanel::SetShow(int mode, std::function<void()> close) {
    Show();
    panelType = mode;
    // DressManager keeps the mode as well, because TryGetDressLikeState reads it there.
    Dm().panelType = mode;
    Statistics().dressOpenAllCount += 1;
    grid.SetContent(At<eng::RectTransform>("down/roleScroll/Viewport/Content"));
    Dm().InitDressExcelData(mode);
    FitBackground();
    CreateDressRole();
    SetChildActive("up/tipsBan", false);
    SetChildActive("down/saveBtn", true);
    SetChildActive("down/momentsBtn", false);
    ootdOk_ = true;
    ApplyMode();
    if (!ootdOk_) {
        // The OOTD event screen opens this mode only while a phase runs; a missing row
        // must not strand the player on a screen without its tabs.
        GameTipsPool::Instance()->Get(kNoOotdTip);
        // The action has to be set before CloseAndReturn, which runs it after hiding the screen.
        closeAction = std::move(close);
        CloseAndReturn();
        return;
    }
    if (close) closeAction = std::move(close);
    if (!GuideManager::Instance()->isGuideEnd()) SetChildActive("up/ban/cutBtn", false);
    Dm().SetLastPermitted();
    OnHideDressUI();
    OnBigTypeClick(0);
    UpdateSaveBtn();
    SetPanelAni("DressPanelInto");
    Blocker(true);
    eng::Handle<DressPanel> self = this;
    InitCall([self] {
        if (self.IsAlive()) self->Blocker(false);
    });
}

// ------------------------------------------------------------------ save and back

void DressPanel::UpdateSaveBtn() {
    if (auto* score = At<eng::Text>("up/gmScore/Text"))
        score->SetText(std::to_string(DressDuelLinks::getDressScore()));
    if (panelType == 0 || panelType == 4 || panelType == 5 || panelType == 6) return;
    const bool ok = DressDuelLinks::isOver() && DressDuelLinks::isCanSave();
    // Grey is only the look: the button still takes clicks, and OnSaveBtnClick then shows the tip
    // that says what is missing. A null material brings the normal look back.
    std::shared_ptr<eng::Material> material = ok ? nullptr : Tools::Instance()->GetUIGray();
    if (auto* image = At<eng::Image>("down/saveBtn")) image->SetMaterial(material);
    if (auto* text = At<eng::Text>("down/saveBtn/Text")) text->SetMaterial(material);
}

// Gives the outfit without pieces the player may not wear. If that differs from the edited one,
// the edited outfit, the doll, the cells and the save button are brought in line with the copy, so
// the screen shows what is about to be stored. When the two are equal, nothing on the screen
// changes.
DressRoleData DressPanel::StoreCopy() {
    DressRoleData copy = Dm().GetPermittedOutfit();
    if (!(copy.dressData() == Dm().dressRoleData.dressData())) {
        rentVideoBan.Hide();
        Dm().dressRoleData.DeepCopy(copy);
        DressDoll(copy);
        UpdateDressItemUnlock();
        UpdateSaveBtn();
    }
    Dm().SetLastPermitted();
    return copy;
}

void DressPanel::DressDoll(const DressRoleData& outfit) {
    if (!dressRole) return;
    // Without the clearing, a piece of the former outfit would stay on wherever the new one has an
    // empty slot. The base piece goes on first and the outfit's pieces follow.
    dressRole->ClearAllSlot();
    dressRole->BodyColorID(1);
    dressRole->WearOn(kBasePiece, true);
    dressRole->WearOnForDress(outfit.dressData());
}

// Puts the end callback in place before the animation starts. atEnd is dropped when the screen is
// gone, so its body may use the screen at once; callbacks it starts in turn run later and need
// their own test.
void DressPanel::PlayExit(std::function<void()> atEnd) {
    eng::Handle<DressPanel> self = this;
    InitEndCall([self, atEnd = std::move(atEnd)] {
        if (self.IsAlive() && atEnd) atEnd();
    });
    SetPanelAni("DressPanelExit");
}

void DressPanel::OnSaveBtnClick() {
    AnalyticsController::Analyticselement_use("dressup_save");
    eng::Handle<DressPanel> self = this;
    if (panelType == 0 || panelType == 4) {
        DressRoleData copy = StoreCopy();
        DressLinks::eventGuide(2);
        Statistics().dressChangeCount += 1;
        DressLinks::overGuideForStep(2);
        DressLinks::saveGuideForStep(3);
        CommonData::Instance()->AddEntranceIndex();
        // The record takes the look and the raised counter and is saved before the ad starts, so
        // both are kept if the game ends during the ad.
        Record().homeDressRoleDataJson = std::make_shared<DressRoleData>(copy);
        PersistentDataManager::Instance()->Save();
        ResourcesTools::Instance()->isInMain = true;
        AdsController::PlayInsertAd("save", "dressup", [self] {
            if (!self.IsAlive()) return;
            self->Blocker(true);
            self->PlayExit([self] {
                self->Blocker(false);
                self->Hide();
                Nav::MainPanelSetShow();
            });
        });
        return;
    }
    // Shows one tip at most: the score is tested first, and the rule of the duel only when the
    // score is enough.
    auto refused = [] {
        if (!DressDuelLinks::isOver()) {
            GameTipsPool::Instance()->Get(30007);
            return true;
        }
        if (!DressDuelLinks::isCanSave()) {
            GameTipsPool::Instance()->Get(30009);
            return true;
        }
        return false;
    };
    if (refused()) return;
    DressRoleData copy = StoreCopy();
    // A preview taken out of the outfit may have cost the score the save rested on.
    if (refused()) return;
    // The duel model gets the outfit before calculateScore is called, so that the score can rest
    // on what was submitted.
    DressDuelLinks::setDressRoleData(copy);
    DressDuelLinks::setRandomCharacterB(panelType);
    if (panelType == 2) {
        AnalyticsController::AnalyticsActivity_start(16);
    } else {
        DressLinks::eventGuide(5);
        DressLinks::overGuideForStep(5);
        DressLinks::saveGuideForStep(6);
    }
    DressDuelLinks::calculateScore();
    Blocker(true);
    PlayExit([self] {
        DressPanel* p = self.get();
        if (!p->dressRole) return;
        p->dressRole->SetScale(0.59f, true, 0.3f);
        p->dressRole->SetPosition({0, -551.65f, 0}, true, 0.3f);
        // The callback hangs on this last move, so the screen hides and the score screen opens
        // only after the doll has moved aside.
        p->dressRole->SetPosition({-254, -551.65f, 0}, true, 0.3f, 0.3f, [self] {
            DressPanel* panel = self.get();
            if (!panel) return;
            panel->Blocker(false);
            DressDuelLinks::getNowDressString();
            const int mode = panel->panelType;
            panel->Hide();
            Nav::PKScoreSetShow(mode);
        });
    });
}

// Going back stores no outfit. Modes 5 and 6 leave at once, the others ask first, with text 20040
// in modes 1 and 2 and 20031 in the rest. The ad comes after the exit animation, and the screen
// closes in the ad's callback.
void DressPanel::OnBackBtnClick() {
    HideRentalDress();
    AnalyticsController::Analyticselement_use("dressup_back");
    eng::Handle<DressPanel> self = this;
    auto leave = [self](const std::string& label) {
        if (!self.IsAlive()) return;
        self->Blocker(true);
        self->PlayExit([self, label] {
            self->Blocker(false);
            AdsController::PlayInsertAd("back", label, [self] {
                if (self.IsAlive()) self->CloseAndReturn();
            });
        });
    };
    if (panelType == 5 || panelType == 6) {
        leave(panelType == 6 ? "ootd" : "dressup");
        return;
    }
    const int text = panelType == 1 || panelType == 2 ? 20040 : 20031;
    GeneralTips::Ins()->SetShow(text, [leave, label = ModeLabel()] { leave(label); }, {});
}

void DressPanel::CloseAndReturn() {
    // The action is taken out before Hide, since it belongs to the screen that is being closed,
    // and it may open this screen again with an action of its own.
    std::function<void()> close = std::move(closeAction);
    Hide();
    if (close) close();
}

// ------------------------------------------------------------------ photo studio

void DressPanel::OpenStudio(bool storeHome) {
    // An open rental offer is dropped first, which puts the doll back into the last permitted
    // outfit before it moves.
    HideRentalDress();
    Blocker(true);
    PlaceDoll(0.7f, -621, true, 0.55f);
    eng::Handle<DressPanel> self = this;
    PlayExit([self, storeHome] {
        self->Blocker(false);
        // Taken at the end of the exit animation and handed to the studio, so a rental that ran
        // out while the doll moved is already left out.
        DressRoleData copy = self->StoreCopy();
        Nav::PhotoMainSetShow(
            copy,
            [self, copy, storeHome] {
                // The photo of the home look keeps the look as the home outfit.
                if (storeHome) {
                    // The callback has its own copy of the outfit and needs no screen for this,
                    // which is why the look is stored before the handle is tested.
                    Record().homeDressRoleDataJson = std::make_shared<DressRoleData>(copy);
                    PersistentDataManager::Instance()->Save();
                }
                if (DressPanel* p = self.get()) p->Hide();
            },
            [self] {
                if (DressPanel* p = self.get()) p->OnShowBtn();
            });
    });
}

void DressPanel::OnCutBtnClick() {
    OpenStudio(true);
}

void DressPanel::OnMomentsBtnClick() {
    if (panelType == 6) AnalyticsController::AnalyticsOOTD_start("dressup");
    OpenStudio(false);
}

void DressPanel::OnShowBtn() {
    Blocker(true);
    SetPanelAni("DressPanelInto");
    UiManager* manager = UiManager::_instance.get();
    PlaceDoll((manager ? manager->panelScale : 1) * kDollScale, kDollY - Extra(), true, 0.55f);
    eng::Handle<DressPanel> self = this;
    InitCall([self] {
        if (self.IsAlive()) self->Blocker(false);
    });
}

// ------------------------------------------------------------------ shortcuts

void DressPanel::RefillRental() {
    // For changes that replace the whole outfit. The new one becomes the last permitted outfit
    // without a test of its pieces; GetPermittedCopy tests each of them when the outfit is stored,
    // and empties a slot whose piece may not be worn.
    Dm().SetLastPermitted();
    UpdateSaveBtn();
    grid.Refresh(selectType);
}

void DressPanel::ResetToDefaultOutfit() {
    HideRentalDress();
    Dm().InitDressRoleData();
    Dm().dressRoleData.DeepCopy(DefaultOutfit());
    DressDoll(Dm().dressRoleData);
    RefillRental();
}

void DressPanel::OnRandomBtnClick() {
    HideRentalDress();
    // RandomForDress writes only the slots its template names, so everything else has to be empty
    // beforehand.
    Dm().InitDressRoleData();
    if (dressRole) dressRole->ClearAllSlot();
    Dm().RandomForDress();
    if (dressRole) {
        dressRole->WearOn(kBasePiece, true);
        // The skin comes from the outfit too, so what shows is what is saved.
        const int skin = Dm().GetDressID(1);
        dressRole->BodyColorID(skin == -1 ? 1 : skin);
        dressRole->WearOnForDress(Dm().dressRoleData.dressData());
    }
    RefillRental();
}

void DressPanel::OnLoadBtnClick() {
    HideRentalDress();
    AnalyticsController::Analyticselement_use("dressup_load");
    ArchivePanel* archive = ArchivePanel::Ins();
    archive->Show();
    archive->showType = 0;
}

void DressPanel::OnExportBtnClick() {
    const std::string text = OutfitText::Join(Dm().dressRoleData.dressData());
    eng::Clipboard::SetText(text);
    eng::Log::Error(text);
}

void DressPanel::OnImportBtnClick() {
    const std::string text = eng::Clipboard::GetText();
    if (text.empty()) return;
    Dm().InitDressRoleData();
    if (dressRole) {
        dressRole->ClearAllSlot();
        dressRole->BodyColorID(1);
        dressRole->WearOn(kBasePiece, true);
        dressRole->WearOnForDress(std::string_view(text));
    }
    const auto* dressup = GlobalExcelData::dressupData.get();
    // The slot comes from each piece's row and not from its place in the text, so with two pieces
    // of one slot the later one stays. Ids of -1 or without a row leave the outfit as it is.
    for (int id : OutfitText::Split(text)) {
        const auto* row = id != -1 && dressup ? dressup->GetDressUpExcelItem(id) : nullptr;
        if (!row) continue;
        eng::Log::Error(eng::Format("{0} {1}", row->SlotID, id));
        Dm().PutDressID(row->SlotID, id);
    }
    RefillRental();
}

void DressPanel::OnHideDressUI() {
    const bool v = !CommonData::Instance()->isHideDressUI;
    SetChildActive("up/Trophy", v);
    SetChildActive("up/Diamond", v);
    SetChildActive("down/bigTypeBan", v);
    // Only buttons that show are hidden, and only those come back: the mode's hidden
    // buttons stay hidden.
    for (const char* path : kSwitchButtons) {
        eng::GameObject* button = Child(path);
        if (!button) continue;
        // A second call while the view is still clean finds these buttons inactive and leaves the
        // set alone, so none is lost for the way back.
        if (!v && button->activeSelf()) {
            button->SetActive(false);
            switchHidden_.insert(path);
        } else if (v && switchHidden_.count(path)) {
            button->SetActive(true);
        }
    }
    if (v) switchHidden_.clear();
}

std::string DressPanel::ModeLabel() const {
    return panelType == 1 ? "PK" : panelType == 2 ? "ranking" : "dressup";
}

std::string DressPanel::AdLabel() const {
    return panelType == 6 ? "ootd" : ModeLabel();
}

// ------------------------------------------------------------------ the wardrobe

void DressPanel::OnBigTypeClick(int index) {
    selectBigType = index;
    for (auto& tab : bigTypeItems) tab->SetSelected(tab->index == index);
    const auto& categories = Dm().bigTypeConflictList;
    if (index >= 0 && index < static_cast<int>(categories.size()) &&
        !categories[static_cast<size_t>(index)].empty())
        selectType = categories[static_cast<size_t>(index)].front();
    UpdateType();
}

void DressPanel::OnTypeClick(int slot) {
    selectType = slot;
    UpdateType();
}

void DressPanel::UpdateType() {
    // A rental offer belongs to the cells of the slot being left, so the preview is undone before
    // other cells are shown.
    HideRentalDress();
    for (auto& tab : typeItems) tab->Hide();
    const auto& categories = Dm().bigTypeConflictList;
    if (selectBigType >= 0 && selectBigType < static_cast<int>(categories.size())) {
        const auto& slots = categories[static_cast<size_t>(selectBigType)];
        for (size_t i = 0; i < slots.size() && i < typeItems.size(); ++i) {
            const int slot = slots[i];
            typeItems[i]->SetTab(slot, slot == selectType,
                                 Dm().IsUnlockNewDress(slot) && panelType != 2);
        }
    }
    UiManager* manager = UiManager::_instance.get();
    // Slots 2 and 21 to 26 are shown close up; any other slot returns the doll to its usual size
    // and place.
    const bool zoom = selectType == 2 || (selectType >= 21 && selectType <= 26);
    if (zoom)
        PlaceDoll(kZoomScale, kZoomY - Extra(), true, 0.3f);
    else
        PlaceDoll((manager ? manager->panelScale : 1) * kDollScale, kDollY - Extra(), true, 0.3f);
    grid.Refresh(selectType);
}

void DressPanel::RefreshRedDots() {
    // A hidden tab may still carry the slot of an earlier category, so only visible ones are
    // updated.
    for (auto& tab : typeItems)
        if (tab->_obj.IsAlive() && tab->_obj->activeSelf())
            tab->SetRed(Dm().IsUnlockNewDress(tab->slotId) && panelType != 2);
}

void DressPanel::UpdateDressItem() {
    grid.UpdateWorn();
}

void DressPanel::UpdateDressItemUnlock() {
    grid.UpdateUnlock();
}

void DressPanel::HideRentalDress() {
    // Acts only while the offer is open. With none open the outfit is left as it is, so this can
    // be called at the start of any action.
    if (!rentVideoBan.IsShowing()) return;
    if (dressRole) {
        dressRole->ClearAllSlot();
        dressRole->BodyColorID(1);
        dressRole->WearOn(kBasePiece, true);
    }
    if (Dm().rentalDressRoleData) Dm().dressRoleData.DeepCopy(*Dm().rentalDressRoleData);
    // When a last permitted outfit was there, the edited one now equals it, and this call serves
    // to clear the preview flag. Without it the next permitted change would be treated as made
    // during a preview.
    Dm().SetLastPermitted();
    if (dressRole) dressRole->WearOnForDress(Dm().dressRoleData.dressData());
    rentVideoBan.Hide();
    grid.Refresh(selectType);
}

void DressPanel::OnWearItem(int id, bool worn) {
    MusicManager::Instance()->PlaySound("dressup");
    DressManager& dm = Dm();
    DollAdapter doll(dressRole.get());
    // Skin ids are below 100. ApplyChange writes slot 1 but does not touch the doll for a skin, so
    // the colour is set here.
    if (id < 100) {
        if (dressRole) dressRole->BodyColorID(id);
        dm.ApplyChange(dm.dressRoleData, id, true, &doll);
    } else {
        const auto* dressup = GlobalExcelData::dressupData.get();
        const auto* row = dressup ? dressup->GetDressUpExcelItem(id) : nullptr;
        const auto* slots = GlobalExcelData::slotData.get();
        const auto* slotRow = row && slots ? slots->GetSlotExcelItem(row->SlotID) : nullptr;
        if (!row || !slotRow) {
            eng::Log::Error(eng::Format("[DressPanel] no dressup or slot row for {0}", id));
            return;
        }
        const int slot = row->SlotID;
        if (worn) {
            // Slots 18 and 19 have doll calls of their own, because ApplyChange leaves the doll
            // alone for them.
            if (slot == 19) {
                if (dressRole) dressRole->TakeOffForForward(id);
            } else if (slot == 18) {
                if (dressRole) dressRole->TakeForBackForward(id);
            } else {
                // The old piece must leave the doll before ApplyChange overwrites the slot, as its
                // id cannot be found there afterwards.
                const int current = dm.GetDressID(slot);
                if (current != -1 && dressRole) dressRole->TakeOff(std::to_string(current), true);
            }
            dm.ApplyChange(dm.dressRoleData, id, true, &doll);
            // Range leaves out its upper end, so the pick is 1 or 2 and plays "fankui1" or
            // "fankui2". While slot 2 is open, with the doll zoomed in, no animation is played.
            if (selectType != 2 && dressRole) {
                eng::World* world = eng::World::Current();
                const int pick = world ? world->random().Range(1, 3) : 1;
                DollManager::Instance()->PlayAnimationWithIdle(dressRole.get(),
                                                               "fankui" + std::to_string(pick));
            }
            PlayWearEffect(slotRow->movementType);
        } else {
            dm.ApplyChange(dm.dressRoleData, id, false, &doll);
            // ApplyChange has emptied the slot in the outfit only; the -1 does the same for the
            // doll's layer.
            if (slot == 18 && dressRole) dressRole->TakeForBackForward(-1);
            if (slot == 19 && dressRole) dressRole->TakeOffForForward(-1);
        }
    }
    // Must follow ApplyChange, whose result it copies or compares.
    dm.KeepLastPermitted(id, worn);
    UpdateDressItem();
    UpdateSaveBtn();
}

void DressPanel::PlayWearEffect(int movementType) {
    eng::GameObject* effects = Find("effectBan");
    if (!effects) return;
    eng::Transform* t = effects->transform();
    // All effects are switched off first, so that only one shows and the same one can start again.
    // Movement type 3 looks for the child eff_3; a type without a child leaves them all off.
    for (int i = 0; i < t->childCount(); ++i) t->GetChild(i)->gameObject()->SetActive(false);
    eng::Transform* eff = t->Find("eff_" + std::to_string(movementType));
    if (!eff) return;
    eff->gameObject()->SetActive(true);
    if (auto* animator = eff->gameObject()->GetComponent<eng::Animator>()) animator->Play("play");
}
