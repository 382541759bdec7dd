/*
 * Runs the home screen from setup to handover. Init binds buttons and events, and SetShow then
 * fills the screen. A first show builds the doll and starts the gift routine, which ends in the
 * post-show queue; a repeated show goes straight to that queue. Button handlers test their HomeNav
 * slot before they hide or change anything, so an empty slot leaves the screen usable. Currency,
 * outfit and tutorial state live in shared managers and are read when needed.
 */
#include "game/home/MainPanel.h"

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/MusicManager.h"
#include "game/data/CommonData.h"
#include "game/data/CurrencyData.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/data/SignInDataManager.h"
#include "game/doll/DollManager.h"
#include "game/doll/DollView.h"
#include "game/events/EventCenter.h"
#include "game/home/HomeNav.h"
#include "game/overlays/LoadingPanel.h"
#include "game/pk/PKManager.h"
#include "game/resources/EaseUse.h"
#include "game/resources/ResourcesTools.h"
#include "game/services/AnalyticsController.h"
#include "game/services/GameServicesManager.h"
#include "game/tables/GlobalExcelData.h"
#include "game/tables/StringUtility.h"
#include "game/time/Timer.h"
#include "game/toolbox/Tools.h"

namespace {

// Child paths start at the screen's root and must match the template. kCutBtn lies inside kUp, so
// hiding kUp hides it too.
constexpr const char* kUp = "movebg/up";
constexpr const char* kDown = "down";
constexpr const char* kCutBtn = "movebg/up/ban1/cutBtn";
constexpr const char* kOotdBtn = "movebg/up/ban1/ootdBtn";
// Hidden while the tutorial points at the duel button.
constexpr const char* kStep3Hidden[] = {"movebg/up/themeBtn", "movebg/collectBtn",
                                        "movebg/up/ban1/signBtn", kCutBtn,
                                        "movebg/up/ban1/momentsBtn"};
constexpr int kDuelTutorialStep = 3;

}  // namespace

// Call this before Hide or any change to the screen: a false result must leave the player with a
// working home screen. The definition sits here because the handlers below are what instantiate
// it.
template <class... A>
bool MainPanel::Ready(const NavSlot<A...>& slot) {
    if (slot.Installed()) return true;
    eng::Log::Info(std::string("MainPanel: ") + slot.name() + " is not built yet");
    return false;
}

void MainPanel::Init(eng::GameObject* root) {
    UiBase::Init(root);
    // Raised here and not in SetShow, while Hide lowers it. This relies on leaving destroying the
    // screen, so that coming back runs Init again.
    ResourcesTools::Instance()->isInMain = true;
    trophyItem = std::make_unique<CoinItem>(Child("movebg/up/Trophy"));
    diamondItem = std::make_unique<CoinItem>(Child("movebg/up/Diamond"));
    headItem = std::make_unique<HeadItem>(Child("movebg/up/setBtn"));

    OnClick("down/dressBtn", &MainPanel::OnDressBtnClick);
    OnClick("down/pkBtn", &MainPanel::OnPkBtnClick);
    OnClick("down/liveBtn", &MainPanel::OnLiveBtnClick);
    OnClick("movebg/up/setBtn", &MainPanel::OnSetBtnClick);
    OnClick("movebg/up/themeBtn", &MainPanel::OnThemeBtnClick);
    OnClick("movebg/up/Trophy", &MainPanel::OnTrophyBarClick);
    OnClick("movebg/collectBtn", &MainPanel::OnCollectBtnClick);
    OnClick("movebg/up/ban1/signBtn", &MainPanel::OnSignBtnClick);
    OnClick(kOotdBtn, &MainPanel::OnOotdBtnClick);
    OnClick("movebg/up/ban1/momentsBtn", &MainPanel::OnMomentsBtnClick);
    OnClick(kCutBtn, &MainPanel::OnCutBtnClick);
    OnClick("movebg/middle/momentsBan/title/addBtn", &MainPanel::OnMomentsAddBtnClick);
    OnClick("movebg/middle/momentsBan/title/dialogBtn", &MainPanel::OnMomentsDialogBtnClick);
    OnClick("movebg/middle/spineBtn", &MainPanel::OnDollBtnClick);

    Listen(FunctionType::UpdateRedDot, &MainPanel::RefreshRedDots);
    Listen(FunctionType::UpdateHead, &MainPanel::RefreshHead);
    Listen(FunctionType::UpdateTrophy, &MainPanel::RefreshTrophy);
    Listen(FunctionType::UpdateDiamond, &MainPanel::RefreshDiamond);
    Listen(FunctionType::HideDressUI, &MainPanel::OnHideDressUI);
    Listen(FunctionType::OpenMomentsPanel, &MainPanel::OnPulledToTop);

    // The counters get their first values here. SetShow doesn't refresh them; later changes arrive
    // through the UpdateTrophy and UpdateDiamond events.
    trophyItem->SetItem(CoinItem::kTrophy, false, -1);
    diamondItem->SetItem(CoinItem::kDiamond, false, -1);
    SetChildActive(kOotdBtn, CommonData::Instance()->ootdShow != "C");
    SetChildActive("green", CommonData::Instance()->isGreenGM);
    UiManager* manager = UiManager::_instance.get();
    // Not measured yet (the first 0.2 s of a scene): the template's own size stands.
    if (auto* movebg = At<eng::RectTransform>("movebg");
        movebg && manager && manager->panelSize.x > 0 && manager->panelSize.y > 0)
        movebg->SetSizeDelta(manager->panelSize);
    if (auto* up = At<eng::RectTransform>(kUp)) Tools::Instance()->SetResolution(up);
    // The feed's red dot comes with the feed.
    SetChildActive("movebg/up/ban1/momentsBtn/red", false);
}

