// The live show's result screen on the headless scene with the real template, art, tables
// and terms, opened as the stage opens it after a race: what a win and a loss show, the
// first result's single button, and both claims (the coins land, then the save, the reports
// and the curtain). The tutorial's links and the home screen are recording stand-ins; the
// stage is not on this scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/CommonData.h"
#include "game/data/CurrencyData.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/live/LiveChoose.h"
#include "game/live/LiveEnd.h"
#include "game/live/LiveLinks.h"
#include "game/live/LiveMain.h"
#include "game/live/LiveManager.h"
#include "game/nav/Nav.h"
#include "game/resources/EaseUse.h"
#include "game/resources/ResourcesTools.h"
#include "game/services/GameServicesManager.h"
#include "game/services/PellixController.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/game/live/LiveFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/game/FrameSceneFixture.h"
#include "tests/support/game/ServiceReports.h"

namespace {

// A balance other than zero, so that a payment which replaced it would differ from one that adds:
// a claim of 160 must end at 460.
constexpr int kStartDiamonds = 300;

// Tests set the saved data, call Open, wait with FinishAnimation and then press buttons with Tap.
// The links installed in the constructor write into the fields at the bottom, which is how a test
// sees calls that leave the result screen.
class LiveEndTest : public testsupport::FrameSceneTest {
protected:
    LiveEndTest() {
        world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
        world->resources().AddText(GameServicesManager::kSettingsName, livetest::kAchievements);
        GlobalExcelData::LoadConfigDataTable();
        PersistentDataManager::Instance()->Init();
        PellixController::Init();
        GameServicesManager::InitGameServices();
        // One past the last step means that the tutorial is over. The tutorial's own test sets the
        // step back to 11.
        GuideManager::Instance()->moduleStep = GuideManager::kLastStep + 1;
        LiveLinks::ContinueGuide.Install([this](int step, float delay) {
            guideCalls.push_back({step, delay});
        });
        LiveLinks::IsGuideShow.Install([this] { return guideShown; });
        // Hiding the mask also clears guideShown, so a later IsGuideShow answers as it would once
        // the mask is gone. The counter tells one call from several.
        LiveLinks::HideGuideMask.Install([this] {
            guideShown = false;
            ++maskHides;
        });
        Nav::MainPanelSetShow.Install([this] { ++homeShows; });
        // The canvas is measured.
        StepFrames(150);
        CurrencyData::Instance()->Set(CurrencyType::Diamond, kStartDiamonds);
        // With the flag off, both buttons are offered by default. Tests of the first show turn it
        // on before Open, since opening the result clears it.
        stats().isFirstLive = false;
    }

    static GameStatistical& stats() {
        return *PersistentDataManager::Instance()->Data().gameStatistical;
    }
    static PersistentDataJson& record() { return PersistentDataManager::Instance()->Data(); }
    // Null once the result has closed, which the claim test checks. Find and the helpers built on
    // it dereference this, so they may be used only while the result is open.
    static LiveEnd* screen() { return LiveEnd::Live(); }

    // The race's outcome as the stage leaves it, then the result as the stage opens it.
    LiveEnd* Open(bool win, std::vector<int> sent, int themeId = 4) {
        // The list is padded with zeros, so a test may name just the leading gifts: {9} means nine
        // likes and nothing else.
        sent.resize(LiveManager::kGiftCount, 0);
        LiveManager::Instance()->giftList = sent;
        LiveManager::Instance()->isPlayerWin = win;
        LiveEnd* s = LiveEnd::Ins();
        s->SetShow(0, themeId);
        return s;
    }
    // Until the panel animation has ended and input is back.
    void FinishAnimation() {
        // The wait is bounded at 200 steps, so an animation that never ends fails the test and
        // does not hang it. The assertion returns from this helper alone, and the calling test
        // carries on.
        for (int i = 0; i < 200 && BlockerOn(); ++i) Step();
        ASSERT_FALSE(BlockerOn());
    }

