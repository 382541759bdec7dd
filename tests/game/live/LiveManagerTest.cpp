// The live session: a new show's contestants and counts, what Clean keeps, the banner
// queue's order, and the stored highest show won.
#include "game/live/LiveManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "game/resources/EaseUse.h"
#include "tests/game/live/LiveFixture.h"
#include "tests/support/LogCapture.h"

using testsupport::LogCapture;

namespace {

using LiveManagerTest = livetest::LiveTest;

// Each side draws from only 20 ids, so in 3000 evenly spread draws the chance of missing one is
// practically nil. That is what allows the two set comparisons at the end to demand every id from
// 1 to 20 and none outside.
TEST_F(LiveManagerTest, ANewShowHasTwoDifferentAvatarsAndNamesFromTheTable) {
    std::set<std::string> names;
    for (const auto& row : GlobalExcelData::randomNameData->items) names.insert(row.Name);
    std::set<int> left, right;
    for (int i = 0; i < 3000; ++i) {
        live().Init();
        // ASSERT rather than EXPECT, so one equal pair ends the test instead of being reported
        // again on later passes.
        ASSERT_NE(live().HeadIconId, live().HeadIconId2);
        left.insert(live().HeadIconId);
        right.insert(live().HeadIconId2);
        EXPECT_TRUE(names.count(live().HeadName)) << live().HeadName;
        EXPECT_TRUE(names.count(live().HeadName2)) << live().HeadName2;
    }
    std::set<int> all;
    for (int id = 1; id <= 20; ++id) all.insert(id);
    EXPECT_EQ(left, all);
    EXPECT_EQ(right, all);
}

TEST_F(LiveManagerTest, InitStartsTheCountsAndCleanKeepsTheResult) {
    live().Init();
    // The counts, the choice and the reputation get values other than those expected after Clean,
    // so a field Clean skipped would fail its check. The false result has to survive: a Clean that
    // set it back to true would fail too.
    live().giftList = {3, 1, 0, 0, 2};
    live().liveChoose = 2;
    live().isPlayerWin = false;
    live().Reputation = 4;
    live().AddGiftData("a", 1, 1, 1, false);
    live().dressRoleData.dressData().insert_or_assign(3, 100201);
    const std::string name = live().HeadName;

    live().Clean();
    EXPECT_TRUE(live().giftList.empty());
    // Reading a count from the emptied list gives 0, so a caller need not check that the list has
    // entries.
    EXPECT_EQ(live().GiftCount(0), 0);
    EXPECT_EQ(live().liveChoose, 1);
    EXPECT_EQ(live().Reputation, 0);
    EXPECT_TRUE(live().giftDataQueue.empty());
    EXPECT_FALSE(live().isPlayerWin);
    EXPECT_EQ(live().HeadName, name);
    EXPECT_EQ(live().dressRoleData.dressData().size(), 0u);

    // A gift counted after Clean starts a fresh list; ids past the five change nothing.
    live().AddGiftCount(3, 2);
    // 5 and -1 lie just outside the valid ids 0 to 4. The list must neither grow nor change, which
    // leaves only the 2 counted for id 3.
    live().AddGiftCount(5, 1);
    live().AddGiftCount(-1, 1);
    EXPECT_EQ(live().giftList, (std::vector<int>{0, 0, 0, 2, 0}));
    live().Init();
    EXPECT_EQ(live().giftList, (std::vector<int>{0, 0, 0, 0, 0}));
}

TEST_F(LiveManagerTest, TheQueueGivesTheOldestGiftFirst) {
    EXPECT_FALSE(live().GetGiftData());
    live().AddGiftData("first", 3, 2, 1, true);
    live().AddGiftData("second", 4, 0, 5, false);
    std::optional<GiftData> a = live().GetGiftData();
    std::optional<GiftData> b = live().GetGiftData();
    // Both optionals are dereferenced below, so the test has to stop here if either is empty.
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name, "first");
    EXPECT_EQ(a->headIconId, 3);
    EXPECT_EQ(a->id, 2);
    EXPECT_TRUE(a->isPlayer);
    EXPECT_EQ(b->name, "second");
    EXPECT_EQ(b->count, 5);
    EXPECT_FALSE(live().GetGiftData());
}

TEST_F(LiveManagerTest, TheHighestShowWonIsReadAndWrittenAtOnce) {
    struct Case {
        const char* stored;  // null: no key
        int level;
        bool warned;
    };
    LogCapture capture;
    // Order matters: the case without a key comes first, because the later ones store a value and
    // nothing in the loop removes it.
    for (const Case& c : {Case{nullptr, 1, false}, Case{"0", 1, false}, Case{"-4", 1, false},
                          Case{"1", 1, false}, Case{"7", 7, false}, Case{"abc", 1, true}}) {
        SCOPED_TRACE(c.stored ? c.stored : "none");
        capture.Clear();
        if (c.stored) EaseUse::SetPrefsData(LiveManager::kMaxLevelKey, c.stored);
        // Init reads the stored text again on each pass. 0 and -4 are raised to 1 silently, while
        // abc also gives 1 but with a warning.
        live().Init();
        EXPECT_EQ(live().LiveMaxLevel, c.level);
        EXPECT_EQ(capture.Count(eng::LogLevel::Warning) > 0, c.warned);
    }

    EaseUse::SetPrefsData(LiveManager::kMaxLevelKey, "4");
    live().Init();
    // 3 is below the stored 4, so neither the field nor the key may change. The 9 further down
    // must replace both in the same call, with no separate save.
    live().TryPersistLiveMaxLevel(3);
    EXPECT_EQ(live().LiveMaxLevel, 4);
    EXPECT_EQ(EaseUse::GetPrefsData(LiveManager::kMaxLevelKey, ""), "4");
    live().TryPersistLiveMaxLevel(9);
    EXPECT_EQ(live().LiveMaxLevel, 9);
    EXPECT_EQ(EaseUse::GetPrefsData(LiveManager::kMaxLevelKey, ""), "9");
}

TEST_F(LiveManagerTest, NoNameRowsLeaveTheNamesEmpty) {
    LogCapture capture;
    GlobalExcelData::randomNameData = std::make_shared<RandomNameExcelData>();
    live().Init();
    EXPECT_EQ(live().HeadName, "");
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Error, "RandomName table has no rows"));
}

}  // namespace