void MainPanel::SetShow() {
    // Showing a home screen that already shows refreshes it; it builds no second doll or
    // effect.
    const bool again = _obj && _obj->activeSelf() && doll;
    // Has to follow the computation of again: showing first would make a hidden screen that still
    // has a doll look as if it were already visible.
    Show();
    MusicManager::Instance()->PlayMusic("s0", true, 0.5f);
    AnalyticsController::Analyticsui_open("home", -1);
    AnalyticsController::GameTimeType = 0;
    if (!again) CreateHomeDoll();
    RefreshHead();
    // The loop writes both states, so the controls hidden at step 3 come back on the next show at
    // another step.
    const bool step3 = GuideManager::Instance()->moduleStep == kDuelTutorialStep;
    for (const char* path : kStep3Hidden) SetChildActive(path, !step3);
    SetChildActive(kOotdBtn, CommonData::Instance()->ootdShow != "C");
    // Each path reaches the queue by one route: directly on a refresh, or at the end of the
    // routine on a first show. Calling it here for both would run it twice on a first show.
    if (again) {
        RunPostShowQueue();
    } else {
        StartRoutine(GiftFlyRoutine());
    }
    HomeNav::UpdateMomentsLikes();
    RefreshRedDots();
    // Applies the current hide flag to the upper bar, since the event may have fired before this
    // screen was listening.
    OnHideDressUI();
    if (auto* ban1 = At<eng::RectTransform>("movebg/up/ban1"))
        ban1->SetAnchoredPosition({-104, -723});
    PlaceHomeDoll();
}

// Leaving destroys the screen, so code that runs after this call should use shared managers or
// HomeNav and not members.
void MainPanel::Hide() {
    ResourcesTools::Instance()->isInMain = false;
    UiScreen<MainPanel>::Hide();
}

// If the panel is missing or creation fails, doll stays null. SetShow then doesn't count the
// screen as already shown, and its next call tries again.
void MainPanel::CreateHomeDoll() {
    eng::GameObject* panel = Child("movebg/middle/panel");
    if (!panel) return;
    doll = DollManager::Instance()->CreateDollDress(panel->transform(), false);
    if (!doll) return;
    const auto& outfit = PersistentDataManager::Instance()->Data().homeDressRoleDataJson;
    // Without a saved outfit the doll keeps whatever CreateDollDress gave it.
    if (outfit) doll->WearOnForDress(outfit->dressData());
    DollManager::Instance()->PlayAnimationIdle(doll.get());
}

void MainPanel::PlaceHomeDoll() {
    auto* rect = At<eng::RectTransform>("movebg/middle/panel");
    if (!rect) return;
    UiManager* manager = UiManager::_instance.get();
    // A panelScale of 1.2 gives 0.7 * 1.2 = 0.84; without a manager the scale is 0.7.
    const float scale = kDollScale * (manager ? manager->panelScale : 1.f);
    rect->SetAnchoredPosition({0, 342});
    rect->SetLocalScale({scale, scale, 1});
}

