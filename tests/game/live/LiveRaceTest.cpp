// The score race on the game's own tables: the start scores, the win threshold and target
// share by the gifts sent, the steering of each second down to the final share, the
// player's gifts (score, stock, combo, the day's gift value), the viewer gifts and the
// banner queue.
#include "game/live/LiveRace.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/data/CurrencyData.h"
#include "game/live/LiveManager.h"
#include "game/resources/EaseUse.h"
#include "game/services/AnalyticsController.h"
#include "tests/game/live/LiveFixture.h"
#include "tests/support/LogCapture.h"

using testsupport::LogCapture;

namespace {

// Each test starts with show 1 begun and an empty log. Most of them then set the race's fields by
// hand, which lets a single rule be checked without playing up to it. The gift counts, the result
// and the banner queue are not in the race but in the live manager, and the stock is in the
// player's record, so checks read those as well.
class LiveRaceTest : public livetest::LiveTest {
protected:
    LiveRaceTest() {
        // BeginShow comes before the Clear, so this show's own game_start event is dropped and a
        // test counts only the events it causes itself.
        race.BeginShow(1);
        log().Clear();
    }
    // A round of these scores, share and target set by hand.
    void Scores(int player, int rival) {
        race.playerScore = player;
        race.rivalScore = rival;
    }
    // Returns a copy, so it can be compared after later sends. It dereferences the shared list,
    // which therefore has to be set.
    std::vector<int> Stock() const { return *record().giftList; }

    LiveRace race;
};

// --- the start of a show and of a round ---------------------------------------------------

TEST_F(LiveRaceTest, ARoundStartsAtTheMeanOfTheBaseScoresButAtLeast1000) {
    struct Case {
        int a, b, start;
    };
    // 1040 and 1230 average to 1135. 800 and 900 average to 850 and are raised to 1000. 1001 and
    // 1002 give 1001, as the half is dropped.
    for (const Case& c :
         {Case{1040, 1230, 1135}, Case{800, 900, 1000}, Case{1001, 1002, 1001}, Case{0, 0, 1000}}) {
        SCOPED_TRACE(c.a);
        liveThemeExcelItem row;
        row.basicScoreA = c.a;
        row.basicScoreB = c.b;
        // The race holds a plain pointer to a row that lives for one pass of the loop, so
        // StartRound has to run within the same pass. The check on the real table below uses a
        // race of its own.
        race.themeRow = &row;
        // Leftovers of a round already played: StartRound has to put back the 30 seconds and clear
        // the like flag.
        race.secondsLeft = 3;
        race.likeUsed = true;
        race.StartRound();
        EXPECT_EQ(race.playerScore, c.start);
        EXPECT_EQ(race.rivalScore, c.start);
        EXPECT_EQ(race.secondsLeft, 30);
        EXPECT_FALSE(race.likeUsed);
    }
    // Show 1 of the game's table.
    LiveRace first;
    first.BeginShow(1);
    first.StartRound();
    EXPECT_EQ(first.playerScore, 1135);
}

TEST_F(LiveRaceTest, AShowWithoutARowPlaysShowOne) {
    LogCapture capture;
    LiveRace lost;
    // The fallback replaces the id as well as the row, so themeId reads 1 and not the 99 asked
    // for.
    lost.BeginShow(99);
    EXPECT_EQ(lost.themeId, 1);
    ASSERT_NE(lost.themeRow, nullptr);
    EXPECT_EQ(lost.themeRow->id, 1);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "show 99 has no liveTheme row"));
    lost.StartRound();
    EXPECT_EQ(lost.playerScore, 1135);
}

TEST_F(LiveRaceTest, AShowStartCountsTheShowAndReportsTheLevelBeforeReloadingIt) {
    EaseUse::SetPrefsData(LiveManager::kMaxLevelKey, "5");
    AnalyticsController::NowADAllCount = 4;
    AnalyticsController::NowSpendDiamond = 9;
    // Taken after the fixture has begun its show, so the difference of 2 belongs to the two shows
    // below.
    const int before = stats().liveAllCount;
    LiveRace second;
    second.BeginShow(2);
    LiveRace third;
    third.BeginShow(3);
    EXPECT_EQ(stats().liveAllCount, before + 2);
    const auto starts = Events("game_start");
    // The strings are indexed next, so a wrong number of events has to end the test here.
    ASSERT_EQ(starts.size(), 2u);
    // The fixture's show left LiveMaxLevel at the stored 1; the next start reports the 5
    // the previous one loaded.
    EXPECT_NE(starts[0].find(R"("mode_level":2)"), std::string::npos) << starts[0];
    EXPECT_NE(starts[0].find(R"("mode_level_maxstar":1)"), std::string::npos) << starts[0];
    EXPECT_NE(starts[1].find(R"("mode_level_maxstar":5)"), std::string::npos) << starts[1];
    EXPECT_EQ(live().LiveMaxLevel, 5);
    EXPECT_EQ(AnalyticsController::GameTimeType, 3);
    // The 4 and 9 set above are gone: these counters start again with each show.
    EXPECT_EQ(AnalyticsController::NowADAllCount, 0);
    EXPECT_EQ(AnalyticsController::NowSpendDiamond, 0);
    EXPECT_TRUE(live().isBarrage);
}

