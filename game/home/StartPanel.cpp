/*
 * Boots the game's managers while the title screen is being built, then runs the title animations
 * until the start button is pressed. Init works through the steps of BootOrder, and SetShow starts
 * a random title whose end leads to NextTitleAnimation through aniCall. The button raises the
 * loading curtain, which calls the static EnterGame; that closes the title and goes to the
 * tutorial's dress-up or to the home screen. Screens and managers of other features are reached
 * through the StartLinks slots, which must be filled before Init for their boot steps to run.
 */
#include "game/home/StartPanel.h"

#include <any>
#include <utility>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/audio/MusicManager.h"
#include "game/data/CommonData.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/dress/DressManager.h"
#include "game/feedback/PraiseData.h"
#include "game/main/GameMain.h"
#include "game/overlays/GeneralTips.h"
#include "game/overlays/LoadingPanel.h"
#include "game/services/AnalyticsController.h"
#include "game/toolbox/Tools.h"

namespace StartLinks {
NavSlot<> showHome{"Start.showHome"};
// Without the dress-up screen the player goes straight to where its close leads.
NavSlot<std::function<void()>> showFirstDressUp{"Start.showFirstDressUp",
                                                [](std::function<void()> close) {
                                                    if (close) close();
                                                }};
NavSlot<> rankManagerInit{"Start.rankManagerInit"};
NavSlot<> ootdRankManagerInit{"Start.ootdRankManagerInit"};
NavSlot<> collectManagerInit{"Start.collectManagerInit"};
NavSlot<> momentsManagerInit{"Start.momentsManagerInit"};
}  // namespace StartLinks

namespace {
// A boot step run through its slot; none while the slot is empty, so the boot names it.
std::function<void()> Step(NavSlot<>& slot) {
    // The slot is checked here, while BootOrder builds its list, not when the step runs. A slot
    // filled later joins only in a list built after that. The lambda may hold a reference because
    // the slots are namespace-scope objects.
    if (!slot.Installed()) return {};
    return [&slot] { slot(); };
}
}  // namespace

void StartPanel::OnWorldReset() {
    // The index is static and survives the screen, so a new world has to clear it by hand.
    random = 0;
}

std::vector<StartPanel::BootStep> StartPanel::BootOrder() {
    return {
        {"CommonData.Init", [] { CommonData::Instance()->Init(); }},
        // Loads the record, fills it in, runs the day refresh and marks the data ready.
        {"PersistentDataManager.Init", [] { PersistentDataManager::Instance()->Init(); }},
        {"GuideManager.Init", [] { GuideManager::Instance()->Init(); }},
        {"RankManager.Init", Step(StartLinks::rankManagerInit)},
        {"OOTDRankManager.Init", Step(StartLinks::ootdRankManagerInit)},
        {"CollectManager.Init", Step(StartLinks::collectManagerInit)},
        {"MomentsManager.Init", Step(StartLinks::momentsManagerInit)},
        {"DressManager.Init", [] { DressManager::Instance()->Init(); }},
        {"MusicManager.Init", [] { MusicManager::Instance()->Init(); }},
        {"PraiseData.Init", [] { PraiseData::Instance()->Init(); }},
    };
}

void StartPanel::Init(eng::GameObject* root) {
    UiBase::Init(root);
    OnClick("startBtn", &StartPanel::OnStartBtnClick);

    // Collects the names of the steps without a function, in boot order. With only the rank and
    // moments slots empty the log line ends in "RankManager.Init, MomentsManager.Init".
    std::string waiting;
    for (const BootStep& step : BootOrder()) {
        if (step.run)
            step.run();
        else
            waiting += (waiting.empty() ? "" : ", ") + step.name;
    }
    if (!waiting.empty()) eng::Log::Info("StartPanel: waiting for their features: " + waiting);

    // Set after the loop, so whoever reads the mark finds the boot steps already run.
    if (GameMain* app = GameMain::Instance()) app->isSysGlobleData = true;
    // The queue refuses it once today's reward was taken.
    CommonData::Instance()->AddPanel(1, AssetsPath::RewardPanel,
                                     std::vector<std::any>{std::string(kVipArgument)});
}

void StartPanel::SetShow() {
    Show();
    AnalyticsController::GameTimeType = 0;
    // The upper bound passed is 4 and lies outside the range, which leaves titles 1 to 3.
    random = world()->random().Range(kFirstTitle, kFirstTitle + kTitleCount);
    PlayTitle();
    aniCall = Guard(&StartPanel::NextTitleAnimation);
    if (CommonData::Instance()->CheckVersionUpdate())
        GeneralTips::Ins()->SetShow(kUpdateTitle, kUpdateText, kUpdateConfirm, kUpdateCancel,
                                    Guard(&StartPanel::OpenStoreForUpdate), nullptr);
}

void StartPanel::PlayTitle() {
    // The index becomes the last digit of the animation name: 2 plays "Start_02".
    SetPanelAni("Start_0" + std::to_string(random));
}

void StartPanel::NextTitleAnimation() {
    // Wraps after the last title: 1 goes to 2, 2 to 3, and 3 back to 1.
    random = random >= kFirstTitle + kTitleCount - 1 ? kFirstTitle : random + 1;
    PlayTitle();
}

void StartPanel::OpenStoreForUpdate() {
    Tools::Instance()->OpenAppStore();
}

void StartPanel::OnStartBtnClick() {
    LoadingPanel::Ins()->SetAniShow([] { EnterGame(); }, nullptr);
}

void StartPanel::EnterGame() {
    // The curtain's timeout holds no handle on the title: find it afresh.
    if (StartPanel* title = Live()) title->Hide();
    GuideManager* guide = GuideManager::Instance();
    if (guide->moduleStep != 1) {
        ShowHome();
        return;
    }
    guide->OverGuideForStep(1, true);
    // ShowHome travels along as the close of the dress-up, so this branch also ends on the home
    // screen, with or without a dress-up installed.
    StartLinks::showFirstDressUp([] { ShowHome(); });
}

void StartPanel::ShowHome() {
    StartLinks::showHome();
}