// Plays the effects for the gifts in PKManager's list, then empties the list and starts the live
// button's animation. With no gifts it goes to the queue after the short first wait. A missing
// effect prefab is logged but doesn't stop the sequence.
eng::Routine MainPanel::GiftFlyRoutine() {
    UiManager* manager = UiManager::_instance.get();
    if (manager) manager->SwitchNoMask(true, 0);
    if (auto prefab = EaseUse::LoadPrefab(kGoldFlyPath)) {
        if (eng::GameObject* effect = prefab->Instantiate(_obj->transform()))
            effect->SetName(kGoldFlyName);
    } else {
        eng::Log::Error(std::string("MainPanel: no effect ") + kGoldFlyPath);
    }
    co_await eng::WaitSeconds{0.01f};
    // The manager is fetched again because it may have gone during the wait; the old pointer can't
    // be trusted across a suspension.
    if ((manager = UiManager::_instance.get())) manager->SwitchNoMask(false, 0);
    // Looked up by the name given above, so that name and the lookup must stay the same. The
    // result is null if the effect wasn't made.
    eng::GameObject* effect = Find(kGoldFlyName);
    if (effect) effect->SetActive(false);
    std::vector<int>& gifts = PKManager::Instance()->NowGiftList;
    if (!gifts.empty()) {
        if (effect) {
            effect->SetActive(true);
            eng::Transform* t = effect->transform();
            for (int g : gifts) {
                // Gift numbers start at 1 and child indexes at 0: gift 1 turns on child 0. With
                // four children, 0 and 5 are logged and skipped.
                if (g >= 1 && g <= t->childCount())
                    t->GetChild(g - 1)->gameObject()->SetActive(true);
                else
                    eng::Log::Warning("MainPanel: no gift effect for index " + std::to_string(g));
            }
        }
        // The wait happens even without an effect, so the list is cleared and the button animated
        // at the same moment either way.
        co_await eng::WaitSeconds{kGiftFlySeconds};
        PKManager::Instance()->NowGiftList.clear();
        if (effect) effect->SetActive(false);
        if (auto* animator = At<eng::Animator>("down/liveBtn")) {
            animator->SetEnabled(true);
            animator->Play(kLiveBtnState);
        }
    }
    RunPostShowQueue();
}

// Does nothing until the tutorial has ended. The flag is raised before ShowPanel so that whatever
// it runs already sees it set.
void MainPanel::RunPostShowQueue() {
    // The tutorial's own continuation comes with the tutorial overlay.
    if (!GuideManager::Instance()->isGuideEnd()) return;
    CommonData::Instance()->isContinueShow = true;
    CommonData::Instance()->ShowPanel();
}

void MainPanel::OnDressBtnClick() {
    if (!Ready(HomeNav::OpenDressPanel)) return;
    Hide();
    // The callback captures nothing and goes through Ins(), because this screen is gone by the
    // time the dress panel closes.
    HomeNav::OpenDressPanel(0, [] { MainPanel::Ins()->SetShow(); });
}

void MainPanel::OnPkBtnClick() {
    if (!Ready(HomeNav::OpenPKChoose)) return;
    const auto& statistics = PersistentDataManager::Instance()->Data().gameStatistical;
    // Without saved statistics, theme 1 is reported.
    AnalyticsController::Analyticsui_open("PK", statistics ? statistics->pkThemeID : 1);
    Hide();
    HomeNav::OpenPKChoose();
}

// The home screen stays up behind this call; OpenLiveShow hides it when the loading panel runs the
// callback. The slot is tested here because OpenLiveShow doesn't test it.
void MainPanel::OnLiveBtnClick() {
    if (!Ready(HomeNav::OpenLiveShow)) return;
    LoadingPanel::Ins()->SetShow(Guard(&MainPanel::OpenLiveShow), nullptr);
}

void MainPanel::OpenLiveShow() {
    Hide();
    HomeNav::OpenLiveShow(PersistentDataManager::Instance()->Data().liveStageId);
}

void MainPanel::OnSetBtnClick() {
    AnalyticsController::Analyticselement_use("setting");
    if (Ready(HomeNav::OpenSetPanel)) HomeNav::OpenSetPanel();
}

void MainPanel::OnThemeBtnClick() {
    if (!Ready(HomeNav::OpenPKEvents)) return;
    Hide();
    HomeNav::OpenPKEvents();
}

// The tap is counted even when the slot behind the theme button is empty.
void MainPanel::OnTrophyBarClick() {
    AnalyticsController::Analyticselement_use("trophy_bar");
    OnThemeBtnClick();
}

void MainPanel::OnCollectBtnClick() {
    if (!Ready(HomeNav::OpenCollectPanel)) return;
    Hide();
    HomeNav::OpenCollectPanel();
}

// Once the sign-in cycle has ended, the same button opens the tasks. The home screen isn't hidden
// in either case.
void MainPanel::OnSignBtnClick() {
    if (SignInDataManager::Instance()->IsCycleEnded()) {
        if (Ready(HomeNav::OpenTaskPanel)) HomeNav::OpenTaskPanel();
    } else if (Ready(HomeNav::OpenSignPanel)) {
        HomeNav::OpenSignPanel();
    }
}

void MainPanel::OnOotdBtnClick() {
    if (Ready(HomeNav::OpenOOTDEvents)) HomeNav::OpenOOTDEvents();
}