// --- the threshold and the target ---------------------------------------------------------

TEST_F(LiveRaceTest, TheThresholdFollowsTheGiftsAndLikesSent) {
    struct Case {
        const char* name;
        bool tutorialOver;
        std::vector<int> sent;  // by gift id, entry 0 the likes
        bool likeUsed;
        float threshold;
    };
    // Gifts of ids 1 to 4 add up to k: 1 or 2 give 0.5, 3 to 5 give 0.7, 6 and 7 give 0.85, and 8
    // gives 1. Likes matter only while k is 0 and only if one was sent in this round; up to 30
    // give 0.2, more give 0.4. The tutorial show has threshold 1 whatever was sent.
    const std::vector<Case> cases = {
        {"the tutorial show", false, {}, false, 1.0f},
        {"nothing sent", true, {}, false, 0.0f},
        {"likes only, 30", true, {30}, true, 0.2f},
        {"likes only, 31", true, {31}, true, 0.4f},
        {"a like before the round only", true, {1}, false, 0.0f},
        {"k 1", true, {0, 1}, false, 0.5f},
        {"k 2", true, {0, 1, 1}, false, 0.5f},
        {"k 3", true, {0, 0, 0, 3}, false, 0.7f},
        {"k 4", true, {0, 1, 1, 1, 1}, false, 0.7f},
        {"k 5", true, {40, 0, 0, 0, 5}, true, 0.7f},
        {"k 6", true, {0, 6}, false, 0.85f},
        {"k 7", true, {0, 2, 2, 2, 1}, false, 0.85f},
        {"k 8", true, {0, 2, 2, 2, 2}, false, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One past kLastStep means the tutorial is over; 8 is a step inside it.
        guide().moduleStep = c.tutorialOver ? GuideManager::kLastStep + 1 : 8;
        Sent(c.sent);
        race.likeUsed = c.likeUsed;
        int k = 0;
        // Starts at id 1 because likes do not count toward k: 40 likes and 5 gifts of id 4 make k
        // 5, not 45.
        for (size_t id = 1; id < c.sent.size(); ++id) k += c.sent[id];
        EXPECT_EQ(LiveRace::CountGiftsSent(), k);
        EXPECT_EQ(race.WinThresholdForGifts(k), c.threshold);
    }
}

TEST_F(LiveRaceTest, TheTargetShareFollowsTheResultAndTheGifts) {
    struct Case {
        int k;
        float win, loss;
    };
    // The two shares change at different counts. A win goes to 0.7 at k 2 and 0.8 at k 4, a loss
    // to 0.3 at k 3 and 0.2 at k 6, so the cases walk through every k from 0 to 8.
    for (const Case& c : {Case{0, 0.6f, 0.4f}, Case{1, 0.6f, 0.4f}, Case{2, 0.7f, 0.4f},
                          Case{3, 0.7f, 0.3f}, Case{4, 0.8f, 0.3f}, Case{5, 0.8f, 0.3f},
                          Case{6, 0.8f, 0.2f}, Case{7, 0.8f, 0.2f}, Case{8, 0.8f, 0.2f}}) {
        SCOPED_TRACE(c.k);
        Sent({0, c.k});
        // A draw of 0 wins wherever the threshold is above 0; a draw of 1 never wins, not
        // even at threshold 1.
        race.likeUsed = true;
        // With k 0 it is the like flag that lifts the threshold above 0. Without it the threshold
        // would be 0 and even a draw of 0 would lose.
        race.winDraw = 0;
        race.UpdateWinTarget();
        EXPECT_TRUE(live().isPlayerWin);
        EXPECT_EQ(race.targetShare, c.win);
        race.winDraw = 1;
        race.UpdateWinTarget();
        EXPECT_FALSE(live().isPlayerWin);
        EXPECT_EQ(race.targetShare, c.loss);
    }
}

TEST_F(LiveRaceTest, ADrawOfTheThresholdLoses) {
    Sent({0, 2, 2, 1, 1});  // six gifts: threshold 0.85
    // The draw has to be strictly below the threshold to win: 0.85 against 0.85 loses, 0.8499
    // wins. The target share moves with the result, from 0.2 to 0.8.
    race.winDraw = 0.85f;
    race.UpdateWinTarget();
    EXPECT_FALSE(live().isPlayerWin);
    EXPECT_EQ(race.targetShare, 0.2f);
    race.winDraw = 0.8499f;
    race.UpdateWinTarget();
    EXPECT_TRUE(live().isPlayerWin);
    EXPECT_EQ(race.targetShare, 0.8f);
}

TEST_F(LiveRaceTest, AGiftTurnsALossIntoAWinUpToTheLastSecond) {
    race.StartRound();
    // 0.3 lies between the threshold for no gifts, 0, and that for one gift, 0.5. The same draw
    // therefore loses first and wins after the send, with no new draw.
    race.winDraw = 0.3f;
    race.UpdateWinTarget();
    EXPECT_FALSE(live().isPlayerWin);  // nothing sent: threshold 0
    record().giftList =
        std::make_shared<PersistentDataJson::IntList>(PersistentDataJson::IntList{0, 1, 0, 0, 0});
    // No UpdateWinTarget follows, so GiftClick itself has to count the gift and then judge the
    // result again.
    race.GiftClick(1, 10);
    EXPECT_TRUE(live().isPlayerWin);  // k 1: threshold 0.5
    EXPECT_EQ(race.targetShare, 0.6f);
}

// --- the steering -------------------------------------------------------------------------

TEST_F(LiveRaceTest, ClampScoreShareRaisesOnlyTheTrailingScore) {
    struct Case {
        int p, r, p2, r2;
    };
    // 300 to 700 is a share of 0.3. Keeping the 700, the player needs 700 * 0.35 / 0.65 = 376.9,
    // rounded to 377. 350 to 650 sits exactly on the limit and stays, and 0 to 0 has no share to
    // correct.
    for (const Case& c : {Case{300, 700, 377, 700}, Case{700, 300, 700, 377},
                          Case{500, 500, 500, 500}, Case{350, 650, 350, 650}, Case{0, 0, 0, 0}}) {
        SCOPED_TRACE(std::to_string(c.p) + ":" + std::to_string(c.r));
        Scores(c.p, c.r);
        race.ClampScoreShare(0.35f, 0.65f);
        EXPECT_EQ(race.playerScore, c.p2);
        EXPECT_EQ(race.rivalScore, c.r2);
    }
}

TEST_F(LiveRaceTest, SetScoreShareRaisesOneScoreToTheLimitedShare) {
    struct Case {
        float t;
        int p, r, p2, r2;
    };
    // Scores only ever go up, so the side that is short for the wanted share is the one raised.
    // For 0.6 the player goes to 1000 * 0.6 / 0.4 = 1500; for 0.25 the rival goes to 1000 * 0.75 /
    // 0.25 = 3000. Limiting the share to 0.01 and 0.99 keeps the divisor away from 0.
    for (const Case& c :
         {Case{0.001f, 1000, 1000, 1000, 99000},  // taken as 0.01
          Case{0.999f, 1000, 1000, 99000, 1000},  // taken as 0.99
          Case{0.6f, 1000, 1000, 1500, 1000}, Case{0.25f, 1000, 1000, 1000, 3000},
          Case{0.5f, 1000, 99000, 99000, 99000}, Case{0.5f, 1234, 1234, 1234, 1234}}) {
        SCOPED_TRACE(c.t);
        Scores(c.p, c.r);
        race.SetScoreShare(c.t);
        EXPECT_EQ(race.playerScore, c.p2);
        EXPECT_EQ(race.rivalScore, c.r2);
        EXPECT_GE(race.playerScore, c.p);
        EXPECT_GE(race.rivalScore, c.r);
    }
}

TEST_F(LiveRaceTest, SecondsTwentyFourAndTwentyFiveStepTowardTheTarget) {
    struct Case {
        int elapsed;
        float target, after;
    };
    // From an even race second 24 moves the share by 0.025 and second 25 by 0.03, up or down. The
    // target 0.51 is nearer than one step, so the share stops on it instead of passing it.
    for (const Case& c : {Case{24, 0.8f, 0.525f}, Case{25, 0.8f, 0.53f}, Case{24, 0.2f, 0.475f},
                          Case{25, 0.2f, 0.47f}, Case{24, 0.51f, 0.51f}}) {
        SCOPED_TRACE(std::to_string(c.elapsed) + " to " + std::to_string(c.target));
        // Scores are whole numbers. At 10000 each, one point shifts the share by about 0.000025,
        // well inside the 1e-4 allowed below.
        Scores(10000, 10000);
        race.targetShare = c.target;
        race.StepTowardTarget(c.elapsed);
        EXPECT_NEAR(race.Share(), c.after, 1e-4);
    }
}

TEST_F(LiveRaceTest, EarlySecondsKeepTheRaceWithinTheClamp) {
    // The gains and surges are random, so the bounds are tried over many rounds.
    for (int round = 0; round < 40; ++round) {
        race.StartRound();
        for (int second = 1; second <= 23; ++second) {
            const int p = race.playerScore, r = race.rivalScore;
            // Calls the early rule directly, without Tick, so the limits are checked with no
            // change of result and no guide step in between.
            race.SteerScoresEarly(LiveRace::RandomSecondGain(second));
            EXPECT_GE(race.playerScore, p);
            EXPECT_GE(race.rivalScore, r);
            // One point can move the share by less than 0.0005 at these totals, so 1e-3 covers the
            // rounding of the clamped score.
            EXPECT_GE(race.Share(), 0.35f - 1e-3f);
            EXPECT_LE(race.Share(), 0.65f + 1e-3f);
        }
    }
}

TEST_F(LiveRaceTest, TheSecondsGainMoreAsTheRaceGoesOn) {
    struct Case {
        int from, to;
        float low, high;
    };
    // Neighbouring brackets share their edge value: 100 is allowed both in second 5 and in second
    // 6. From second 16 on the range no longer changes.
    for (const Case& c : {Case{1, 5, 0, 100}, Case{6, 10, 100, 200}, Case{11, 15, 200, 300},
                          Case{16, 30, 300, 400}})
        for (int elapsed = c.from; elapsed <= c.to; ++elapsed)
            for (int i = 0; i < 50; ++i) {
                const float gain = LiveRace::RandomSecondGain(elapsed);
                EXPECT_GE(gain, c.low) << elapsed;
                EXPECT_LE(gain, c.high) << elapsed;
            }
}

// A whole round, tick by tick, as the stage's routine drives it.
TEST_F(LiveRaceTest, AWholeRoundLandsOnTheTargetAtZeroSeconds) {
    struct Case {
        const char* name;
        bool tutorialOver;
        std::vector<int> sent;
        bool win;
        float target;
    };
    const std::vector<Case> cases = {
        {"tutorial", false, {}, true, 0.6f},
        {"nothing sent", true, {}, false, 0.4f},
        {"eight gifts", true, {0, 2, 2, 2, 2}, true, 0.8f},
    };
    for (const Case& c : cases) {
        for (int seed = 1; seed <= 5; ++seed) {
            SCOPED_TRACE(std::string(c.name) + " seed " + std::to_string(seed));
            // A fixed seed makes a failing round repeatable from the number in the trace. The same
            // number also picks the show, so shows 1 to 5 are all played.
            world->random().Seed(static_cast<uint64_t>(seed));
            guide().moduleStep = c.tutorialOver ? GuideManager::kLastStep + 1 : 3;
            LiveRace round;
            round.BeginShow(seed);
            Sent(c.sent);
            round.StartRound();
            // 0.999 loses against the threshold 0 of nothing sent and wins against the 1 of eight
            // gifts. The tutorial keeps whatever draw it has, as its threshold of 1 is meant to
            // win.
            if (c.tutorialOver) round.winDraw = 0.999f;  // below 1 only in the eight-gift case
            int ticks = 0;
            // The tick that brings the clock to 0 still returns true, so the body runs 30 times
            // and the 31st call ends the loop.
            while (round.Tick()) {
                ++ticks;
                const int elapsed = 30 - round.secondsLeft;
                // The limits hold only through second 23. After that the share heads for its
                // target, which at 0.8 lies outside them.
                if (elapsed <= 23) {
                    EXPECT_GE(round.Share(), 0.35f - 1e-3f) << elapsed;
                    EXPECT_LE(round.Share(), 0.65f + 1e-3f) << elapsed;
                }
            }
            EXPECT_EQ(ticks, 30);
            EXPECT_EQ(round.secondsLeft, 0);
            round.FinishRound();
            EXPECT_EQ(live().isPlayerWin, c.win);
            EXPECT_EQ(round.targetShare, c.target);
            EXPECT_NEAR(round.Share(), c.target, 1e-3);
            EXPECT_FALSE(round.Tick());  // the round has run out
        }
    }
}

TEST_F(LiveRaceTest, APausedTickChangesNothing) {
    race.StartRound();
    race.Tick();
    // Paused calls return false just as a finished round does, so false alone does not tell a
    // caller that the round is over.
    race.paused = true;
    const int p = race.playerScore, r = race.rivalScore;
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(race.Tick());
    EXPECT_EQ(race.secondsLeft, 29);
    EXPECT_EQ(race.playerScore, p);
    EXPECT_EQ(race.rivalScore, r);
    race.paused = false;
    EXPECT_TRUE(race.Tick());
    // The five paused calls are not made up for: the clock goes from 29 to 28.
    EXPECT_EQ(race.secondsLeft, 28);
}

TEST_F(LiveRaceTest, ElevenSecondsLeftEndsTheLikeStepAndStartsTheGiftStep) {
    guide().moduleStep = 9;
    race.StartRound();
    while (race.secondsLeft > 11) race.Tick();
    EXPECT_EQ(guide().moduleStep, 9);
    EXPECT_TRUE(guideCalls.empty());
    // Reaching 11 seconds is not enough. The step changes in the tick that starts with 11 left,
    // which here moves the guide from 9 to 10 and asks for step 10 without delay.
    race.Tick();
    EXPECT_EQ(guide().moduleStep, 10);
    ASSERT_EQ(guideCalls.size(), 1u);
    EXPECT_EQ(guideCalls[0].step, 10);
    EXPECT_EQ(guideCalls[0].delay, 0.0f);
    // Runs the round out to show that the guide is asked once, not again in each of the remaining
    // seconds.
    while (race.Tick()) {
    }
    EXPECT_EQ(guideCalls.size(), 1u);
}

TEST_F(LiveRaceTest, EarlySecondsSurgeTheTrailingOrALeadingSide) {
    struct Case {
        const char* name;
        int p, r;
        // Either outcome: player and rival ranges after a gain of 100.
        int pLow, pHigh, rLow, rHigh;
        // The second set differs from the first only in the even case, the one decided by a coin.
        // The other cases repeat their ranges.
        int pLow2, pHigh2, rLow2, rHigh2;
    };
    // Worked for trailing: the total is 1000, so the player ends at 400 + 100 + 80 to 120. In the
    // leading case the 30 is added first, so the surge is 8 to 12 % of 1030, or 82 to 124. Far
    // behind, even the largest surge gives only 320 against 930, and the clamp lifts that to 930 *
    // 0.35 / 0.65 = 501.
    const std::vector<Case> cases = {
        // Trailing (share 0.4): the rival gets 30, the player 100 + 8 to 12 % of the total.
        {"trailing", 400, 600, 580, 620, 630, 630, 580, 620, 630, 630},
        // Leading (0.6): the player gets 30, the rival 100 + 8 to 12 % of the new total.
        {"leading", 600, 400, 630, 630, 582, 624, 630, 630, 582, 624},
        // Even: a coin gives one side half the gain and the other a surge of 5 to 8 %.
        {"even", 500, 500, 650, 680, 550, 550, 550, 550, 652, 684},
        // Far behind: the surge leaves the player under 0.35, so the clamp lifts it.
        {"far behind", 100, 900, 501, 501, 930, 930, 501, 501, 930, 930},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool first = false, second = false;
        for (int i = 0; i < 200; ++i) {
            // The scores have to be set again on each pass, since steering adds to them and the
            // ranges hold only from this start.
            Scores(c.p, c.r);
            race.SteerScoresEarly(100);
            const int p = race.playerScore, r = race.rivalScore;
            const bool a = p >= c.pLow && p <= c.pHigh && r >= c.rLow && r <= c.rHigh;
            const bool b = p >= c.pLow2 && p <= c.pHigh2 && r >= c.rLow2 && r <= c.rHigh2;
            EXPECT_TRUE(a || b) << p << ":" << r;
            first = first || a;
            second = second || b;
        }
        // For the even case both sides of the coin must have come up. 200 tosses that all fall the
        // same way are practically impossible.
        EXPECT_TRUE(first && second);
    }
}

TEST_F(LiveRaceTest, TheLastSecondsDriveTheRivalTowardTheTarget) {
    // The rival is above what the target share wants: it gets the gain, and the player is
    // raised to the share.
    Scores(1000, 1000);
    race.targetShare = 0.8f;
    // The rival goes to 1000 + 100 = 1100, and a share of 0.8 then needs the player at 1100 * 0.8
    // / 0.2 = 4400.
    race.DriveScoresToTarget(100);
    EXPECT_EQ(race.playerScore, 4400);
    EXPECT_EQ(race.rivalScore, 1100);
    // Below it: the rival closes 35 % of the gap, give or take 3.
    for (int i = 0; i < 100; ++i) {
        Scores(1000, 1000);
        race.targetShare = 0.2f;
        // Here the player takes the gain and stands at 1100. A share of 0.2 wants the rival at
        // 1100 * 0.8 / 0.2 = 4400, a gap of 3400, and 35 % of that is 1190.
        race.DriveScoresToTarget(100);
        EXPECT_EQ(race.playerScore, 1100);
        EXPECT_GE(race.rivalScore, 1000 + 1190 - 3);
        EXPECT_LE(race.rivalScore, 1000 + 1190 + 3);
    }
}

TEST_F(LiveRaceTest, EachSecondOfTheRoundSteersByItsOwnRule) {
    race.StartRound();      // nothing sent yet: a loss at 0.4
    Sent({0, 2, 2, 2, 2});  // every tick reads the gifts again: a win at 0.8
    while (race.secondsLeft > 7) race.Tick();
    struct Step {
        int secondsLeft;  // before the tick
        float share;      // after it
    };
    // 24 and 25 step by 0.025 and 0.03 from an even race; 26 drives onto the target.
    Scores(10000, 10000);
    // With 7 seconds left the tick plays second 30 - 7 + 1 = 24. The shares build on each other:
    // 0.5 + 0.025, then + 0.03 = 0.555, then straight to 0.8.
    for (const Step& s : {Step{7, 0.525f}, Step{6, 0.555f}, Step{5, 0.8f}}) {
        SCOPED_TRACE(s.secondsLeft);
        // Ties each expected share to its second. If the clock were off by one, the later
        // comparisons would mean nothing.
        ASSERT_EQ(race.secondsLeft, s.secondsLeft);
        race.Tick();
        EXPECT_NEAR(race.Share(), s.share, 2e-3);
    }
}

// --- the player's gifts -------------------------------------------------------------------

TEST_F(LiveRaceTest, AGiftAddsItsShareOfTheBackedScoreBeforeIt) {
    struct Case {
        int giftId, score, add;
    };
    // giftValue param2: 5#20#50#100#200 thousandths; halves go to even.
    for (const Case& c : {Case{0, 1100, 6}, Case{0, 1300, 6}, Case{0, 1500, 8}, Case{0, 1000, 5},
                          Case{1, 1135, 23}, Case{4, 1135, 227}}) {
        SCOPED_TRACE(std::to_string(c.giftId) + " at " + std::to_string(c.score));
        // 1100 * 5 / 1000 = 5.5 becomes 6, while 1300 gives 6.5 and also becomes 6, and 1500 gives
        // 7.5 and becomes 8. Gift 1 at 1135 gives 22.7, so 23.
        EXPECT_EQ(LiveRace::GiftScoreAdd(c.giftId, c.score), c.add);
        Scores(c.score, 1000);
        if (c.giftId == 0)
            race.OnLikeBtnClick();
        else
            race.GiftClick(c.giftId, 10);
        // The addition is worked out from the score before the send, and the rival's score is left
        // alone, so a gift moves the share at once.
        EXPECT_EQ(race.playerScore, c.score + c.add);
        EXPECT_EQ(race.rivalScore, 1000);
    }
}

TEST_F(LiveRaceTest, AGiftIsCountedBannedAndAddsToTheDaysGiftValue) {
    // Gift 2 has a stock of exactly 2, which the two sends below use up. The like has none and is
    // sent all the same.
    record().giftList =
        std::make_shared<PersistentDataJson::IntList>(PersistentDataJson::IntList{0, 3, 2, 1, 1});
    CurrencyData::Instance()->SetName(std::string("Mira"));
    record().headIconId = 7;
    stats().liveGiftValue = 5;
    race.StartRound();
    race.OnLikeBtnClick();
    race.GiftClick(2, 20);
    race.GiftClick(2, 20);
    EXPECT_TRUE(race.likeUsed);
    EXPECT_EQ(live().giftList, (std::vector<int>{1, 0, 2, 0, 0}));
    EXPECT_EQ(Stock(), (std::vector<int>{0, 3, 0, 1, 1}));
    // The 5 from earlier in the day is kept. The like adds 10, and each gift adds the value passed
    // with the click.
    EXPECT_EQ(stats().liveGiftValue, 5 + 10 + 20 + 20);
    ASSERT_EQ(live().giftDataQueue.size(), 3u);
    for (const GiftData& g : live().giftDataQueue) {
        EXPECT_EQ(g.name, "Mira");
        EXPECT_EQ(g.headIconId, 7);
        EXPECT_EQ(g.count, 1);
        EXPECT_TRUE(g.isPlayer);
    }
    EXPECT_EQ(live().giftDataQueue[0].id, 0);
    EXPECT_EQ(live().giftDataQueue[2].id, 2);
    const auto uses = Events("item_use");
    ASSERT_EQ(uses.size(), 3u);
    // Entry 0 is the like, so this is the first send of gift 2. The number reported matches its
    // entry in 5#20#50#100#200, not the 20 passed in.
    EXPECT_NE(uses[1].find(R"("item_number":50)"), std::string::npos) << uses[1];
}

TEST_F(LiveRaceTest, TheStockNeverFallsBelowZero) {
    struct Case {
        const char* name;
        std::vector<int> stock;
        int giftId, value;
        std::vector<int> after;
    };
    // A send takes one from the stock only where there is one to take. A count of 0 stays, one
    // already below zero is neither lowered nor corrected, and a list with no entry for the id is
    // not extended.
    const std::vector<Case> cases = {
        {"the free like", {0, 1, 1, 1, 1}, 0, 10, {0, 1, 1, 1, 1}},
        {"the tutorial's gift", {5, 0, 0, 0, 0}, 4, 20, {5, 0, 0, 0, 0}},
        {"a gift from stock", {5, 2, 0, 0, 0}, 1, 10, {5, 1, 0, 0, 0}},
        {"a stock already below zero", {-3, 0, 0, 0, 0}, 0, 10, {-3, 0, 0, 0, 0}},
        {"a short list", {5}, 3, 50, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        record().giftList = std::make_shared<PersistentDataJson::IntList>(c.stock);
        // Clears the counts of the previous case, since the check below expects exactly one send.
        Sent({});
        Scores(1000, 1000);
        race.GiftClick(c.giftId, c.value);
        EXPECT_EQ(Stock(), c.after);
        // The gift still goes: counted, scored and in the day's value.
        EXPECT_EQ(live().GiftCount(c.giftId), 1);
        EXPECT_GT(race.playerScore, 1000);
    }
}

TEST_F(LiveRaceTest, GiftsOutsideTheFiveIdsAreRefused) {
    LogCapture capture;
    const int before = stats().liveGiftValue;
    // 5 and -1 are the first ids on either side of the valid range. Each must log one error and
    // leave no trace in the day's value or the queue.
    race.GiftClick(5, 100);
    race.GiftClick(-1, 100);
    EXPECT_EQ(stats().liveGiftValue, before);
    EXPECT_TRUE(live().giftDataQueue.empty());
    EXPECT_EQ(capture.Count(eng::LogLevel::Error), 2);
}

TEST_F(LiveRaceTest, TheComboCountsSendsOfOneGiftWithinTwoRealSeconds) {
    struct Case {
        const char* name;
        std::vector<int> ids;
        double gap;
        float timeScale;
        std::vector<int> combos;
    };
    // A different gift starts the count again, even on the way back to the first one: 1, 2, 2, 1
    // gives 1, 1, 2, 1. In the last case game time stands still and the combo still runs out after
    // 2.5 seconds.
    const std::vector<Case> cases = {
        {"quick sends of one gift", {1, 1, 1, 1, 1}, 0.5, 1, {1, 2, 3, 4, 5}},
        {"within 2 s", {1, 1}, 1.9, 1, {1, 2}},
        {"past 2 s", {1, 1}, 2.1, 1, {1, 1}},
        {"another gift", {1, 2, 2, 1}, 0.2, 1, {1, 1, 2, 1}},
        {"game time stopped, real time runs", {1, 1}, 2.5, 0, {1, 1}},
    };
    record().giftList = std::make_shared<PersistentDataJson::IntList>(
        PersistentDataJson::IntList{0, 99, 99, 99, 99});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A race of its own for each case, so the last gift and its time do not carry over into
        // the next combo.
        LiveRace fresh;
        world->SetTimeScale(c.timeScale);
        std::vector<int> combos;
        for (int id : c.ids) {
            fresh.GiftClick(id, 10);
            combos.push_back(fresh.comboCount);
            // The wait comes after the combo has been read, so the gap lies between two sends.
            Step(c.gap);
        }
        EXPECT_EQ(combos, c.combos);
    }
    // The last case leaves the time scale at 0; the world is put back to normal speed.
    world->SetTimeScale(1);
}

TEST_F(LiveRaceTest, AGiftEndsTheTutorialsLikeStepAndHidesItsOverlay) {
    guide().moduleStep = 9;
    guideShown = true;
    race.OnLikeBtnClick();
    // The like itself moves the guide on from step 9. The second like finds step 10 and must not
    // push it further.
    EXPECT_EQ(guide().moduleStep, 10);
    EXPECT_EQ(maskHides, 1);
    race.OnLikeBtnClick();  // the overlay is down: nothing to hide
    EXPECT_EQ(maskHides, 1);
    EXPECT_EQ(guide().moduleStep, 10);
}

// --- viewer gifts and the banner ----------------------------------------------------------

TEST_F(LiveRaceTest, ViewersSendOneGiftAtATimeWithTheConfiguredWaits) {
    const std::set<float> waits = {1.0f, 1.5f, 2.0f, 2.5f, 3.0f};
    std::set<std::string> names;
    for (const auto& row : GlobalExcelData::randomNameData->items) names.insert(row.Name);
    std::vector<int> perId(5, 0);
    std::set<float> waited;
    std::set<int> avatars;
    for (int i = 0; i < 4000; ++i) {
        waited.insert(race.NextViewerGift());
        // The dereference relies on each NextViewerGift queuing a gift. Taking it out at once also
        // means that the gift read here is the one just sent.
        GiftData g = *live().GetGiftData();
        avatars.insert(g.headIconId);
        EXPECT_FALSE(g.isPlayer);
        EXPECT_EQ(g.count, 1);
        EXPECT_GE(g.headIconId, 1);
        EXPECT_LE(g.headIconId, 20);
        EXPECT_TRUE(names.count(g.name)) << g.name;
        ASSERT_GE(g.id, 0);
        ASSERT_LE(g.id, 4);
        ++perId[static_cast<size_t>(g.id)];
    }
    EXPECT_EQ(waited, waits);
    EXPECT_EQ(avatars.size(), 20u);
    // 40_25_15_8_3, each id its own draw in order; id 0 also takes the rounds where none
    // hits: 0.741, 0.15, 0.0675, 0.0306, 0.0106.
    const std::vector<double> expected = {0.741, 0.15, 0.0675, 0.0306, 0.0106};
    // The margin is a fixed 0.02 plus 15 % of the expected share. For id 4 it is wider than the
    // share itself, so it is the fixed chance of 100 below that shows id 4 being drawn.
    for (size_t id = 0; id < 5; ++id)
        EXPECT_NEAR(perId[id] / 4000.0, expected[id], 0.02 + expected[id] * 0.15) << id;
    EXPECT_EQ(stats().liveGiftValue, 0);  // banners only

    // A chance of 0 never hits, one of 100 always does.
    SetGlobal("liveGiftChance", "0_0_0_0_100");
    for (int i = 0; i < 500; ++i) {
        race.NextViewerGift();
        ASSERT_EQ(live().GetGiftData()->id, 4);
    }
}

TEST_F(LiveRaceTest, BadLiveGlobalsLogAndReadZero) {
    LogCapture capture;
    SetGlobal("liveGiftTime", "x_y");
    // Unreadable text counts as 0 and still gives a wait of one second, the same as the shortest
    // configured one. An empty setting does the same.
    EXPECT_EQ(race.NextViewerGift(), 1.0f);
    SetGlobal("liveGiftTime", "");
    EXPECT_EQ(race.NextViewerGift(), 1.0f);
    SetGlobal("giftValue", "0#10", "5#oops");
    // Entry 1 exists but is no number, entry 3 does not exist. Both add 0 to the score, and the
    // log tells the two apart.
    EXPECT_EQ(LiveRace::GiftScoreAdd(1, 1000), 0);
    EXPECT_EQ(LiveRace::GiftScoreAdd(3, 1000), 0);
    SetGlobal("liveGiftChance", "");
    race.NextViewerGift();
    // Without chances the gift falls to id 0 and is still queued. The two calls above have queued
    // gifts of their own, so the newest is read from the back.
    EXPECT_EQ(live().giftDataQueue.back().id, 0);
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "\"liveGiftTime\" param1: \"x\""));
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "\"giftValue\" param2: \"oops\""));
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "\"giftValue\" param2 has no entry 3"));
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "\"liveGiftChance\" has no chances"));
}