    static bool BlockerOn() {
        return eng::GameObject::Find("LoadCanvas")
            ->transform()
            ->Find("NoMask")
            ->gameObject()
            ->activeSelf();
    }
    eng::GameObject* Find(const std::string& path) {
        // The path is relative to the screen's root. A wrong path records a failure that names it
        // and yields null, but the helpers below use the object at once, so the path has to exist
        // in the template.
        eng::Transform* t = screen()->_obj->transform()->Find(path);
        EXPECT_TRUE(t) << path;
        return t ? t->gameObject() : nullptr;
    }
    // Asks for the state in the hierarchy, so an object that is itself active counts as hidden
    // under an inactive parent.
    bool Visible(const std::string& path) { return Find(path)->activeInHierarchy(); }
    std::string TextAt(const std::string& path) {
        return Find(path)->GetComponent<eng::Text>()->text();
    }
    eng::Vec2 PlaceOf(const std::string& path) {
        return dynamic_cast<eng::RectTransform*>(Find(path)->transform())->anchoredPosition();
    }
    // Goes through the event system at the button's position and does not call the handler
    // directly, so the press depends on the button really receiving input. The step afterwards
    // lets a frame pass before the checks.
    void Tap(const std::string& path) {
        eng::Vec3 p = Find(path)->transform()->position();
        eng::EventSystem::current()->Click({p.x, p.y});
        Step();
    }
    // Parses the saved text so that two snapshots can be compared by value. Before the first save
    // it gives a null value, not a parse error.
    static nlohmann::json Stored() {
        const std::string text = EaseUse::GetPrefsData("PersistentData", "");
        return text.empty() ? nlohmann::json() : nlohmann::json::parse(text);
    }
    // The analytics events that name the live show's interstitial.
    static int Interstitials() {
        int n = 0;
        // The quotes belong to the search, so a longer name that contains liveComplete is not
        // counted. The result is a running total, and tests compare it before and after an action.
        for (const auto& c : eng::platform::StandIns().log().Calls("publisher", "onNewEvent"))
            if (c.args[1].get<std::string>().find("\"liveComplete\"") != std::string::npos) ++n;
        return n;
    }

