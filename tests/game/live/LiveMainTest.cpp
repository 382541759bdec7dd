// The live stage on game time: the choice's highlights and the 3-2-1 into the race, a
// whole round driven by its routine, the back dialog's pause, leaving and hiding with
// nothing left running, the closing wait and the result opened once, the score bar and
// the glow panel, the gift combo and the banner's hold, the winner's slide.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/doll/DollView.h"
#include "game/live/LiveChoose.h"
#include "game/live/LiveEffect.h"
#include "game/live/LiveEnd.h"
#include "game/live/LiveMain.h"
#include "game/live/LiveManager.h"
#include "game/live/SpeakToast.h"
#include "game/overlays/GeneralTips.h"
#include "game/time/Timer.h"
#include "tests/game/live/LiveMainFixture.h"

namespace {

using livetest::kTick;
using livetest::LiveStageTest;

LiveManager& live() {
    return *LiveManager::Instance();
}

// Names the animation on the doll's track 0. A null doll, a doll with no graphic and an idle track
// all give an empty string, so a comparison with an expected name fails with a readable message
// instead of crashing.
std::string Playing(const DollView* doll) {
    auto entry =
        doll && doll->graphic() ? doll->graphic()->animationState()->GetCurrent(0) : nullptr;
    return entry ? entry->AnimationName() : std::string();
}

// --- from the choice to the race -------------------------------------------------------------

TEST_F(LiveStageTest, TheChoiceLeadsThroughTheCountdownIntoTheRaceOnGameTime) {
    LiveMain* stage = LiveMain::Ins();
    stage->LoadEffect(1);
    EXPECT_EQ(stage->phase, 0);  // the stage's effects load first, one a frame
    // Half a second is 64 frames of 1/128 s, enough for the one-a-frame loading to finish and
    // bring the choice up.
    Run(0.5);
    EXPECT_EQ(stage->phase, 1);  // the choice was asked for, and is up
    ASSERT_NE(LiveChoose::Live(), nullptr);
    EXPECT_TRUE(LiveChoose::Live()->_obj->activeSelf());
    // Show 1's row on the stage.
    EXPECT_EQ(TextAt(stage, "up/headBan/heart/Text"), "6.8K");
    EXPECT_EQ(TextAt(stage, "up/headBan/eyes/Text"), "9.1K");
    EXPECT_EQ(TextAt(stage, "up/headBan2/heart/Text"), "19.2K");
    EXPECT_EQ(TextAt(stage, "up/headBan2/eyes/Text"), "26.9K");
    EXPECT_EQ(TextAt(stage, "up/headBan/Text"), live().HeadName);
    EXPECT_EQ(TextAt(stage, "up/headBan2/Text"), live().HeadName2);
    EXPECT_EQ(TextAt(stage, "up/title/title (1)/Text2"), "Morning Coffee Look");
    EXPECT_EQ(TextAt(stage, "middle/dialogItem/Text"), "Who wore it better?");
    ASSERT_EQ(stage->giftItems.size(), 4u);
    EXPECT_EQ(stage->giftItems[3]->giftId, 4);
    EXPECT_EQ(stage->giftItems[3]->value, 100);  // giftValue's diamonds
    EXPECT_FALSE(Active(stage, "up/sliderBan"));
    EXPECT_TRUE(Active(stage, "down/giftHint"));
    EXPECT_FALSE(Active(stage, "down/giftPanel"));
    // The choice's cards cover the stage's dolls: they are left undrawn until the choice.
    EXPECT_FALSE(Active(stage, "middle/panel"));
    EXPECT_FALSE(Active(stage, "middle/panel_2"));

    // Closes the choice without its own slide: the helper hides it, stores side 2 and calls
    // ContinueChoose itself. The checks below run before any further frame, so they see the stage
    // exactly as that call left it.
    Choose(stage, 2);
    EXPECT_TRUE(Blocked());
    EXPECT_TRUE(Active(stage, "middle/panel"));
    EXPECT_TRUE(Active(stage, "middle/panel_2"));
    // The backed doll pops to 1.1 times its size, then settles.
    const float home = Find(stage, "middle/panel")->transform()->localScale().x;
    // The panel that was not picked gives the reference size, because the picked one is already
    // enlarged. No frame may pass between the choice and this read, or the pop would have begun to
    // settle.
    EXPECT_FLOAT_EQ(Find(stage, "middle/panel_2")->transform()->localScale().x, home * 1.1f);
    EXPECT_FLOAT_EQ(Find(stage, "middle/panel")->transform()->localScale().x, home);
    EXPECT_TRUE(Active(stage, "up/arrowRoot"));
    EXPECT_FLOAT_EQ(LocalX(stage, "up/arrowRoot"), 246);
    EXPECT_TRUE(Active(stage, "middle/Eff_luodi_Right"));
    EXPECT_TRUE(Active(stage, "leftMask"));
    EXPECT_FALSE(Active(stage, "rightMask"));

    // 3-2-1: a child a second from 1 s on, hidden at 4 s.
    struct Sample {
        // Seconds of game time since the choice was closed, not since the previous sample.
        double at;
        bool blocked;
        int shownChild;  // -1: the panel is hidden
    };
    // Samples sit in pairs 50 ms either side of each change at 1, 2, 3 and 4 s, so a step that
    // comes early or late by more than that fails. The input blocker is expected to lift at 1 s,
    // together with the first child.
    const std::vector<Sample> samples = {
        {0.95, true, -1}, {1.05, false, 0}, {1.95, false, 0}, {2.05, false, 1},
        {2.95, false, 1}, {3.05, false, 2}, {3.95, false, 2}, {4.05, false, -1},
    };
    double now = 0;
    for (const Sample& s : samples) {
        // Runs only the difference to the previous sample. Run rounds to whole frames: 0.95 s
        // becomes 122 frames, the next 0.1 s becomes 13, so the second sample is read at 135/128 =
        // 1.055 s. Each step's rounding is at most half a frame, about 4 ms, which keeps all eight
        // samples inside their 50 ms margins.
        Run(s.at - now);
        now = s.at;
        SCOPED_TRACE(s.at);
        EXPECT_EQ(Blocked(), s.blocked);
        // The count is kept beside the index because the index alone holds just the last active
        // child and would hide two of them showing at once.
        int shown = -1, count = 0;
        if (Active(stage, "timePanel"))
            for (int i = 0; i < 3; ++i)
                if (Find(stage, "timePanel")
                        ->transform()
                        ->GetChild(i)
                        ->gameObject()
                        ->activeSelf()) {
                    shown = i;
                    ++count;
                }
        EXPECT_EQ(shown, s.shownChild);
        EXPECT_EQ(count, s.shownChild < 0 ? 0 : 1);
    }
    EXPECT_FALSE(Active(stage, "middle/Eff_luodi_Right"));
    EXPECT_FALSE(Active(stage, "leftMask"));
    EXPECT_TRUE(Active(stage, "effectPanel"));

    // The race and the like button at 4 s.
    EXPECT_EQ(stage->phase, 3);
    EXPECT_TRUE(stage->roundRoutine.has_value());
    EXPECT_TRUE(Active(stage, "up/sliderBan"));
    EXPECT_TRUE(Active(stage, "down/giftPanel"));
    EXPECT_FALSE(Active(stage, "down/giftHint"));
    EXPECT_FALSE(Active(stage, "middle/dialogItem"));
    EXPECT_TRUE(Active(stage, "down/likeBtn"));
    EXPECT_TRUE(Active(stage, "dialog"));
    // Only about 0.05 s of the race has passed here, so its first second has not been taken off
    // yet.
    EXPECT_EQ(stage->race.secondsLeft, 30);
    ASSERT_EQ(guideSteps.size(), 1u);  // closed by hand before its countdown asked for 8
    EXPECT_EQ(guideSteps[0].step, 9);
    ASSERT_NE(SpeakToast::Live(), nullptr);  // the comment stream runs
    EXPECT_TRUE(SpeakToast::Live()->_obj->activeSelf());

    // The like bubble fades from 6 s over 0.3 s.
    auto* dialog = Find(stage, "dialog")->GetComponent<eng::CanvasGroup>();
    // The loop left now at 4.05, so this runs 1.9 s and stops just before the fade. The next 0.2 s
    // lands near 6.16 s, about halfway through the 0.3 s fade, hence the wide band between 0.2 and
    // 0.8; the last 0.2 s passes its end at 6.3 s.
    Run(6.0 - now - 0.05);
    EXPECT_FLOAT_EQ(dialog->alpha(), 1);
    Run(0.2);
    EXPECT_GT(dialog->alpha(), 0.2f);
    EXPECT_LT(dialog->alpha(), 0.8f);
    Run(0.2);
    EXPECT_FLOAT_EQ(dialog->alpha(), 0);
}

// Lets the stage's own routine play a full round with no input from the player. OpenToRace returns
// about 0.05 s into the race, so whole seconds run from here read just after a tick and not right
// on it.
TEST_F(LiveStageTest, TheRoundRunsItsThirtySecondsAndLandsOnTheTarget) {
    LiveMain* stage = OpenToRace();
    EXPECT_EQ(TextAt(stage, "up/sliderBan/timeBan/Text"), "30s");
    Run(10.0);
    EXPECT_EQ(stage->race.secondsLeft, 20);
    EXPECT_EQ(TextAt(stage, "up/sliderBan/timeBan/Text"), "20s");
    // Ten and twenty-one seconds make 31, one more than the round lasts, so the routine has had
    // time to finish and clear itself.
    Run(21.0);
    EXPECT_EQ(stage->race.secondsLeft, 0);
    EXPECT_TRUE(stage->race.raceOver);
    EXPECT_FALSE(stage->roundRoutine.has_value());
    // No gift and no like: always lost, at 0.4.
    EXPECT_FALSE(live().isPlayerWin);
    EXPECT_NEAR(stage->race.Share(), 0.4f, 0.001f);
    // The texts have rolled to the scores.
    Run(0.5);
    EXPECT_EQ(TextAt(stage, "up/sliderBan/leftText"), std::to_string(stage->race.playerScore));
    EXPECT_EQ(TextAt(stage, "up/sliderBan/rightText"), std::to_string(stage->race.rivalScore));
    EXPECT_FALSE(Active(stage, "up/backBtn"));
    EXPECT_FALSE(Active(stage, "up/arrowRoot"));
}

// --- the back dialog --------------------------------------------------------------------------

TEST_F(LiveStageTest, TheBackDialogPausesOnlyTheRaceAndNoResumesAtTheSameSecond) {
    // The pause must stop the race clock and nothing else. The remaining seconds are read before
    // the dialog opens and compared after six seconds of pause, straight after No, and one second
    // later.
    LiveMain* stage = OpenToRace();
    Run(5.0);
    const int left = stage->race.secondsLeft;
    Tap(stage, "up/backBtn");
    ASSERT_NE(GeneralTips::Live(), nullptr);
    EXPECT_TRUE(stage->race.paused);
    // Run counts banners frame by frame, so this value marks how many had opened before the pause,
    // and a higher count afterwards proves that new ones appeared during it.
    const int banners = bannersShown;
    Run(6.0);
    EXPECT_EQ(stage->race.secondsLeft, left);
    // Viewers go on sending and the banner tick goes on showing them.
    EXPECT_GT(bannersShown, banners);
    GeneralTips::Live()->OnNoBtnClick();
    EXPECT_EQ(GeneralTips::Live(), nullptr);
    EXPECT_FALSE(stage->race.paused);
    EXPECT_EQ(stage->race.secondsLeft, left);
    // One second after resuming, exactly one second is gone: the six spent in the dialog are not
    // caught up.
    Run(1.0);
    EXPECT_EQ(stage->race.secondsLeft, left - 1);
}

TEST_F(LiveStageTest, LeavingTheShowLeavesNothingRunningAndGoesHome) {
    // Taken before the stage opens, so timers the fixture's own setup left pending belong to the
    // baseline and only those the show adds can break the final comparison.
    const size_t baseline = Timer::PendingCount();
    LiveMain* stage = OpenToRace();
    Run(3.0);
    Tap(stage, "up/backBtn");
    ASSERT_NE(GeneralTips::Live(), nullptr);
    GeneralTips::Live()->OnYesBtnClick();
    // Eight seconds is longer than the five-second closing wait, so a leftover step that would
    // open the result, refill the gift queue or bring the comments back has time to show itself
    // before the checks.
    Run(8.0);
    EXPECT_EQ(LiveMain::Live(), nullptr);
    EXPECT_EQ(homeShows, 1);
    EXPECT_TRUE(live().giftDataQueue.empty());
    EXPECT_EQ(Timer::PendingCount(), baseline);
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(LiveEnd::Live(), nullptr);
    EXPECT_EQ(SpeakToast::Live(), nullptr);
}

// The stage is hidden 1.5 s after the choice, when the first number is up and the steps at 2, 3
// and 4 s are still to come. The step at 4 s starts the race, so running 8 s more proves that it
// was cancelled and not merely late.
TEST_F(LiveStageTest, HidingDuringTheCountdownCancelsItsStepsAndTheRace) {
    const size_t baseline = Timer::PendingCount();
    LiveMain* stage = Open();
    Choose(stage, 1);
    Run(1.5);
    stage->Hide();
    Run(8.0);
    EXPECT_EQ(LiveMain::Live(), nullptr);
    // The race never started: no stream, no viewer gifts, no timer of the stage left.
    EXPECT_EQ(SpeakToast::Live(), nullptr);
    EXPECT_TRUE(live().giftDataQueue.empty());
    EXPECT_EQ(Timer::PendingCount(), baseline);
    EXPECT_FALSE(Blocked());
}

// --- the end of the show ----------------------------------------------------------------------

TEST_F(LiveStageTest, TheClosingViewWaitsFiveSecondsAndOpensTheResultOnce) {
    LiveMain* stage = OpenToRace();
    // Shortens the round by hand: the next tick takes the last second and ends the race through
    // the normal path, without thirty seconds of frames.
    stage->race.secondsLeft = 1;  // the last second
    Run(1.05);
    ASSERT_TRUE(stage->race.raceOver);
    EXPECT_TRUE(Blocked());
    EXPECT_TRUE(Active(stage, "loading"));
    EXPECT_FALSE(Active(stage, "loading/skipBtn"));
    // Until LoadingEnd runs, input stays blocked and the skip button hidden. Afterwards both turn
    // round and the five-second wait is under way, which is what the checks after this line look
    // for.
    Run(1.7);  // the closing animation calls LoadingEnd
    EXPECT_TRUE(stage->EndWaiting());
    // Its stage clip set both dolls dancing the same dance.
    const std::string dance = Playing(stage->leftDoll.get());
    // Any of the three dances is accepted, as the test does not fix which one is picked; what must
    // hold is that both dolls play the same one.
    EXPECT_TRUE(dance == "dance1" || dance == "dance2" || dance == "dance3") << dance;
    EXPECT_EQ(Playing(stage->rightDoll.get()), dance);
    EXPECT_FALSE(Blocked());
    EXPECT_FALSE(Active(stage, "down"));
    EXPECT_TRUE(Active(stage, "loading/skipBtn"));
    // The wait began at or shortly before the EndWaiting check. After 4.5 s it must still be
    // running, and after 5.1 s it must have run out, whatever small lead it had.
    Run(4.5);
    EXPECT_EQ(LiveEnd::Live(), nullptr);
    Run(0.6);
    ASSERT_NE(LiveEnd::Live(), nullptr);
    EXPECT_TRUE(LiveEnd::Live()->settled());
    EXPECT_EQ(Playing(stage->leftDoll.get()), stage->leftDoll->defaultAnim);
    // Repeats both ways into the result by hand once it is open. Six seconds then outlast a
    // five-second wait, so a second one started by LoadingEnd would have ended by the time the log
    // is read.
    stage->OpenLiveEnd();
    stage->LoadingEnd();
    Run(6.0);
    // Opened once: the result saw no second opening.
    EXPECT_EQ(Logged("[LiveEnd] the result is already shown"), 0);
}

// By 2.8 s the race has ended and the closing animation has handed over, so the wait is already
// running when the button is tapped. Opening the result by hand must cancel or defuse that wait,
// which the six seconds at the end check.
TEST_F(LiveStageTest, TheSkipButtonOpensTheResultAtOnceAndTheWaitAddsNone) {
    LiveMain* stage = OpenToRace();
    stage->race.secondsLeft = 1;
    Run(2.8);
    ASSERT_TRUE(Active(stage, "loading/skipBtn"));
    Tap(stage, "loading/skipBtn");
    ASSERT_NE(LiveEnd::Live(), nullptr);
    EXPECT_TRUE(LiveEnd::Live()->settled());
    EXPECT_FALSE(Active(stage, "loading/skipBtn"));
    Run(6.0);
    EXPECT_EQ(Logged("[LiveEnd] the result is already shown"), 0);
}

struct WinnerCase {
    // The side the player backs: 1 is the left doll, 2 the right.
    int side;
    bool win;
    // Follows from the other two: the left doll wins when the player backs it and wins, or backs
    // the right one and loses. Side 2 with win false therefore gives true.
    bool leftWins;
};

class LiveWinnerTest : public LiveStageTest, public testing::WithParamInterface<WinnerCase> {};

TEST_P(LiveWinnerTest, TheWinnerSlidesToTheCentreAndTheLoserBeyondTheScreen) {
    const WinnerCase c = GetParam();
    LiveMain* stage = OpenToRace(c.side);
    // Sets the outcome directly and ends the race without playing it, so the scores have no part
    // in the slide. The flag has to be set before EndRace, which picks the direction.
    live().isPlayerWin = c.win;
    stage->EndRace();
    Run(0.4);
    // The loser stops one panel width plus 200 from the centre, on its own side: the left one at a
    // negative x, the right one at a positive x. Its background travels with it.
    const float away = LiveMain::PanelWidth() + 200;
    const char* winner = c.leftWins ? "middle/panel" : "middle/panel_2";
    const char* loser = c.leftWins ? "middle/panel_2" : "middle/panel";
    EXPECT_FLOAT_EQ(LocalX(stage, winner), 0);
    EXPECT_FLOAT_EQ(LocalX(stage, loser), c.leftWins ? away : -away);
    EXPECT_FLOAT_EQ(LocalX(stage, c.leftWins ? "bg" : "bg_1"), 0);
    EXPECT_FLOAT_EQ(LocalX(stage, c.leftWins ? "bg_1" : "bg"), c.leftWins ? away : -away);
    EXPECT_FALSE(Active(stage, c.leftWins ? "up/headBan2" : "up/headBan"));
    EXPECT_TRUE(Active(stage, c.leftWins ? "up/headBan" : "up/headBan2"));
}

// Both sides with both outcomes, so a slide that followed the player's side instead of the
// winner's would fail in two of the four cases.
INSTANTIATE_TEST_SUITE_P(Sides, LiveWinnerTest,
                         testing::Values(WinnerCase{1, true, true}, WinnerCase{1, false, false},
                                         WinnerCase{2, true, false}, WinnerCase{2, false, true}));

// --- the score bar ----------------------------------------------------------------------------

TEST_F(LiveStageTest, TheScoreTextsRollInTenSteps) {
    LiveMain* stage = OpenToRace();
    // The scores must move only by the test's hand, so the round is paused; the half second after
    // it lets a roll already in progress finish before the starting values are read.
    stage->race.paused = true;
    Run(0.5);
    const int fromL = std::stoi(TextAt(stage, "up/sliderBan/leftText"));
    const int fromR = std::stoi(TextAt(stage, "up/sliderBan/rightText"));
    stage->race.playerScore = fromL + 1000;
    stage->race.rivalScore = fromR + 37;
    stage->RefreshScoreBar();
    std::set<int> seenL;
    int lastL = fromL;
    for (int i = 0; i < 50; ++i) {
        // Stepping one frame at a time catches each value the text shows. Fifty frames are about
        // 0.39 s, enough for the whole roll.
        Step(kTick);
        const int l = std::stoi(TextAt(stage, "up/sliderBan/leftText"));
        const int r = std::stoi(TextAt(stage, "up/sliderBan/rightText"));
        EXPECT_GE(l, lastL);
        lastL = l;
        // The left text rises by 100 a step, so its distance from the start tells the step. The
        // right one then shows 37 times the step over 10, rounded down: step 3 gives 111 / 10 =
        // 11, step 10 the full 37. Multiplying first matters, since 37 / 10 in integers would lose
        // the remainder.
        EXPECT_EQ((l - fromL) % 100, 0) << l;
        // Both texts stand on the same step.
        EXPECT_EQ(r, fromR + 37 * ((l - fromL) / 100) / 10);
        seenL.insert(l);
    }
    // Ten values, from +100 to +1000. The old score is not among them, because the first step is
    // already up after the first frame.
    EXPECT_EQ(seenL.size(), 10u);
    EXPECT_EQ(lastL, fromL + 1000);
    EXPECT_EQ(TextAt(stage, "up/sliderBan/rightText"), std::to_string(fromR + 37));
}

TEST_F(LiveStageTest, ADollPanelNeverCrossesTheDividerOrTheScreenEdge) {
    LiveMain* stage = Open();
    const float W = LiveMain::PanelWidth();
    auto* left = Find(stage, "middle/panel")->GetComponent<eng::RectTransform>();
    auto* right = Find(stage, "middle/panel_2")->GetComponent<eng::RectTransform>();
    const float w = left->rect().width;
    ASSERT_GT(w, 0);
    const float leftHome = left->localPosition().x, rightHome = right->localPosition().x;
    // The upper bound is slightly over 0.85 so that rounding in the repeated float additions
    // cannot drop the last share.
    for (float share = 0.15f; share <= 0.851f; share += 0.01f) {
        // Offset of the divider from the screen's centre, with share belonging to the right side.
        // A right share of 0.7 gives 0.5W - 0.7W = -0.2W: the divider moves left and leaves the
        // left side 0.3W of room.
        const float d = W * 0.5f - share * W;
        SCOPED_TRACE(share);
        const float l = LiveMain::ClampDollX(left, leftHome + d, true, d, W);
        const float r = LiveMain::ClampDollX(right, rightHome + d, false, d, W);
        // The divider is a hard limit for both panels, whatever the share. The 0.01 allows for
        // float rounding.
        EXPECT_LE(l + w / 2, d + 0.01f);
        EXPECT_GE(r - w / 2, d - 0.01f);
        // The screen's edge holds while the side has room for the panel.
        if (d + W / 2 >= w) {
            EXPECT_GE(l - w / 2, -W / 2 - 0.01f);
        }
        if (W / 2 - d >= w) {
            EXPECT_LE(r + w / 2, W / 2 + 0.01f);
        }
    }
    // At an even race each panel stays home; without a rect the wanted x stands.
    EXPECT_FLOAT_EQ(LiveMain::ClampDollX(left, leftHome, true, 0, W), leftHome);
    EXPECT_FLOAT_EQ(LiveMain::ClampDollX(nullptr, 1234, true, 0, W), 1234);
}

TEST_F(LiveStageTest, TheGlowPanelShowsTheLeadingSidesLevel) {
    LiveMain* stage = OpenToRace();
    stage->race.paused = true;
    LiveMain::EffectPanel& panel = *stage->effectPanel;
    struct Case {
        // The left side's share of the score. SetType takes its signed distance from an even race,
        // so 0.56 is passed as 0.06 and 0.47 as -0.03.
        float leftShare;
        std::string glow;  // "" none
        // The leading side as the panel reports it: 0 for none, 1 left, 2 right. A lead too small
        // for a glow counts as none.
        int type;
    };
    const std::vector<Case> cases = {
        {0.56f, "Eff_Left_02", 1},
        {0.53f, "Eff_Left_01", 1},
        {0.515f, "", 0},
        {0.62f, "Eff_Left_03", 1},
        {0.47f, "Eff_Right_01", 2},
        {0.39f, "Eff_Right_03", 2},
        {0.5f, "", 0},
    };
    const char* all[] = {"Eff_Left_01",  "Eff_Left_02",  "Eff_Left_03",
                         "Eff_Right_01", "Eff_Right_02", "Eff_Right_03"};
    // The same panel goes through the cases in order, so each one also checks that the previous
    // glow was switched off, including the jump from the left side's third level straight to the
    // right side's first.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.leftShare);
        panel.SetType(c.leftShare - 0.5f);
        Run(0.25);
        EXPECT_EQ(panel.CurrentType, c.type);
        for (const char* glow : all)
            EXPECT_EQ(Active(stage, std::string("effectPanel/") + glow), c.glow == glow) << glow;
    }
}

