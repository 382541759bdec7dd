#include "game/home/StartPanel.h"

#include <any>
#include <utility>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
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

StartLinks& StartPanel::links() {
    static StartLinks links;
    return links;
}

void StartPanel::OnWorldReset() {
    random = 0;
    links() = {};
}

std::vector<StartPanel::BootStep> StartPanel::BootOrder() {
    StartLinks& l = links();
    return {
        {"CommonData.Init", [] { CommonData::Instance()->Init(); }},
        // Loads the record, fills it in, runs the day refresh and marks the data ready.
        {"PersistentDataManager.Init", [] { PersistentDataManager::Instance()->Init(); }},
        {"GuideManager.Init", [] { GuideManager::Instance()->Init(); }},
        {"RankManager.Init", l.rankManagerInit},
        {"OOTDRankManager.Init", l.ootdRankManagerInit},
        {"CollectManager.Init", l.collectManagerInit},
        {"MomentsManager.Init", l.momentsManagerInit},
        {"DressManager.Init", [] { DressManager::Instance()->Init(); }},
        {"MusicManager.Init", [] { MusicManager::Instance()->Init(); }},
        {"PraiseData.Init", [] { PraiseData::Instance()->Init(); }},
    };
}

void StartPanel::Init(eng::GameObject* root) {
    UiBase::Init(root);
    eng::Transform* start = root->transform()->Find("startBtn");
    auto* button = start ? start->gameObject()->GetComponent<eng::Button>() : nullptr;
    if (button) {
        eng::Handle<StartPanel> self = this;
        button->onClick.AddListener([self] {
            if (StartPanel* title = self.get()) title->OnStartBtnClick();
        });
    } else {
        eng::Log::Error("StartPanel: no start button \"startBtn\" in " + std::string(LoadPath));
    }

    std::string waiting;
    for (const BootStep& step : BootOrder()) {
        if (step.run)
            step.run();
        else
            waiting += (waiting.empty() ? "" : ", ") + step.name;
    }
    if (!waiting.empty()) eng::Log::Info("StartPanel: waiting for their features: " + waiting);

    if (GameMain* app = GameMain::Instance()) app->isSysGlobleData = true;
    // The queue refuses it once today's reward was taken.
    CommonData::Instance()->AddPanel(1, AssetsPath::RewardPanel,
                                     std::vector<std::any>{std::string(kVipArgument)});
}

void StartPanel::SetShow() {
    Show();
    AnalyticsController::GameTimeType = 0;
    random = world()->random().Range(kFirstTitle, kFirstTitle + kTitleCount);
    PlayTitle();
    aniCall = [this] { NextTitleAnimation(); };
    if (CommonData::Instance()->CheckVersionUpdate())
        GeneralTips::Ins()->SetShow(
            kUpdateTitle, kUpdateText, kUpdateConfirm, kUpdateCancel,
            [this] { OpenStoreForUpdate(); }, nullptr);
}

void StartPanel::PlayTitle() {
    SetPanelAni("Start_0" + std::to_string(random));
}

void StartPanel::NextTitleAnimation() {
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
    if (links().showFirstDressUp)
        links().showFirstDressUp([] { ShowHome(); });
    else {
        eng::Log::Warning("StartPanel: no dress-up screen yet (DressPanel); going home");
        ShowHome();
    }
}

void StartPanel::ShowHome() {
    if (links().showHome)
        links().showHome();
    else
        eng::Log::Warning("StartPanel: no home screen yet (MainPanel)");
}