    struct GuideCall {
        int step;
        float delay;
    };
    std::vector<GuideCall> guideCalls;
    bool guideShown = false;
    int maskHides = 0;
    int homeShows = 0;
};

// --- what the result shows ---------------------------------------------------------------

TEST_F(LiveEndTest, AWinAndALossShowTheirPanelsGiftsAndBonus) {
    struct Case {
        const char* name;
        bool win;
        std::vector<int> sent;
        const char* animation;
        bool giftList;        // the gift list shows, else the hint
        bool bonusLineAfter;  // "Text3" once the animation has ended
        const char* bonus;    // the bonus item's amount; none: hidden
    };
    // liveBasicRewards 30#50; a win pays 30 for more than 120 likes and 100 for a gift 4.
    const std::vector<Case> cases = {
        {"a win with 130 likes and a gift 4",
         true,
         {130, 0, 0, 0, 1},
         "LiveEnd",
         true,
         true,
         "130"},
        {"a loss with the same gifts", false, {130, 0, 0, 0, 1}, "LiveEnd1", true, false, "0"},
        {"a win with 9 likes", true, {9}, "LiveEnd", true, true, "0"},
        {"a loss with a gift only", false, {0, 0, 2}, "LiveEnd1", true, false, "0"},
        {"a win with nothing sent", true, {}, "LiveEnd", false, false, nullptr},
        {"a loss with nothing sent", false, {}, "LiveEnd", false, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        guideCalls.clear();
        LiveEnd* s = Open(c.win, c.sent);
        // No frame has run since Open, so input must be blocked by the opening call itself.
        EXPECT_TRUE(BlockerOn());
        EXPECT_EQ(s->CurAni->currentStateName(), c.animation);
        EXPECT_EQ(Visible("middle/win"), c.win);
        EXPECT_EQ(Visible("middle/lose"), !c.win);
        EXPECT_EQ(Visible("glow_up"), c.win);
        EXPECT_EQ(Visible("caidai"), c.win);
        EXPECT_EQ(Visible("middle/ban"), c.giftList);
        EXPECT_EQ(Visible("middle/hintText"), !c.giftList);
        // The bonus line shows with the list; a loss's animation hides it again.
        EXPECT_EQ(Visible("middle/tips1/Text3"), c.giftList);
        // The bonus item stays hidden in all cases until the animation has ended, even where it
        // will appear afterwards.
        EXPECT_FALSE(Visible("middle/giftItemDiamond"));
        std::vector<int> sent = c.sent;
        sent.resize(5, 0);
        for (int id = 0; id < 5; ++id)
            EXPECT_EQ(TextAt("middle/ban/giftItem" + std::to_string(id + 1) + "/Text"),
                      std::to_string(sent[static_cast<size_t>(id)]));
        // The base is shown apart from the bonus, so it reads 30 even for the win that pays 160 in
        // total.
        EXPECT_EQ(TextAt("middle/reward/diamond/Text"), "30");
        EXPECT_EQ(TextAt("middle/reward/likes/Text"), "+50");
        EXPECT_TRUE(guideCalls.empty());

        FinishAnimation();
        EXPECT_EQ(Visible("middle/tips1/Text3"), c.bonusLineAfter);
        EXPECT_EQ(Visible("middle/giftItemDiamond"), c.bonus != nullptr);
        if (c.bonus) {
            EXPECT_EQ(TextAt("middle/giftItemDiamond/Text"), c.bonus);
        }
        // The tutorial's result step, once, as input comes back.
        ASSERT_EQ(guideCalls.size(), 1u);
        // The call arrives although the tutorial is over in this fixture: the result announces its
        // step regardless, and the receiver has to decide whether it applies.
        EXPECT_EQ(guideCalls[0].step, 11);
        EXPECT_EQ(guideCalls[0].delay, 0.f);
        // The result is closed before the next case, because opening it again while it is up is
        // refused with a warning.
        s->Hide();
        Step();
    }
}

TEST_F(LiveEndTest, TheGiftCellsSwellAndSettle) {
    Open(true, {12, 1});
    eng::Transform* cell = Find("middle/ban/giftItem2")->transform();
    // At 60 frames a second, 120 frames are 2 seconds, which is 0.4 + 1.6, so the cell is measured
    // at its largest.
    StepFrames(120);  // 0.4 s to the call, 1.6 s up
    EXPECT_NEAR(cell->localScale().x, 1.1f, 0.01f);
    StepFrames(110);
    EXPECT_NEAR(cell->localScale().x, 1.f, 0.01f);
}

TEST_F(LiveEndTest, TheCounterFollowsTheBalance) {
    Open(true, {});
    // A win with nothing sent is worth 30, yet the counter still shows the starting balance, since
    // the diamonds are paid at the claim and not at the opening.
    EXPECT_EQ(TextAt("up/Diamond/value"), std::to_string(kStartDiamonds));
    CurrencyData::Instance()->Add(CurrencyType::Diamond, 5);
    // No frame runs between the change and this check, so the text has to follow the balance at
    // once.
    EXPECT_EQ(TextAt("up/Diamond/value"), std::to_string(kStartDiamonds + 5));
}

TEST_F(LiveEndTest, OnlyTheFirstResultOffersOneButtonInItsPlace) {
    struct Case {
        bool firstShow;
        bool next;
        eng::Vec2 reward;
    };
    // Alone, the reward button stands in the middle at x 0. With the next button beside it, it
    // moves left to -228 at the same height.
    for (const Case& c : {Case{true, false, {0, -249}}, Case{false, true, {-228, -249}}}) {
        SCOPED_TRACE(c.firstShow ? "the first show" : "a later show");
        stats().isFirstLive = c.firstShow;
        Open(true, {});
        FinishAnimation();
        EXPECT_TRUE(Visible("down/rewardBtn"));
        EXPECT_EQ(Visible("down/nextBtn"), c.next);
        EXPECT_EQ(PlaceOf("down/rewardBtn").x, c.reward.x);
        EXPECT_EQ(PlaceOf("down/rewardBtn").y, c.reward.y);
        EXPECT_FALSE(stats().isFirstLive);
        screen()->Hide();
        Step();
    }
}

TEST_F(LiveEndTest, ASecondOpeningOfTheSameResultCountsNothing) {
    LiveEnd* s = Open(true, {});
    // Read after the first opening, so that show's own win is already included and the second
    // opening must add nothing to it.
    const int wins = stats().liveWinCount;
    testsupport::LogCapture log;
    s->SetShow(0, 4);
    EXPECT_EQ(stats().liveWinCount, wins);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "already shown"));
}

// --- the claims --------------------------------------------------------------------------