// Reached by a tap and by the OpenMomentsPanel event, so the flag stops a second request from
// opening the feed twice. It is set after the slot test; otherwise one tap on an empty slot would
// block the feed for the life of this screen.
void MainPanel::OnMomentsBtnClick() {
    if (isLeavingToMoments || !Ready(HomeNav::OpenMomentsPanel)) return;
    isLeavingToMoments = true;
    Hide();
    HomeNav::OpenMomentsPanel(0, false);
}

// The home screen stays alive under the studio with its bars hidden. The studio gets two ways out:
// RestoreUi to come back here, and Hide to move on.
void MainPanel::OnCutBtnClick() {
    if (!Ready(HomeNav::OpenPhotoMain)) return;
    SetChildActive(kUp, false);
    SetChildActive(kDown, false);
    SetChildActive(kCutBtn, false);
    const auto& outfit = PersistentDataManager::Instance()->Data().homeDressRoleDataJson;
    // The conditional makes a temporary copy even when an outfit exists, so the reference passed
    // on is valid just for this call. A handler that needs the outfit later must copy it.
    HomeNav::OpenPhotoMain(Guard(&MainPanel::RestoreUi), outfit ? *outfit : DressRoleData{},
                           Guard(&MainPanel::Hide));
}

// Turns on each of the three parts OnCutBtnClick switched off; showing kUp alone would leave the
// photo button hidden inside it.
void MainPanel::RestoreUi() {
    SetChildActive(kUp, true);
    SetChildActive(kDown, true);
    SetChildActive(kCutBtn, true);
}

void MainPanel::OnMomentsAddBtnClick() {
    AnalyticsController::Analyticselement_use("share");
    if (!Ready(HomeNav::OpenDressPanel)) return;
    Hide();
    HomeNav::OpenDressPanel(5, [] { MainPanel::Ins()->SetShow(); });
}

// The red dot goes out when the dialog opens, and stays lit if the slot is empty. Hide is handed
// over as a callback, so the home screen remains until the dialog asks to leave it.
void MainPanel::OnMomentsDialogBtnClick() {
    AnalyticsController::Analyticselement_use("tip");
    if (!Ready(HomeNav::OpenMomentsDialog)) return;
    SetChildActive("movebg/middle/momentsBan/title/dialogBtn/red", false);
    HomeNav::OpenMomentsDialog(Guard(&MainPanel::Hide));
}

void MainPanel::OnDollBtnClick() {
    const auto& globals = GlobalExcelData::globalExcelData;
    // Kept in a named string because the pieces from Split are views, which are copied into names
    // while their source is alive. Empty pieces are dropped, so "a__b" gives a and b.
    const std::string value = globals ? globals->GetParam1("clickFeedback") : std::string();
    std::vector<std::string> names;
    for (std::string_view name : StringUtility::Split(value, '_'))
        if (!name.empty()) names.push_back(std::string(name));
    // An empty cell plays nothing.
    if (!names.empty() && doll) {
        eng::World* world = eng::World::Current();
        // Indexing with pick relies on Range excluding its upper bound: three names must give 0, 1
        // or 2. Without a world the first name is used.
        const int pick = world ? world->random().Range(0, static_cast<int>(names.size())) : 0;
        DollManager::Instance()->PlayAnimationWithIdle(doll.get(), names[pick]);
    }
    // Counts each tap, including those that play no animation.
    GameServicesManager::IncrementAchievements(kDollTapRole, 1);
}

void MainPanel::RefreshRedDots() {
    // The red dots and badges are the home refresh's; nothing sets them yet.
}

// Called by SetShow and by the UpdateHead event, so the id and name are read afresh from
// CurrencyData each time.
void MainPanel::RefreshHead() {
    if (headItem)
        headItem->SetItem(CurrencyData::Instance()->HeadIconId(), CurrencyData::Instance()->Name());
}

void MainPanel::RefreshTrophy() {
    if (trophyItem) trophyItem->SetItem(CoinItem::kTrophy, false, -1);
}

void MainPanel::RefreshDiamond() {
    if (diamondItem) diamondItem->SetItem(CoinItem::kDiamond, false, -1);
}

// Touches the upper bar alone; the lower bar and the doll keep their state.
void MainPanel::OnHideDressUI() {
    SetChildActive(kUp, !CommonData::Instance()->isHideDressUI);
}

// The event's position is ignored. Repeated events while the player keeps pulling are absorbed by
// isLeavingToMoments.
void MainPanel::OnPulledToTop(float /*top*/) {
    // The slide itself is the home refresh's; the feed opens once per screen.
    OnMomentsBtnClick();
}