TEST_F(LiveRaceTest, BannersShowOneAtATimeInOrderAndNoneAfterTheRace) {
    for (int id : {3, 1, 4}) live().AddGiftData("v", 1, id, 1, false);
    std::vector<int> shown;
    for (int i = 0; i < 3; ++i) {
        // Taking a banner clears isBarrage, the flag that says the banner is free, and
        // CloseBarrage sets it again. The flag sits in the live manager, so a banner that is never
        // closed blocks those after it.
        std::optional<GiftData> g = race.PopNextGiftBanner();
        ASSERT_TRUE(g);
        shown.push_back(g->id);
        EXPECT_FALSE(live().isBarrage);
        EXPECT_FALSE(race.PopNextGiftBanner());  // busy until it closes
        LiveRace::CloseBarrage();
    }
    EXPECT_EQ(shown, (std::vector<int>{3, 1, 4}));
    EXPECT_FALSE(race.PopNextGiftBanner());  // an empty queue leaves the banner as it is
    EXPECT_TRUE(live().isBarrage);

    live().AddGiftData("v", 1, 2, 1, false);
    // The banner is free and a gift is waiting, so only the end of the race can refuse it. The
    // gift stays in the queue.
    race.raceOver = true;
    EXPECT_FALSE(race.PopNextGiftBanner());
    EXPECT_EQ(live().giftDataQueue.size(), 1u);
}

TEST_F(LiveRaceTest, OnlyAPlayersBigGiftHoldsTheBannerAndOnlyForItsEffect) {
    struct Case {
        bool isPlayer;
        int id;
        bool effect;
        bool held;
    };
    // All three conditions are needed: sent by the player, id 2 or above, and an effect showing.
    // Each of the three unheld kinds fails exactly one of them.
    for (const Case& c :
         {Case{false, 3, true, false}, Case{true, 0, true, false}, Case{true, 1, true, false},
          Case{true, 2, true, true}, Case{true, 4, true, true}, Case{true, 3, false, false}}) {
        SCOPED_TRACE(std::to_string(c.isPlayer) + " " + std::to_string(c.id));
        GiftData g{"", 1, c.id, 1, c.isPlayer};
        // An empty optional means that no fixed time applies. Every other banner gets 1.2 seconds,
        // among them a big gift of the player's without an effect.
        const auto hold = LiveRace::BannerHoldSeconds(g, c.effect);
        if (c.held)
            EXPECT_FALSE(hold.has_value());
        else
            EXPECT_EQ(hold, 1.2f);
    }
}

}  // namespace
