// A live show's result: the base reward, the win's bonus for likes and gifts, the streak,
// the day's win count and the achievements, and the accounting of both claims.
#include "game/live/LiveEndResult.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/data/CommonData.h"
#include "game/live/LiveManager.h"
#include "game/resources/EaseUse.h"
#include "tests/game/live/LiveFixture.h"

namespace {

using LiveEndResultTest = livetest::LiveTest;

// Each case sits on an edge of a tier: 10, 30 and 60 likes already earn the higher bonus, while
// 120 still earns 20 and it takes 121 to reach 30. A change from "more than" to "at least" at the
// top step would show up here.
TEST_F(LiveEndResultTest, LikesPayByTier) {
    struct Case {
        int likes, bonus;
    };
    for (const Case& c : {Case{0, 0}, Case{9, 0}, Case{10, 5}, Case{29, 5}, Case{30, 10},
                          Case{59, 10}, Case{60, 20}, Case{120, 20}, Case{121, 30}})
        EXPECT_EQ(LiveEndResult::GiftTierBonus(c.likes), c.bonus) << c.likes;
}

// The total is the base of 30 plus a bonus that a loss sets to zero. For 130 likes and one gift 4,
// a win gives 30 for the likes and 100 for the gift, so the bonus is 130 and the total 160. For
// one of each gift, 9 likes earn nothing and the gifts add 10 + 20 + 50 + 100 = 180, so the total
// is 210.
TEST_F(LiveEndResultTest, AWinPaysTheBaseAndTheBonusALossTheBase) {
    struct Case {
        const char* name;
        std::vector<int> sent;
        bool win;
        int total, bonus;
        bool shown;
    };
    // liveBasicRewards 30#50; giftValue param1 0#10#20#50#100.
    const std::vector<Case> cases = {
        {"130 likes and a gift 4, won", {130, 0, 0, 0, 1}, true, 160, 130, true},
        {"130 likes and a gift 4, lost", {130, 0, 0, 0, 1}, false, 30, 0, true},
        {"nothing sent, won", {}, true, 30, 0, false},
        {"nothing sent, lost", {}, false, 30, 0, false},
        {"one of each gift, won", {9, 1, 1, 1, 1}, true, 210, 180, true},
        {"a gift only, lost", {0, 0, 2}, false, 30, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sent(c.sent);
        live().isPlayerWin = c.win;
        const LiveEndResult r = LiveEndResult::Settle(4);
        EXPECT_EQ(r.win, c.win);
        EXPECT_EQ(r.totalDiamonds, c.total);
        EXPECT_EQ(r.baseDiamonds, 30);
        EXPECT_EQ(r.roundedBonus, c.total - 30);
        EXPECT_EQ(r.bonusCount, c.bonus);
        EXPECT_EQ(r.baseLikes, 50);
        // Whether gifts are shown depends on something having been sent, not on the outcome or on
        // the bonus: a lost show with two of gift 2 still shows them.
        EXPECT_EQ(r.giftsShown, c.shown);
        // The loop covers just the ids that the case lists, so the two kinds of empty case check
        // no counts.
        for (size_t id = 0; id < c.sent.size(); ++id) EXPECT_EQ(r.giftCounts[id], c.sent[id]);
    }
}

// The order of the two calls matters: the first Settle uses up the isFirstLive flag, so the second
// one already counts as a later show and offers the next button.
TEST_F(LiveEndResultTest, OnlyTheFirstShowOffersOneButton) {
    Sent({});
    EXPECT_FALSE(LiveEndResult::Settle(1).showNextButton);
    EXPECT_TRUE(LiveEndResult::Settle(2).showNextButton);
    EXPECT_FALSE(stats().isFirstLive);
}

// A win adds one to the streak and to the day's count, and the streak is reported with its new
// value, so 4 becomes "steps streak 5". A loss resets the streak to 0 and keeps the count. The
// reports are compared as a list, so their order is part of the expectation. At ten wins the
// unlock for three is reported again, because that threshold is passed, not just met.
TEST_F(LiveEndResultTest, WinsCountStreaksAndAchievements) {
    struct Case {
        const char* name;
        bool win;
        int streakBefore, winsBefore;
        int streakAfter, winsAfter;
        std::vector<std::string> reports;
    };
    const std::vector<Case> cases = {
        {"a first win",
         true,
         0,
         0,
         1,
         1,
         {"unlock first", "steps streak 1", "inc wins3 1", "inc wins10 1"}},
        {"the third win today",
         true,
         4,
         2,
         5,
         3,
         {"unlock first", "steps streak 5", "inc wins3 1", "inc wins10 1", "unlock wins3"}},
        {"the tenth win today",
         true,
         0,
         9,
         1,
         10,
         {"unlock first", "steps streak 1", "inc wins3 1", "inc wins10 1", "unlock wins3",
          "unlock wins10"}},
        // A broken streak reports nothing: never a negative step.
        {"a loss after a streak", false, 6, 2, 0, 2, {"unlock first"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sent({});
        live().isPlayerWin = c.win;
        stats().liveWinStreak = c.streakBefore;
        stats().liveWinCount = c.winsBefore;
        // Set to true before the call so that both outcomes are visible: a win leaves the flag
        // alone and a loss clears it.
        stats().isFirstThemeLose = true;
        log().Clear();
        LiveEndResult::Settle(5);
        EXPECT_EQ(stats().liveWinStreak, c.streakAfter);
        EXPECT_EQ(stats().liveWinCount, c.winsAfter);
        EXPECT_EQ(stats().isFirstThemeLose, c.win);
        EXPECT_EQ(Reports(), c.reports);
    }
}

// The second call loses a higher show, 8, to prove that the stored maximum of 6 moves on a win and
// not merely on playing further.
TEST_F(LiveEndResultTest, AWinRaisesTheHighestShowAndReportsTheGame) {
    Sent({12, 0, 1});
    live().liveChoose = 2;
    live().isPlayerWin = true;
    LiveEndResult::Settle(6);
    EXPECT_EQ(live().LiveMaxLevel, 6);
    EXPECT_EQ(EaseUse::GetPrefsData(LiveManager::kMaxLevelKey, ""), "6");
    live().isPlayerWin = false;
    LiveEndResult::Settle(8);
    EXPECT_EQ(live().LiveMaxLevel, 6);

    const auto complete = Events("game_complete");
    const auto fail = Events("game_fail");
    ASSERT_EQ(complete.size(), 1u);
    ASSERT_EQ(fail.size(), 1u);
    // These are substring searches over the event's text, so the order of neighbouring keys
    // matters as well as their values. The progress of 2 is the liveChoose set above.
    EXPECT_NE(complete[0].find(R"("game_name":"live","mode_level":6,"mode_level_progress":2)"),
              std::string::npos)
        << complete[0];
    // 12 likes fall in the tier that pays 5 and one gift 2 pays 20, which makes 25. The lost show
    // below reports 0.
    EXPECT_NE(complete[0].find(R"("model_level_param3":25)"), std::string::npos) << complete[0];
    EXPECT_NE(fail[0].find(R"("mode_level":8,"mode_level_progress":2)"), std::string::npos)
        << fail[0];
    EXPECT_NE(fail[0].find(R"("model_level_param3":0,"mode_level_score":0)"), std::string::npos)
        << fail[0];
}

TEST_F(LiveEndResultTest, EitherClaimPaysTheWholeAmountIntoTheDaysCounterAndAchievements) {
    struct Case {
        const char* name;
        bool home;
    };
    for (const Case& c : {Case{"home", true}, Case{"next", false}}) {
        SCOPED_TRACE(c.name);
        Sent({130, 0, 0, 0, 1});
        live().isPlayerWin = true;
        const LiveEndResult r = LiveEndResult::Settle(3);
        ASSERT_EQ(r.totalDiamonds, 160);
        // The counter and the likes start at values other than zero, so a claim that overwrote
        // them would be told apart from one that adds: 7 + 160 = 167 and 2 + 50 = 52.
        stats().liveDiamondReward = 7;
        (*record().giftList)[0] = 2;
        // Settle makes reports of its own, so the log is emptied between it and the claim.
        log().Clear();
        c.home ? r.ClaimHome() : r.ClaimNext();
        EXPECT_EQ(stats().liveDiamondReward, 167);
        EXPECT_EQ((*record().giftList)[0], 52);
        EXPECT_EQ(Reports(), (std::vector<std::string>{"inc gems1 160", "inc gems2 160"}));
    }
}

TEST_F(LiveEndResultTest, TheShowNumberAdvancesAtTheClaimThroughTheCycle) {
    struct Case {
        int before;
        bool claim;
        int after;
    };
    // The show numbers run from 1 to 30 and then start over: 29 goes to 30, and 30 goes to 1.
    for (const Case& c :
         {Case{30, true, 1}, Case{1, true, 2}, Case{29, true, 30}, Case{12, false, 12}}) {
        SCOPED_TRACE(c.before);
        record().liveStageId = c.before;
        Sent({});
        const LiveEndResult r = LiveEndResult::Settle(c.before);
        EXPECT_EQ(record().liveStageId, c.before);  // an unclaimed result skips no show
        if (c.claim) r.ClaimNext();
        EXPECT_EQ(record().liveStageId, c.after);
    }
}

TEST_F(LiveEndResultTest, TheHomeClaimEndsTheTutorialsResultStep) {
    guide().moduleStep = 11;
    guideShown = true;
    Sent({3});
    live().isPlayerWin = true;
    LiveEndResult::Settle(1).ClaimHome();
    EXPECT_EQ(guide().moduleStep, 12);
    EXPECT_EQ(EaseUse::GetPrefsData(GuideManager::kStepKey, ""), "12");
    EXPECT_EQ(maskHides, 1);
    const auto starts = Events("activity_start");
    ASSERT_EQ(starts.size(), 1u);
    // The event carries the step being finished, 11, although the stored step has already become
    // 12.
    EXPECT_NE(starts[0].find(R"("activity_param3":"11")"), std::string::npos) << starts[0];
}

TEST_F(LiveEndResultTest, TheNextClaimCountsAnEntrance) {
    Sent({});
    live().isPlayerWin = false;
    CommonData* common = CommonData::Instance();
    const int before = common->entranceIndex;
    LiveEndResult::Settle(2).ClaimNext();
    EXPECT_EQ(common->entranceIndex, before + 1);
    guide().moduleStep = 11;
    LiveEndResult::Settle(3).ClaimNext();
    EXPECT_EQ(guide().moduleStep, 11);  // the tutorial's step ends only on the way home
}

// With an empty stock there is no entry 0 to add the 50 likes to, so the claim has to make one.
// The list ends with that single entry and is not padded for the other gifts.
TEST_F(LiveEndResultTest, AShortStockTakesTheLikes) {
    record().giftList = std::make_shared<PersistentDataJson::IntList>();
    Sent({});
    live().isPlayerWin = false;
    LiveEndResult::Settle(2).ClaimHome();
    EXPECT_EQ(*record().giftList, (PersistentDataJson::IntList{50}));
}

}  // namespace