TEST_F(LiveStageTest, TheGlowLevelsStartAboveTheirThresholds) {
    struct Case {
        float d;
        int level;
    };
    // A level starts strictly above 0.02, 0.05 and 0.1, so each threshold itself still belongs to
    // the level below: 0.05 gives 1 and 0.051 gives 2. The sign is ignored, as -0.06 gives 2 just
    // like a lead of the other side.
    for (const Case c :
         {Case{0.0f, 0}, Case{0.02f, 0}, Case{0.021f, 1}, Case{0.05f, 1}, Case{0.051f, 2},
          Case{0.1f, 2}, Case{0.101f, 3}, Case{-0.06f, 2}, Case{-0.5f, 3}}) {
        EXPECT_EQ(LiveMain::EffectPanel::LevelFor(c.d), c.level) << c.d;
    }
}

TEST_F(LiveStageTest, TheGlowsSizeImagesCoverEachSidesShare) {
    LiveMain* stage = Open();
    LiveMain::EffectPanel& panel = *stage->effectPanel;
    auto* left = Find(stage, "effectPanel/Eff_Left_03/Image_1")->GetComponent<eng::RectTransform>();
    auto* right =
        Find(stage, "effectPanel/Eff_Right_03/Image_2")->GetComponent<eng::RectTransform>();
    const float wp = Find(stage, "effectPanel")->GetComponent<eng::RectTransform>()->rect().width;
    struct Case {
        float rightShare;
        // Expected width of the left glow as a fraction of the whole panel; the right glow takes
        // the rest.
        float leftWidth;
    };
    // The last two shares lie outside 0 to 1 and must be clamped: -0.3 leaves the left glow the
    // full width, 1.4 leaves it none.
    for (const Case c : {Case{0.5f, 0.5f}, Case{0.7f, 0.3f}, Case{0.2f, 0.8f}, Case{-0.3f, 1.0f},
                         Case{1.4f, 0.0f}}) {
        SCOPED_TRACE(c.rightShare);
        // The second argument is the tween's length in seconds; zero applies the size at once, so
        // no frame is needed before the checks.
        panel.UpdateSize(c.rightShare, 0);
        EXPECT_NEAR(left->sizeDelta().x, c.leftWidth * wp, 0.01f);
        // Each image is placed half its width in from its own edge, so it grows from that edge
        // towards the divider. At a right share of 0.7 the left one is 0.3 wide at 0.15, the right
        // one 0.7 wide at -0.35, in panel widths.
        EXPECT_NEAR(left->anchoredPosition().x, c.leftWidth * wp / 2, 0.01f);
        EXPECT_NEAR(right->sizeDelta().x, (1 - c.leftWidth) * wp, 0.01f);
        EXPECT_NEAR(right->anchoredPosition().x, -(1 - c.leftWidth) * wp / 2, 0.01f);
    }
    // Tweened: halfway there after half the time.
    panel.UpdateSize(0.5f, 0);
    // The left width goes from 0.5 to 0.3 of the panel, so it passes 0.4 at half time. The
    // tolerance there is wide because 0.15 s is run as 19 whole frames, a little short of the
    // middle.
    panel.UpdateSize(0.7f, 0.3f);
    Run(0.15);
    EXPECT_NEAR(left->sizeDelta().x, 0.4f * wp, 0.02f * wp);
    Run(0.2);
    EXPECT_NEAR(left->sizeDelta().x, 0.3f * wp, 0.01f);
}