TEST_F(LiveEndTest, EitherClaimSavesAfterTheLastCoinThenLeaves) {
    struct Case {
        const char* button;
        int showBefore, showAfter;
    };
    // The two cases also cover both ways the show number moves: 30 wraps to 1 and 7 goes on to 8.
    for (const Case& c : {Case{"down/rewardBtn", 30, 1}, Case{"down/nextBtn", 7, 8}}) {
        SCOPED_TRACE(c.button);
        record().liveStageId = c.showBefore;
        (*record().giftList)[0] = 4;
        CurrencyData::Instance()->Set(CurrencyType::Diamond, kStartDiamonds);
        // The starting values are saved before the snapshot is taken, so any later difference
        // comes from the claim. Opening the result changes the statistics in memory, but the
        // stored text must stay equal to this snapshot until the coins have landed.
        PersistentDataManager::Instance()->Save();
        const nlohmann::json before = Stored();
        const int entrances = CommonData::Instance()->entranceIndex;
        const int interstitials = Interstitials();
        // Starts as false so that the home claim has to turn it on and the next claim has to leave
        // it off.
        ResourcesTools::Instance()->isInMain = false;
        homeShows = 0;
        const bool home = std::string(c.button) == "down/rewardBtn";

        Open(true, {130, 0, 0, 0, 1});
        FinishAnimation();
        Tap(c.button);
        EXPECT_FALSE(Visible("down/rewardBtn"));
        EXPECT_FALSE(Visible("down/nextBtn"));
        // The next claim counts its entrance at once, the home claim after the coins.
        EXPECT_EQ(CommonData::Instance()->entranceIndex, entrances + (home ? 0 : 1));
        StepFrames(10);
        // The coins are in the air: nothing saved yet.
        EXPECT_EQ(Stored(), before);
        EXPECT_EQ(Interstitials(), interstitials);

        testsupport::LogCapture log;
        // Steps until the stored data changes, for at most 300 frames. If no save comes, the
        // comparisons below fail on the old values.
        for (int i = 0; i < 300 && Stored() == before; ++i) Step();
        const nlohmann::json after = Stored();
        EXPECT_EQ(after["liveStageId"], c.showAfter);
        EXPECT_EQ(after["giftList"][0], 4 + 50);
        // The saved balance and the live one must agree at 300 + 160 = 460, which shows that the
        // save happened after the whole amount was added.
        EXPECT_EQ(after["diamond"], kStartDiamonds + 160);
        EXPECT_EQ(CurrencyData::Instance()->Diamond(), kStartDiamonds + 160);
        EXPECT_EQ(Interstitials(), interstitials + 1);
        // By the time of the save, both claims have counted one entrance, whichever moment they
        // counted it at.
        EXPECT_EQ(CommonData::Instance()->entranceIndex, entrances + 1);
        EXPECT_EQ(ResourcesTools::Instance()->isInMain, home);
        const auto gems = testsupport::AnalyticsEvents("item_get");
        ASSERT_FALSE(gems.empty());
        EXPECT_NE(gems.back().find("\"live\""), std::string::npos) << gems.back();

        // Behind the curtain the result goes (the session's gift counts with it).
        StepFrames(200);
        EXPECT_EQ(screen(), nullptr);
        for (int count : LiveManager::Instance()->giftList) EXPECT_EQ(count, 0);
        if (home) {
            EXPECT_EQ(homeShows, 1);
            EXPECT_EQ(LiveMain::Live(), nullptr);
        } else {
            // The next show's stage, on the advanced number, and its choice up.
            EXPECT_EQ(homeShows, 0);
            ASSERT_NE(LiveMain::Live(), nullptr);
            EXPECT_EQ(LiveMain::Live()->race.themeId, c.showAfter);
            EXPECT_NE(LiveChoose::Live(), nullptr);
            EXPECT_FALSE(log.Contains(eng::LogLevel::Error, "cannot open"));
        }
        // Lets the arrival at the home screen or the next stage play on before the following case
        // uses the same scene.
        StepFrames(120);
    }
}

TEST_F(LiveEndTest, AResultIsClaimedOnce) {
    record().liveStageId = 5;
    LiveEnd* s = Open(true, {130, 0, 0, 0, 1});
    FinishAnimation();
    Tap("down/rewardBtn");
    // The buttons are hidden after the tap, so the handlers are called directly to stand for a
    // late second press, one for each way out. A second payment would give 620 diamonds, show 7 or
    // 100 likes.
    s->SendGiftRewards();
    s->OnNextBtnClick();
    StepFrames(300);
    EXPECT_EQ(CurrencyData::Instance()->Diamond(), kStartDiamonds + 160);
    EXPECT_EQ(record().liveStageId, 6);
    EXPECT_EQ((*record().giftList)[0], 50);
}

// Combines the first show's single button with an active tutorial at step 11.
TEST_F(LiveEndTest, TheTutorialsResultEndsItsStepAtTheClaim) {
    GuideManager::Instance()->moduleStep = 11;
    stats().isFirstLive = true;
    guideShown = true;
    Open(true, {3});
    FinishAnimation();
    EXPECT_FALSE(Visible("down/nextBtn"));
    Tap("down/rewardBtn");
    // Checked one frame after the tap, while the coins are still flying: the mask and the step do
    // not wait for the save, and the step is stored under its own key.
    EXPECT_EQ(maskHides, 1);
    EXPECT_EQ(GuideManager::Instance()->moduleStep, 12);
    EXPECT_EQ(EaseUse::GetPrefsData(GuideManager::kStepKey, ""), "12");
}

}  // namespace
