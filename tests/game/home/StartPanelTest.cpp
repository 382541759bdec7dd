// The title screen on the headless scene with the real template, art and tables: the
// start-up order it boots, the title animations, the update dialog and the start button's
// two roads behind the curtain. The screens it leads to and the managers of later features
// are recording stand-ins on its links.
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/StandIns.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/data/CommonData.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/dress/DressManager.h"
#include "game/home/StartPanel.h"
#include "game/main/GameMain.h"
#include "game/overlays/GeneralTips.h"
#include "game/overlays/LoadingPanel.h"
#include "game/resources/AssetsPath.h"
#include "game/services/PellixController.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace {

class StartPanelTest : public testsupport::FrameSceneTest {
protected:
    StartPanelTest() {
        world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
        GlobalExcelData::LoadConfigDataTable();
        eng::GameObject::Create("GameMain")->AddComponent<GameMain>();
        StepFrames(15);  // the manager has measured the canvas
        StartLinks::showHome.Install([this] { calls.push_back("home"); });
        StartLinks::showFirstDressUp.Install([this](std::function<void()> close) {
            calls.push_back("dress-up");
            closeDressUp = std::move(close);
        });
    }

    void Remote(const char* key, const char* value) {
        eng::platform::StandIns().settings().Set(std::string("/publisher/onlineParams/") + key,
                                                 value);
        if (!PellixController::Platform()) PellixController::Init();
    }
    void Tap(const std::string& path) {
        eng::GameObject* target = eng::GameObject::Find(path);
        ASSERT_TRUE(target && target->activeInHierarchy()) << path;
        eng::Vec3 p = target->transform()->position();
        eng::EventSystem::current()->Click({p.x, p.y});
        Step();
    }
    std::string TextAt(const std::string& path) {
        eng::GameObject* object = eng::GameObject::Find(path);
        return object ? object->GetComponent<eng::Text>()->text() : "<missing>";
    }
    std::string Playing() {
        return StartPanel::Live()->gameObject()->GetComponent<eng::Animator>()->currentStateName();
    }
    bool CurtainUp() { return LoadingPanel::Live() != nullptr; }
    const std::string& VipSlot() { return CommonData::Instance()->popupPathDic[1]; }

    std::vector<std::string> calls;
    std::function<void()> closeDressUp;
};

// Each manager boots in its place: the run state before the record, the record (which
// marks the data ready) before the tutorial, the tutorial before the boards, the later
// features' managers in their order, and the wardrobe after them; then the day's VIP reward
// is filed. Each stand-in notes what had booted when it ran.
TEST_F(StartPanelTest, BootsTheManagersInTheirOrderAndFilesTheVipReward) {
    world->prefs().SetString(GuideManager::kStepKey, "5");
    auto seen = [this](const std::string& name) {
        calls.push_back(
            name + " pinned=" + std::to_string(world->prefs().HasKey("ootdShow")) +
            " ready=" + std::to_string(GameMain::Instance()->isSysGlobleData) +
            " guide=" + std::to_string(GuideManager::Instance()->moduleStep) +
            " dress=" + std::to_string(!DressManager::Instance()->bigTypeConflictList.empty()));
    };
    PersistentDataManager::SetGameDataReadyHook([seen] {
        seen("ready");
        GameMain::Instance()->isSysGlobleData = true;
    });
    StartLinks::rankManagerInit.Install([seen] { seen("rank"); });
    StartLinks::ootdRankManagerInit.Install([seen] { seen("ootd"); });
    StartLinks::collectManagerInit.Install([seen] { seen("collect"); });
    StartLinks::momentsManagerInit.Install([seen] { seen("moments"); });

    StartPanel::Ins();
    EXPECT_EQ(calls, (std::vector<std::string>{
                         "ready pinned=1 ready=0 guide=1 dress=0",
                         "rank pinned=1 ready=1 guide=5 dress=0",
                         "ootd pinned=1 ready=1 guide=5 dress=0",
                         "collect pinned=1 ready=1 guide=5 dress=0",
                         "moments pinned=1 ready=1 guide=5 dress=0",
                     }));
    EXPECT_FALSE(DressManager::Instance()->bigTypeConflictList.empty());
    EXPECT_TRUE(GameMain::Instance()->isSysGlobleData);
    EXPECT_EQ(VipSlot(), AssetsPath::RewardPanel);
    const auto& args = CommonData::Instance()->popupArgsDic[1];
    ASSERT_TRUE(args && args->size() == 1);
    EXPECT_EQ(std::any_cast<std::string>(args->front()), "vip");
    // Not shown yet: the screen manager shows it.
    EXPECT_EQ(StartPanel::random, 0);
}

// Without the later features the boot names what waits for them, and the app root's own
// hook marks the data ready.
TEST_F(StartPanelTest, NamesTheStepsThatWaitForTheirFeatures) {
    testsupport::LogCapture log;
    StartPanel::Ins();
    EXPECT_TRUE(log.ContainsExact(eng::LogLevel::Info,
                                  "StartPanel: waiting for their features: RankManager.Init, "
                                  "OOTDRankManager.Init, CollectManager.Init, "
                                  "MomentsManager.Init"));
    EXPECT_TRUE(GameMain::Instance()->isSysGlobleData);
}