TEST_F(LiveStageTest, TheLeadersDollCheersAndTheTrailersSulks) {
    LiveMain* stage = OpenToRace();
    stage->race.paused = true;
    Run(2.0);  // the greeting and the first reactions are over
    LiveMain::EffectPanel& panel = *stage->effectPanel;
    struct Case {
        float d;
        const char* left;
        const char* right;
    };
    for (const Case c : {Case{0.2f, "xingfeng", "shibai"}, Case{-0.2f, "shibai", "xingfeng"}}) {
        SCOPED_TRACE(c.d);
        // The lead has to be set first: PlayScoreAction takes no argument and reacts to the side
        // the panel holds.
        panel.SetType(c.d);
        stage->PlayScoreAction();
        EXPECT_EQ(Playing(stage->leftDoll.get()), c.left);
        EXPECT_EQ(Playing(stage->rightDoll.get()), c.right);
        // Lets the reactions play out, so that the next case, and the idle check after the loop,
        // do not read an animation left from this one.
        Run(2.0);
    }
    // No lead: the dolls stay idle.
    panel.SetType(0);
    stage->PlayScoreAction();
    EXPECT_EQ(Playing(stage->leftDoll.get()), stage->leftDoll->defaultAnim);
    EXPECT_EQ(Playing(stage->rightDoll.get()), stage->rightDoll->defaultAnim);
}

