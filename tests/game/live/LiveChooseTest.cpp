// The contestant choice on its packed template: a tap or the eight-second countdown backs
// a side with the same sound, analytics and tutorial step, the slide hands over to the
// stage once, and closing the choice stops its countdown and its slide.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/doll/DollView.h"
#include "game/live/LiveChoose.h"
#include "tests/game/live/LiveScreensFixture.h"

namespace {

using livetest::LiveScreensTest;

class LiveChooseTest : public LiveScreensTest {
protected:
    // Show 1 opened, its panel animation played out: the countdown is running.
    LiveChoose* Open() {
        const auto* row = GlobalExcelData::liveThemeData->GetliveThemeExcelItem(1);
        EXPECT_NE(row, nullptr);
        LiveChoose* choose = LiveChoose::Ins();
        choose->SetShow(*row);
        // The panel animation ends at 0.7 s; the countdown's seconds count from there.
        Run(0.75);
        return choose;
    }
    static eng::GameObject* Find(const std::string& path) {
        LiveChoose* choose = LiveChoose::Live();
        eng::Transform* t = choose ? choose->GetTransform()->Find(path) : nullptr;
        return t ? t->gameObject() : nullptr;
    }
    static bool Active(const std::string& path) {
        eng::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    static std::string TimeText() {
        return Find("timeBan/Text")->GetComponent<eng::Text>()->text();
    }
    void Tap(const std::string& path) {
        eng::Vec3 p = Find(path)->transform()->position();
        eng::EventSystem::current()->Click({p.x, p.y});
        Step(livetest::kTick);
    }
    // The stage's input blocker, which its hand-over raises for a second.
    static bool Blocked() {
        eng::GameObject* mask = eng::GameObject::Find("NoMask");
        return mask && mask->activeSelf();
    }
    static int ActivityEvents() {
        int n = 0;
        for (const std::string& e : testsupport::AnalyticsEvents("activity_start"))
            if (e.find("\"activity_param3\":\"8\"") != std::string::npos) ++n;
        return n;
    }
};

TEST_F(LiveChooseTest, ShowsTheTitleAndBothContestantsDressed) {
    LiveChoose* choose = Open();
    const std::string title = eng::Localization::Translate("4012");
    EXPECT_EQ(Find("title_1/title (1)/Text2")->GetComponent<eng::Text>()->text(), title);
    EXPECT_EQ(Find("title_2/Text2")->GetComponent<eng::Text>()->text(), title);
    ASSERT_TRUE(choose->leftDoll && choose->rightDoll);
    EXPECT_EQ(choose->leftDoll->GetTransform()->parent(), Find("panel1")->transform());
    EXPECT_EQ(choose->rightDoll->GetTransform()->parent(), Find("panel2")->transform());
    EXPECT_TRUE(Active("chooseBtn1"));
    EXPECT_TRUE(Active("chooseBtn2"));
    for (const char* effect : {"Eff_Left", "Eff_Select_Left", "Eff_Right", "Eff_Select_Right"})
        EXPECT_FALSE(Active(effect)) << effect;
    // The countdown starts as the panel animation ends, with the tutorial's hand 3 s on.
    EXPECT_EQ(TimeText(), "8");
    EXPECT_TRUE(choose->IsCountingDown());
    ASSERT_EQ(guideCalls.size(), 1u);
    EXPECT_EQ(guideCalls[0].step, 8);
    EXPECT_FLOAT_EQ(guideCalls[0].delay, 3.f);
}

struct Way {
    const char* name;
    const char* button;  // none: the countdown runs out
    int side;
};

class LiveChooseWays : public LiveChooseTest, public testing::WithParamInterface<Way> {};

TEST_P(LiveChooseWays, BacksASideWithTheSameSoundAnalyticsAndTutorialStep) {
    const Way way = GetParam();
    GuideManager::Instance()->moduleStep = 8;  // the tutorial's show
    guideShown = true;
    live().liveChoose = 0;
    Open();
    if (way.button) {
        Tap(way.button);
    } else {
        Run(1.0);
        EXPECT_EQ(TimeText(), "7");
        Run(6.9);
        EXPECT_EQ(TimeText(), "1");
        EXPECT_EQ(live().liveChoose, 0) << "nothing backed before 8 s";
        Run(0.1);
        EXPECT_EQ(TimeText(), "0");
    }
    EXPECT_EQ(live().liveChoose, way.side);
    EXPECT_TRUE(Sounds("choosepeople"));
    EXPECT_EQ(ActivityEvents(), 1);
    EXPECT_EQ(GuideManager::Instance()->moduleStep, 9);
    EXPECT_EQ(maskHides, 1);
    const bool left = way.side == 1;
    EXPECT_EQ(Active("Eff_Left"), left);
    EXPECT_EQ(Active("Eff_Select_Left"), left);
    EXPECT_EQ(Active("Eff_Right"), !left);
    EXPECT_EQ(Active("Eff_Select_Right"), !left);
    EXPECT_FALSE(Active("chooseBtn1"));
    EXPECT_FALSE(Active("chooseBtn2"));
    EXPECT_FALSE(LiveChoose::Live()->IsCountingDown());
    DollView* chosen = (left ? LiveChoose::Live()->leftDoll : LiveChoose::Live()->rightDoll).get();
    DollView* other = (left ? LiveChoose::Live()->rightDoll : LiveChoose::Live()->leftDoll).get();
    Run(0.03);  // the chosen doll grows over 0.2 s
    EXPECT_GT(chosen->GetTransform()->localScale().x, 1.005f);
    EXPECT_LT(chosen->GetTransform()->localScale().x, LiveChoose::kChosenScale - 0.005f);
    Run(0.22);
    EXPECT_NEAR(chosen->GetTransform()->localScale().x, LiveChoose::kChosenScale, 1e-4);
    EXPECT_NEAR(other->GetTransform()->localScale().x, 1.f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Choice, LiveChooseWays,
                         testing::Values(Way{"tapLeft", "chooseBtn1", 1},
                                         Way{"tapRight", "chooseBtn2", 2},
                                         Way{"countdown", nullptr, 1}),
                         [](const testing::TestParamInfo<Way>& way) { return way.param.name; });

TEST_F(LiveChooseTest, TheSlideEndsInTheStageOnceAfterTheRightDollArrives) {
    LiveMain* stage = LiveMain::Ins();  // the stage behind, not yet playing a show
    Open();
    Tap("chooseBtn2");
    LiveChoose* choose = LiveChoose::Live();
    Run(0.98);
    // Nothing moves before the second is up.
    EXPECT_NEAR(choose->leftDoll->GetTransform()->localPosition().x, 0.f, 1e-3);
    Run(0.15);
    ASSERT_EQ(LiveChoose::Live(), choose);
    const float x = choose->rightDoll->GetTransform()->localPosition().x;
    EXPECT_LT(x, 0.f);
    EXPECT_GT(x, LiveChoose::kRightSlide.x);
    Run(0.13);
    ASSERT_EQ(LiveChoose::Live(), choose) << "the right doll is still on its way";
    Run(0.06);
    EXPECT_EQ(LiveChoose::Live(), nullptr);
    // The stage took over: input blocked until its countdown phase, a second on.
    EXPECT_EQ(live().liveChoose, 2);
    EXPECT_TRUE(Blocked());
    eng::Transform* glow = stage->GetTransform()->Find("middle/Eff_luodi_Right");
    ASSERT_NE(glow, nullptr);
    EXPECT_TRUE(glow->gameObject()->activeSelf());  // the backed side lit
    EXPECT_EQ(stage->phase, 0);
    Run(2.0);
    EXPECT_FALSE(Blocked());
    // Handed over once: the stage moved on by one phase, not two.
    EXPECT_EQ(stage->phase, 1);
}

TEST_F(LiveChooseTest, HideStopsTheCountdownAndThePendingSlide) {
    LiveMain* stage = LiveMain::Ins();
    // Closed while counting down: no tick and no choice after.
    live().liveChoose = 0;
    LiveChoose* choose = Open();
    Run(2.0);
    EXPECT_EQ(TimeText(), "6");
    choose->Hide();
    Run(10.0);
    EXPECT_EQ(LiveChoose::Live(), nullptr);
    EXPECT_EQ(live().liveChoose, 0);
    EXPECT_EQ(ActivityEvents(), 0);

    // Closed between the choice and the slide: the stage hears nothing.
    choose = Open();
    Tap("chooseBtn1");
    Run(0.5);
    choose->Hide();
    Run(0.1);
    EXPECT_FALSE(Blocked());
    Run(3.0);
    EXPECT_EQ(LiveChoose::Live(), nullptr);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(stage->phase, 0);
}

TEST_F(LiveChooseTest, ATapDuringTheOpeningStartsNoCountdownAfterIt) {
    const auto* row = GlobalExcelData::liveThemeData->GetliveThemeExcelItem(1);
    LiveChoose* choose = LiveChoose::Ins();
    choose->SetShow(*row);
    Run(0.1);
    choose->OnChooseRight();
    Run(0.7);
    EXPECT_FALSE(choose->IsCountingDown());
    EXPECT_TRUE(guideCalls.empty());
    EXPECT_EQ(live().liveChoose, 2);
}

}  // namespace