// The queue refuses the VIP reward on a day it was taken, and takes it again the next day.
TEST_F(StartPanelTest, TheVipRewardIsRefusedOnTheDayItWasTaken) {
    wall().SetUtcMicros(int64_t{1709287200} * 1000000);  // 2024-03-01 10:00 UTC
    StartPanel::Ins();
    ASSERT_EQ(VipSlot(), AssetsPath::RewardPanel);
    PersistentDataManager::Instance()->Data().isRewardVip = true;
    PersistentDataManager::Instance()->Save();
    struct Case {
        const char* name;
        int64_t later;  // seconds after the first boot
        bool filed;
    };
    for (Case c : {Case{"same day", 3600, false}, Case{"next day", 86400, true}}) {
        SCOPED_TRACE(c.name);
        StartPanel::Live()->Hide();
        Step();
        CommonData::Instance()->ClearPanel();
        wall().SetUtcMicros((1709287200 + c.later) * 1000000);
        StartPanel::Ins();
        EXPECT_EQ(VipSlot().empty(), !c.filed);
    }
}

// The title plays a random one of its three animations, then each hands on to the next:
// 1, 2, 3, 1, ... and never 0 or 4.
TEST_F(StartPanelTest, TitleAnimationsCycleFromARandomStart) {
    StartPanel* title = StartPanel::Ins();
    std::set<int> starts;
    for (int i = 0; i < 30; ++i) {
        title->SetShow();
        starts.insert(StartPanel::random);
    }
    EXPECT_EQ(starts, (std::set<int>{1, 2, 3}));
    int previous = StartPanel::random;
    EXPECT_EQ(Playing(), "Start_0" + std::to_string(previous));
    for (int turn = 0; turn < 7; ++turn) {
        StepFrames(181);  // each animation lasts 3 s and raises the hook at its end
        int now = StartPanel::random;
        ASSERT_GE(now, 1);
        ASSERT_LE(now, 3);
        EXPECT_EQ(now, previous % 3 + 1);
        EXPECT_EQ(Playing(), "Start_0" + std::to_string(now));
        previous = now;
    }
}

// "versionUpdate" against the app's version 1.2.3 (code 123): only a greater number opens
// the dialog; its confirm opens the store page, its cancel only closes it.
TEST_F(StartPanelTest, TheUpdateDialogOpensOnlyForANewerRemoteVersion) {
    world->app().version = "1.2.3";
    StartPanel* title = StartPanel::Ins();
    struct Case {
        const char* remote;
        bool dialog;
    };
    for (Case c : {Case{"124", true}, Case{"", false}, Case{"123", false}, Case{"99", false}}) {
        SCOPED_TRACE(c.remote);
        Remote("versionUpdate", c.remote);
        title->SetShow();
        Step();
        EXPECT_EQ(GeneralTips::Live() != nullptr, c.dialog);
        if (!c.dialog) continue;
        EXPECT_EQ(TextAt("UICanvas/GeneralTips/bg/titleText"), "New version");
        EXPECT_EQ(TextAt("UICanvas/GeneralTips/bg/yesBtn/Text"), "Update");
        EXPECT_EQ(TextAt("UICanvas/GeneralTips/bg/noBtn/Text"), "Later");
        StepFrames(30);  // the dialog's opening
        Tap("UICanvas/GeneralTips/bg/noBtn");
        Step();
        EXPECT_FALSE(GeneralTips::Live());
        EXPECT_TRUE(world->app().openedUrls.empty());

        title->SetShow();
        StepFrames(30);
        Tap("UICanvas/GeneralTips/bg/yesBtn");
        Step();
        EXPECT_FALSE(GeneralTips::Live());
        ASSERT_EQ(world->app().openedUrls.size(), 1u);
        EXPECT_EQ(world->app().openedUrls[0], "market://details?id=" + world->app().identifier);
    }
}

// The start button: behind the animated curtain, 0.5 s after the tap, the title goes; a
// new player (tutorial step 1) goes into dress-up with step 2 current and reaches home when
// it closes, a returning player goes home at once; the curtain lifts after the unloading.
TEST_F(StartPanelTest, TheStartButtonLeadsANewPlayerToDressUpAndOthersHome) {
    struct Case {
        const char* name;
        const char* storedStep;  // none: a new install
        std::vector<std::string> atEnter;
        int stepAfter;
    };
    const Case cases[] = {
        {"new install", nullptr, {"dress-up"}, 2},
        {"returning player", "3", {"home"}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        closeDressUp = nullptr;
        if (c.storedStep) world->prefs().SetString(GuideManager::kStepKey, c.storedStep);
        StartPanel::Ins()->SetShow();
        Step();
        Tap("UICanvas/StartPanel/startBtn");
        EXPECT_TRUE(CurtainUp());
        StepFrames(28);
        EXPECT_TRUE(calls.empty());
        EXPECT_TRUE(StartPanel::Live());
        StepFrames(2);  // 0.5 s after the tap
        EXPECT_EQ(calls, c.atEnter);
        EXPECT_FALSE(StartPanel::Live());
        EXPECT_TRUE(CurtainUp());
        EXPECT_EQ(GuideManager::Instance()->moduleStep, c.stepAfter);
        StepFrames(70);  // the unloading, then 0.5 s
        EXPECT_FALSE(CurtainUp());
        EXPECT_FALSE(eng::GameObject::Find("UICanvas/StartPanel"));
        if (closeDressUp) {
            closeDressUp();
            EXPECT_EQ(calls, (std::vector<std::string>{"dress-up", "home"}));
        }
    }
}

// Without the dress-up screen a new player goes straight home, and the empty slot says so.
TEST_F(StartPanelTest, WithoutTheDressUpScreenANewPlayerGoesHome) {
    StartLinks::showFirstDressUp.Install(nullptr);
    StartPanel::Ins();
    ASSERT_EQ(GuideManager::Instance()->moduleStep, 1);
    testsupport::LogCapture log;
    StartPanel::EnterGame();
    EXPECT_EQ(calls, std::vector<std::string>{"home"});
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Start.showFirstDressUp"));
}

}  // namespace