TEST_F(LiveStageTest, TheMarkerKeepsUnderTheBackedDoll) {
    LiveMain* stage = OpenToRace(2);
    stage->race.paused = true;
    Run(0.5);
    const float panelHome = LocalX(stage, "middle/panel_2");
    const float markerHome = LocalX(stage, "up/arrowRoot");
    // With side 2 backed, the player's score belongs to the right doll. It holds 3000 of 5000, a
    // share of 0.6, so the divider shifts left and the right panel's x falls.
    stage->race.playerScore = 3000;  // the right one, backed, leads
    stage->race.rivalScore = 2000;
    stage->RefreshScoreBar();
    Run(0.4);
    const float moved = LocalX(stage, "middle/panel_2") - panelHome;
    EXPECT_LT(moved, -1.f);
    // Compares distances moved, not positions, because the marker and the panel start from
    // different x values. The marker must follow the backed panel by the same amount.
    EXPECT_NEAR(LocalX(stage, "up/arrowRoot") - markerHome, moved, 0.01f);
}

// --- gifts ------------------------------------------------------------------------------------

TEST_F(LiveStageTest, FiveQuickGiftsCountTheComboAndPlayOneEffectASecondAfterTheLast) {
    (*PersistentDataManager::Instance()->Data().giftList)[1] = 5;
    LiveMain* stage = OpenToRace();
    stage->race.paused = true;
    // Taps come about half a second apart, and each one starts the one-second delay of the effect
    // anew. No effect may therefore open inside the loop, although more than two seconds pass in
    // it.
    for (int i = 1; i <= 5; ++i) {
        Tap(stage, "down/giftPanel/gift1");
        EXPECT_EQ(TextAt(stage, "up/sliderBan/Addscore/root/Text"), "x" + std::to_string(i));
        EXPECT_TRUE(Active(stage, "up/sliderBan/Addscore"));
        Run(0.5);
        EXPECT_EQ(effectsOpened, 0);
    }
    EXPECT_EQ(live().GiftCount(1), 5);
    EXPECT_EQ((*PersistentDataManager::Instance()->Data().giftList)[1], 0);
    EXPECT_FALSE(Active(stage, "down/giftPanel/gift1/ban"));
    // Together with the half second after the last tap this makes 1.05 s, just past the delay.
    Run(0.55);
    EXPECT_EQ(effectsOpened, 1);
    ASSERT_NE(LiveEffect::Live(), nullptr);
    EXPECT_EQ(flightsStarted, 1);  // one flight, too
    // Time for further effects to show up if the five gifts had been queued one by one.
    Run(3.0);
    EXPECT_EQ(effectsOpened, 1);
    EXPECT_EQ(flightsStarted, 1);
    // No stock: the cell sends nothing.
    Tap(stage, "down/giftPanel/gift1");
    EXPECT_EQ(live().GiftCount(1), 5);
}

TEST_F(LiveStageTest, ABigGiftsBannerWaitsForItsEffectAndOthersFreeAfterTheirHold) {
    // The stage stays at the choice, with no race running, so viewers add no gifts of their own
    // and the queue holds just what the test puts in.
    LiveMain* stage = Open();
    // Gift 1: the banner frees 1.2 s after it shows.
    live().giftDataQueue.clear();
    live().AddGiftData("Ana", 3, 1, 1, true);
    stage->PopNextGiftBanner();
    // The flag reads the other way from what one might expect: false while a banner holds the
    // slot, true once the next may show.
    EXPECT_FALSE(live().isBarrage);
    Run(1.15);
    EXPECT_FALSE(live().isBarrage);
    Run(0.1);
    EXPECT_TRUE(live().isBarrage);

    // Gift 3 with its effect due: held past 1.2 s, free once the effect is over.
    (*PersistentDataManager::Instance()->Data().giftList)[3] = 1;
    // Sending the gift makes its effect due in a second. The queue is then cleared so that the
    // banner popped next is the one added here.
    stage->GiftClick(3, 50);
    live().giftDataQueue.clear();
    live().AddGiftData("Lumi", 7, 3, 1, true);
    stage->PopNextGiftBanner();
    Run(0.95);
    EXPECT_FALSE(live().isBarrage);
    // Polls in steps of 0.1 s for at most 8 s and stops as soon as the slot frees, so the test
    // does not depend on the effect's exact length.
    for (int i = 0; i < 80 && !live().isBarrage; ++i) Run(0.1);
    EXPECT_TRUE(live().isBarrage);
}

TEST_F(LiveStageTest, TheLikeButtonAlternatesItsGlowsAndCountsLikes) {
    LiveMain* stage = OpenToRace();
    stage->race.paused = true;
    Tap(stage, "down/likeBtn");
    EXPECT_TRUE(Active(stage, "down/bg/Eff_dianzan1"));
    EXPECT_FALSE(Active(stage, "down/bg/Eff_dianzan2"));
    Tap(stage, "down/likeBtn");
    EXPECT_FALSE(Active(stage, "down/bg/Eff_dianzan1"));
    EXPECT_TRUE(Active(stage, "down/bg/Eff_dianzan2"));
    // Likes are counted under gift id 0 and use the same combo text as gifts, which is why the
    // second tap shows x2.
    EXPECT_EQ(live().GiftCount(0), 2);
    EXPECT_TRUE(stage->race.likeUsed);
    EXPECT_EQ(TextAt(stage, "up/sliderBan/Addscore/root/Text"), "x2");
}

TEST_F(LiveStageTest, TheTutorialsGiftStepMovesTheSliderAndGiftBarAndPutsThemBack) {
    LiveMain* stage = OpenToRace();
    // A plain object on the stage takes the place of the tutorial's mask as the new parent.
    eng::GameObject* mask = eng::GameObject::Create("mask", stage->_obj->transform());
    eng::Transform* slider = Find(stage, "up/sliderBan")->transform();
    eng::Transform* up = slider->parent();
    const int index = slider->GetSiblingIndex();
    stage->PutSliderBan(mask->transform());
    EXPECT_EQ(slider->parent(), mask->transform());
    EXPECT_EQ(Find(stage, "mask/giftPanel") != nullptr, true);
    EXPECT_TRUE(stage->race.paused);
    stage->ResetSliderBan();
    EXPECT_EQ(slider->parent(), up);
    // The parent alone is not enough: the slider has to return to its old place among its siblings
    // too.
    EXPECT_EQ(slider->GetSiblingIndex(), index);
    EXPECT_NE(Find(stage, "down/giftPanel"), nullptr);
    EXPECT_FALSE(stage->race.paused);
}

TEST_F(LiveStageTest, HidingDuringTheClosingAnimationLiftsTheInputBlocker) {
    LiveMain* stage = OpenToRace();
    stage->race.secondsLeft = 1;
    // Stops inside the closing animation, after the race has blocked input and before LoadingEnd
    // would release it. Hiding now means that release cannot be relied on, so Hide has to lift the
    // blocker itself.
    Run(1.1);
    ASSERT_TRUE(stage->race.raceOver);
    ASSERT_TRUE(Blocked());
    stage->Hide();
    Step(kTick);
    EXPECT_FALSE(Blocked());
}

TEST_F(LiveStageTest, AGiftInTheLastSecondPlaysNoEffectAfterTheRace) {
    (*PersistentDataManager::Instance()->Data().giftList)[1] = 1;
    LiveMain* stage = OpenToRace();
    stage->race.secondsLeft = 1;
    // The gift goes out half a second before the end, so its effect falls due about half a second
    // after the race is over. The checks come well past that moment and expect it to have been
    // dropped.
    Run(0.5);
    Tap(stage, "down/giftPanel/gift1");
    Run(0.6);
    ASSERT_TRUE(stage->race.raceOver);
    Run(2.0);
    EXPECT_EQ(effectsOpened, 0);
    EXPECT_EQ(LiveEffect::Live(), nullptr);
}

}  // namespace
