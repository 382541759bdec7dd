// The feed's start-up (buckets, recipes, stored lists), the two samplings with their
// quotas, fill and forgetting, the shown ids, the own-post page, the adds and getters, and
// where a like change is stored.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/data/CommonData.h"
#include "game/moments/MomentsLinks.h"
#include "game/resources/ResourcesTools.h"
#include "tests/game/moments/MomentsFixture.h"
#include "tests/support/LogCapture.h"

using testsupport::LogCapture;

namespace momentstest {
namespace {

class MomentsFeedTest : public MomentsTest {
protected:
    // The bucket each sampled post came from, counted.
    static std::map<int, int> CountByBucket(const std::vector<Post>& feed) {
        // Posts are compared as pointers, so this counts only feed entries that are the bucket's
        // own objects. A bucket that gave none has no entry, and at() on the result throws for it.
        std::map<int, int> counts;
        for (const auto& [key, bucket] : mm().momentsDataDict)
            for (const Post& post : bucket)
                if (std::find(feed.begin(), feed.end(), post) != feed.end()) ++counts[key];
        return counts;
    }
    // A set drops repeats, so comparing its size with the feed's shows whether a post was sampled
    // twice.
    static std::set<int> Ids(const std::vector<Post>& feed) {
        std::set<int> ids;
        for (const Post& post : feed) ids.insert(post->id);
        return ids;
    }
    // Returns the ids in stored order, which is the order of marking. A key that was never written
    // reads as an empty list.
    std::vector<int> StoredIds() {
        std::vector<int> ids;
        std::string error;
        const std::string text = Stored(MomentsManager::kUsedIdsKey);
        if (!text.empty()) {
            EXPECT_TRUE(JsonRecord::Read(text, ids, &error)) << error;
        }
        return ids;
    }
};

// --- start-up ------------------------------------------------------------------------------

TEST_F(MomentsFeedTest, RowsGoToTheirLikeBuckets) {
    // The likes sit on both sides of each border: 1000 and up go to bucket 1, 100 to 999 to bucket
    // 2, and the rest to bucket 3, with zero and negative counts included.
    SetMoments({{1, 1000, "1", ""},
                {2, 999, "1", ""},
                {3, 100, "1", ""},
                {4, 99, "1", ""},
                {5, 0, "1", ""},
                {6, -3, "1", ""}});
    mm().Init();
    std::map<int, std::set<int>> buckets;
    for (const auto& [key, posts] : mm().momentsDataDict) buckets[key] = Ids(posts);
    EXPECT_EQ(buckets, (std::map<int, std::set<int>>{{1, {1}}, {2, {2, 3}}, {3, {4, 5, 6}}}));
}

TEST_F(MomentsFeedTest, ARecipesElementsMoveDown4000AndItsAuthorIsGenerated) {
    struct Case {
        std::optional<std::string> pos;
        std::optional<std::string> after;
    };
    // Only the second of exactly two numbers moves: "120#4500" becomes "120#500", and 0 becomes
    // -4000. A text of another shape, or none at all, stays as it is.
    const Case cases[] = {
        {"120#4500", "120#500"}, {"-7#0", "-7#-4000"}, {"12", "12"},
        {"a#b", "a#b"},          {"1#2#3", "1#2#3"},   {std::nullopt, std::nullopt}};
    std::vector<Row> rows;
    int id = 10;
    // The recipes carry id 99 while the rows count up from 10, which shows which of the two ids
    // ends up on the post.
    for (const Case& c : cases) rows.push_back({id++, 1500, "3#7", Recipe(99, c.pos)});
    SetMoments(rows);
    mm().Init();
    // With 1500 likes the posts all land in the high bucket and keep the row order, so index i
    // below belongs to case i.
    const auto& bucket = mm().momentsDataDict.at(MomentsManager::kBucketHigh);
    ASSERT_EQ(bucket.size(), std::size(cases));
    for (size_t i = 0; i < bucket.size(); ++i) {
        SCOPED_TRACE(i);
        const MomentsData& post = *bucket[i];
        EXPECT_EQ(post.moveDataList->front()->pos, cases[i].after);
        EXPECT_EQ(post.id, static_cast<int>(10 + i));  // the row's id, not the recipe's
        const MomentsInfo& info = *post.momentsInfo;
        EXPECT_FALSE(info.isPlayer);
        EXPECT_EQ(info.likeCount, 1500);
        EXPECT_EQ(info.tagPath, "3#7");
        EXPECT_EQ(info.headName, "Mia");  // the test name table's only row
        EXPECT_GE(info.headIconId, 1);
        EXPECT_LE(info.headIconId, 20);
        // 7 is the player's own icon in the test record; a generated author must not look like the
        // player.
        EXPECT_NE(info.headIconId, 7);
    }
}

// Authors without a name table have no name; the feed goes on.
TEST_F(MomentsFeedTest, WithoutNamesAuthorsAreNameless) {
    SetTable(GlobalExcelData::randomNameData, {});
    SetMoments({{1, 5, "1", ""}});
    LogCapture capture;
    mm().Init();
    mm().momentsDataList3 = {OwnPost(0, kDay0)};
    // One like on an own post makes the red dot sync produce one liker, whose name comes from the
    // same empty table.
    mm().momentsDataList3[0]->momentsInfo->likeCount = 1;
    mm().SyncMomentsRedDot();
    EXPECT_EQ(mm().momentsDataDict.at(3)[0]->momentsInfo->headName, "");
    ASSERT_EQ(mm().momentsHeadDataList.size(), 1u);
    EXPECT_EQ(mm().momentsHeadDataList[0]->headName, "");
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "the RandomName table has no rows"));
}

// The feed draws from a stream of its own: however many posts it samples, the world's
// source hands the next feature what it would have.
TEST_F(MomentsFeedTest, TheFeedsDrawsLeaveTheWorldsSourceAlone) {
    std::vector<Row> rows;
    // 700 rows are more than the 500 a feed holds, so which posts are left out depends on the
    // draws.
    AddRows(rows, 1, 700, 50);
    SetMoments(rows);
    // A copy of the world's source from before the feed's work. Both draw one number afterwards,
    // and the two agree only if nothing was drawn from the original in between.
    eng::Random expected = world->random();
    mm().Init();
    mm().RandomMomentsData(true);
    mm().momentsDataList3 = {OwnPost(0, kDay0, 100)};
    mm().UpdateMonentsLikeData();
    mm().SyncMomentsRedDot();
    EXPECT_EQ(world->random().NextU64(), expected.NextU64());
    // Yet a world seeded alike samples alike.
    std::vector<int> first;
    for (const Post& post : mm().momentsDataList) first.push_back(post->id);
    // Dropping the manager makes the next call start with a new one and a new stream. The world's
    // source has moved on by one draw since, yet the sample repeats, so the stream depends on the
    // seed and not on that position.
    MomentsManager::SetInstance(nullptr);
    mm().Init();
    mm().RandomMomentsData(true);
    std::vector<int> again;
    for (const Post& post : mm().momentsDataList) again.push_back(post->id);
    EXPECT_EQ(again, first);
    // And one seeded otherwise samples otherwise.
    MomentsManager::SetInstance(nullptr);
    world->random().Seed(world->random().seed() + 1);
    mm().Init();
    mm().RandomMomentsData(true);
    std::vector<int> other;
    for (const Post& post : mm().momentsDataList) other.push_back(post->id);
    EXPECT_NE(other, first);
}

TEST_F(MomentsFeedTest, UnreadableOrNullRecipesAreSkipped) {
    LogCapture capture;
    SetMoments({{1, 5, "1", "{broken"}, {2, 5, "1", "null"}, {3, 5, "1", ""}});
    // An empty picture text given to SetMoments stands for a usable recipe, as the other tests
    // show. A row that really has none must be cleared by hand; index 2 is the row with id 3.
    GlobalExcelData::momentData->items[2].picData.clear();
    mm().Init();
    EXPECT_TRUE(mm().momentsDataDict.empty());
    // Broken text is reported with its moment id; a recipe that reads as null is passed over in
    // silence.
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "moment 1: picData is not a post"));
    EXPECT_FALSE(capture.Contains(eng::LogLevel::Warning, "moment 2"));
}

TEST_F(MomentsFeedTest, WithoutAMomentTableBothFeedsStayEmpty) {
    GlobalExcelData::momentData.reset();
    Store(MomentsManager::kPlayerMomentsKey,
          JsonRecord::Write(std::vector<Post>{OwnPost(0, kDay0)}));
    mm().Init();
    EXPECT_TRUE(mm().momentsDataList.empty());
    EXPECT_TRUE(mm().momentsDataList2.empty());
    EXPECT_EQ(mm().momentsDataList3.size(), 1u);  // own posts load before the table is read
}

TEST_F(MomentsFeedTest, StoredOwnPostsAreStampedAsThePlayers) {
    auto headless = std::make_shared<MomentsData>();
    headless->id = 4;
    auto someone = OwnPost(3, kDay0);
    someone->momentsInfo->isPlayer = false;
    someone->momentsInfo->headName = "Old name";
    someone->momentsInfo->headIconId = 2;
    // The stored list holds a post without author data, a null and a post under another name. The
    // null is dropped, the missing author data is created, and both remaining posts get the
    // player's name and icon.
    Store(MomentsManager::kPlayerMomentsKey,
          JsonRecord::Write(std::vector<Post>{headless, nullptr, someone}));
    Store(MomentsManager::kLikeCountKey, "42");
    mm().Init();
    ASSERT_EQ(mm().momentsDataList3.size(), 2u);
    for (const Post& post : mm().momentsDataList3) {
        SCOPED_TRACE(post->id);
        ASSERT_TRUE(post->momentsInfo);
        EXPECT_TRUE(post->momentsInfo->isPlayer);
        EXPECT_EQ(post->momentsInfo->headName, "Ann");
        EXPECT_EQ(post->momentsInfo->headIconId, 7);
    }
    EXPECT_EQ(mm().oldMomentsLikeCount, 42);
}

TEST_F(MomentsFeedTest, UnreadableStoredTextsAreLoggedAndReadAsEmpty) {
    struct Case {
        const char* key;
        const char* text;
        const char* warning;
    };
    const Case cases[] = {
        {MomentsManager::kPlayerMomentsKey, "[{", "[MomentsManager] 玩家朋友圈数据读取失败: "},
        {MomentsManager::kHeadDataKey, "{\"a\":", "[MomentsManager] 点赞头像数据读取失败: "},
        {MomentsManager::kLikeCountKey, "12a", "\"MomentsLikeCount\" is not a number"},
        {MomentsManager::kUsedIdsKey, "[1,", "shown post ids unreadable"},
    };
    SetMoments({{1, 5, "1", ""}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Store(c.key, c.text);
        LogCapture capture;
        // The same manager is initialised again in each round, so Init must also clear what an
        // earlier run left in its lists.
        mm().Init();
        EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, c.warning));
        EXPECT_TRUE(mm().momentsDataList3.empty());
        EXPECT_TRUE(mm().momentsHeadDataList.empty());
        EXPECT_EQ(mm().oldMomentsLikeCount, 0);
        EXPECT_TRUE(mm().usedMomentIds.empty());
        // Removed again so that the next round meets one broken text only and its warning can be
        // traced to that key.
        world->prefs().DeleteKey(c.key);
    }
}

// The tag feed of start-up: tag 1 under "C", else the tag of the phase's ootd row.
TEST_F(MomentsFeedTest, StartUpSamplesTheTagFeedOfTheDay) {
    // The only ootd row is the one for phase 4, and it names tag 9. Phase 1 therefore finds no row
    // in this test.
    SetTable(GlobalExcelData::ootdData, {[] {
                 ootdExcelItem row;
                 row.id = 4;
                 row.tagID = 9;
                 return row;
             }()});
    SetMoments({{1, 5, "1", ""}, {2, 5, "9", ""}, {3, 5, "1#9", ""}});
    struct Case {
        const char* ootdShow;
        int phase;
        std::set<int> tagFeed;
        bool warned;
    };
    // "C" takes tag 1 whatever the phase, so posts 1 and 3. "A" goes by phase 4 to tag 9, so posts
    // 2 and 3. "B" in phase 1 finds no row: the tag feed stays empty and a warning is logged.
    const Case cases[] = {{"C", 4, {1, 3}, false}, {"A", 4, {2, 3}, false}, {"B", 1, {}, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ootdShow);
        CommonData::Instance()->ootdShow = c.ootdShow;
        MomentsLinks::rankPhase.Install([&c] { return c.phase; });
        LogCapture capture;
        mm().Init();
        EXPECT_EQ(Ids(mm().momentsDataList2), c.tagFeed);
        // The main feed does not depend on the day's tag, so it is full even where the tag feed
        // could not be chosen.
        EXPECT_EQ(Ids(mm().momentsDataList), (std::set<int>{1, 2, 3}));
        EXPECT_EQ(capture.Contains(eng::LogLevel::Warning, "no ootd row for phase 1"), c.warned);
    }
}

// Until the OOTD manager is installed the phase is 1: the test ootd row 1 names tag 1.
TEST_F(MomentsFeedTest, WithoutTheOOTDManagerThePhaseIsOne) {
    SetMoments({{1, 5, "1", ""}, {2, 5, "2", ""}});
    LogCapture capture;
    mm().Init();
    EXPECT_EQ(Ids(mm().momentsDataList2), (std::set<int>{1}));
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "Moments.rankPhase"));
}

// --- sampling ------------------------------------------------------------------------------

TEST_F(MomentsFeedTest, TheMainFeedTakesItsQuotasThenFillsTo500) {
    struct Case {
        int high, mid, low;
        std::map<int, int> exact;  // buckets whose count is known
        int total;
    };
    // The quotas are 200, 150 and 150, and the fill takes what is left up to 500. 600 high posts
    // give 200 and then 300 more; 50, 400 and 10 are all taken, which makes 460.
    const Case cases[] = {
        {300, 300, 300, {{1, 200}, {2, 150}, {3, 150}}, 500},
        {100, 100, 100, {{1, 100}, {2, 100}, {3, 100}}, 300},
        {600, 0, 0, {{1, 500}}, 500},
        {50, 400, 10, {{1, 50}, {3, 10}}, 460},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.high);
        std::vector<Row> rows;
        // The id ranges lie far enough apart not to overlap for these counts, and the likes 5000,
        // 500 and 50 put each group into its own bucket.
        AddRows(rows, 1, c.high, 5000);
        AddRows(rows, 10001, c.mid, 500);
        AddRows(rows, 20001, c.low, 50);
        SetMoments(rows);
        mm().Init();
        const auto& feed = mm().momentsDataList;
        EXPECT_EQ(static_cast<int>(feed.size()), c.total);
        EXPECT_EQ(Ids(feed).size(), feed.size());  // no post twice
        const std::map<int, int> counts = CountByBucket(feed);
        for (auto [bucket, count] : c.exact) EXPECT_EQ(counts.at(bucket), count) << bucket;
    }
    // With more posts than the quotas need, the fill tops up from every bucket.
    std::vector<Row> rows;
    AddRows(rows, 1, 50, 5000);
    AddRows(rows, 10001, 400, 500);
    AddRows(rows, 20001, 400, 50);
    SetMoments(rows);
    mm().Init();
    const std::map<int, int> counts = CountByBucket(mm().momentsDataList);
    EXPECT_EQ(mm().momentsDataList.size(), 500u);
    // The high bucket is used up at 50, so the quotas yield 350 posts and the fill adds 150 from
    // the other two. How these split is random, hence only lower bounds for buckets 2 and 3.
    EXPECT_EQ(counts.at(1), 50);
    EXPECT_GE(counts.at(2), 150);
    EXPECT_GE(counts.at(3), 150);
}

TEST_F(MomentsFeedTest, ATagFeedHoldsOnlyPostsCarryingThatExactTag) {
    // Tags are split at "#" and compared whole, so "11" and "21#3" do not count as tag 1, while
    // "2#1" does.
    SetMoments(
        {{1, 5, "1", ""}, {2, 5, "11", ""}, {3, 5, "2#1", ""}, {4, 5, "", ""}, {5, 5, "21#3", ""}});
    mm().Init();
    mm().RandomMomentsDataByTag("1", true);
    EXPECT_EQ(Ids(mm().momentsDataList2), (std::set<int>{1, 3}));
    mm().RandomMomentsDataByTag("3", true);
    EXPECT_EQ(Ids(mm().momentsDataList2), (std::set<int>{5}));
    EXPECT_EQ(mm().momentsDataList.size(), 5u);  // every post carries the empty tag
}

// The feeds hold the bucket posts themselves, so a like mark on one stays across samplings.
TEST_F(MomentsFeedTest, FeedsHoldTheBucketPostsThemselves) {
    SetMoments({{1, 5, "1", ""}});
    mm().Init();
    ASSERT_EQ(mm().momentsDataList.size(), 1u);
    // The like is set through the main feed and read back through the tag feed. That works only
    // because both hold the same object.
    mm().momentsDataList[0]->momentsInfo->isLike = true;
    mm().RandomMomentsDataByTag("1", true);
    EXPECT_EQ(mm().momentsDataList2[0], mm().momentsDataDict.at(3)[0]);
    EXPECT_TRUE(mm().momentsDataList2[0]->momentsInfo->isLike);
}

// 1200 rows: with 600 unshown the shown ids stay (and none of them is sampled); with 499
// every id is forgotten before the sample.
TEST_F(MomentsFeedTest, AFeedForgetsTheShownIdsBelow500Unshown) {
    std::vector<Row> rows;
    AddRows(rows, 1, 400, 5000);
    AddRows(rows, 401, 400, 500);
    AddRows(rows, 801, 400, 50);
    SetMoments(rows);
    struct Case {
        int shown;
        bool forgotten;
    };
    // Of 1200 posts, 600 shown leave 600, which is enough to keep the list. 701 shown leave 499,
    // one fewer than a feed needs, so the list is emptied.
    for (const Case& c : {Case{600, false}, Case{701, true}}) {
        SCOPED_TRACE(c.shown);
        std::vector<int> shown;
        for (int id = 1; id <= c.shown; ++id) shown.push_back(id);
        Store(MomentsManager::kUsedIdsKey, JsonRecord::Write(shown));
        mm().Init();
        const std::set<int> sampled = Ids(mm().momentsDataList);
        // Even with 600 ids held back the feed fills up: bucket 1 is used up, and buckets 2 and 3
        // still have 200 and 400 unshown posts for quotas and fill.
        EXPECT_EQ(sampled.size(), 500u);
        if (c.forgotten) {
            EXPECT_EQ(Stored(MomentsManager::kUsedIdsKey), "[]");
            EXPECT_TRUE(mm().usedMomentIds.empty());
        } else {
            EXPECT_EQ(StoredIds(), shown);
            // The shown ids run from 1 without gaps and a set is sorted, so a smallest sampled id
            // above the last shown one rules out all of them.
            EXPECT_GT(*sampled.begin(), c.shown);
        }
    }
}

// A sampling marks nothing; a cell drawing a generated post marks it, once, at once.
TEST_F(MomentsFeedTest, OnlyDrawnPostsAreMarkedShown) {
    SetMoments({{1, 5, "1", ""}, {2, 5, "1", ""}, {3, 5, "1", ""}});
    Store(MomentsManager::kUsedIdsKey, "[3]");
    mm().Init();
    mm().RandomMomentsData(true);
    mm().RandomMomentsDataByTag("1", true);
    EXPECT_EQ(Stored(MomentsManager::kUsedIdsKey), "[]");  // 3 unshown: forgotten, not marked
    // The bucket keeps the row order, so index 1 is the post with id 2. Marking it a second time
    // below must not add the id again.
    mm().MarkMomentShown(*mm().momentsDataDict.at(3)[1]);
    EXPECT_EQ(Stored(MomentsManager::kUsedIdsKey), "[2]");
    mm().MarkMomentShown(*mm().momentsDataDict.at(3)[1]);
    mm().MarkMomentShown(*OwnPost(1, kDay0));  // own posts are never shown ids
    mm().MarkMomentShown(*mm().momentsDataDict.at(3)[0]);
    // New ids go to the end of the list, so it keeps the order in which posts were first drawn.
    EXPECT_EQ(Stored(MomentsManager::kUsedIdsKey), "[2,1]");
    EXPECT_EQ(mm().usedMomentIds, (std::vector<int>{2, 1}));
}

// Without reroll a sample goes behind the feed and takes none of the posts it holds.
TEST_F(MomentsFeedTest, ASampleWithoutRerollAppends) {
    SetMoments({{1, 5, "1", ""}, {2, 5, "2", ""}, {3, 5, "1", ""}});
    mm().Init();
    mm().RandomMomentsDataByTag("2", true);
    // Posts 1 and 3 go behind post 2, which keeps its place at the front. The same call again
    // finds no post of tag 1 that the feed lacks and adds nothing.
    mm().RandomMomentsDataByTag("1", false);
    ASSERT_EQ(mm().momentsDataList2.size(), 3u);
    EXPECT_EQ(mm().momentsDataList2[0]->id, 2);
    mm().RandomMomentsDataByTag("1", false);
    EXPECT_EQ(mm().momentsDataList2.size(), 3u);
}

TEST_F(MomentsFeedTest, OnlyTheMainFeedsRerollEmptiesTheResidentSkeletons) {
    SetMoments({{1, 5, "1", ""}});
    mm().Init();
    auto& resident = ResourcesTools::Instance()->residentSkeletonCache;
    // Lambdas without captures convert to plain function pointers, so the cases can sit in one
    // table. The main feed without reroll and the tag feed with it must both leave the cache
    // alone.
    const struct {
        void (*sample)();
        bool emptied;
    } cases[] = {{[] { mm().RandomMomentsDataByTag("1", true); }, false},
                 {[] { mm().RandomMomentsData(false); }, false},
                 {[] { mm().RandomMomentsData(true); }, true}};
    for (const auto& c : cases) {
        // A null entry will do, as only the cache's being empty or not is looked at. It is put in
        // before each sample so that the cases do not depend on one another.
        resident["doll"] = nullptr;
        c.sample();
        EXPECT_EQ(resident.empty(), c.emptied);
    }
}

// --- own posts -------------------------------------------------------------------------------

TEST_F(MomentsFeedTest, TheOwnPostPageHolds20Copies) {
    struct Case {
        int posts, page;
        int first, count;
    };
    // A page holds 20 posts. With 25 posts, page 1 starts at index 20 and has 5, while pages 2 and
    // -1 are empty. With 20 posts or fewer the page number makes no difference: page 3 still shows
    // all 20.
    const Case cases[] = {{25, 0, 0, 20}, {25, 1, 20, 5}, {25, 2, 0, 0}, {25, -1, 0, 0},
                          {20, 0, 0, 20}, {20, 3, 0, 20}, {0, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.posts << " posts, page " << c.page);
        mm().momentsDataList3.clear();
        for (int i = 0; i < c.posts; ++i)
            mm().momentsDataList3.push_back(OwnPost(c.posts - 1 - i, kDay0));
        mm().RandomMyMomentsData(c.page);
        ASSERT_EQ(static_cast<int>(mm().myMomentsDataList.size()), c.count);
        for (int i = 0; i < c.count; ++i) {
            const Post& own = mm().momentsDataList3[static_cast<size_t>(c.first + i)];
            EXPECT_EQ(mm().myMomentsDataList[static_cast<size_t>(i)]->id, own->id);
            // The page must hold other objects than the own posts, so that a change made on the
            // page cannot reach the stored list unnoticed.
            EXPECT_NE(mm().myMomentsDataList[static_cast<size_t>(i)], own);
        }
    }
}

TEST_F(MomentsFeedTest, AddedPostsGoInFrontAndAreStoredAtOnce) {
    SetMoments({{1, 5, "1", ""}});
    mm().Init();
    const Post released = OwnPost(0, kDay0);
    mm().AddPlayerMomentsData(released);
    // The main feed and the own posts share the released object itself; no copy is made when a
    // post is added.
    EXPECT_EQ(mm().momentsDataList.front(), released);
    EXPECT_EQ(mm().momentsDataList3.front(), released);
    EXPECT_EQ(Stored(MomentsManager::kPlayerMomentsKey), JsonRecord::Write(mm().momentsDataList3));
    const Post entry = OwnPost(1, kDay0);
    mm().AddPlayerOOTDMomentsData(entry);
    // The contest entry goes to the front of the tag feed and of the own posts, and leaves the
    // main feed untouched.
    EXPECT_EQ(mm().momentsDataList2.front(), entry);
    EXPECT_EQ(mm().momentsDataList.front(), released);
    EXPECT_EQ(mm().momentsDataList3, (std::vector<Post>{entry, released}));
    EXPECT_EQ(Stored(MomentsManager::kPlayerMomentsKey), JsonRecord::Write(mm().momentsDataList3));
    // A null post is ignored by both adds, so neither list gains an entry that later loops would
    // trip over.
    mm().AddPlayerMomentsData(nullptr);
    mm().AddPlayerOOTDMomentsData(nullptr);
    EXPECT_EQ(mm().momentsDataList3.size(), 2u);
}

TEST_F(MomentsFeedTest, GettersHandOutCopiesOfOwnPosts) {
    const Post first = OwnPost(5, kDay0);
    // The like counts hang on a shared pointer, so copying the post's members alone would leave
    // both posts with one list. The checks below need the deeper copy.
    first->momentsInfo->likeCounts = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    // Two posts carry id 5 and differ in their start time; the getter must return the one that
    // comes first in the list.
    mm().momentsDataList3 = {OwnPost(6, kDay0), first, OwnPost(5, kDay0 + 1), OwnPost(0, kDay0)};
    const Post copy = mm().GetPlayerMomentsData(5);
    ASSERT_TRUE(copy);
    EXPECT_NE(copy, first);
    EXPECT_EQ(copy->momentsInfo->startTime, first->momentsInfo->startTime);
    // The copy's like parts are its own.
    ASSERT_TRUE(copy->momentsInfo->likeCounts);
    EXPECT_NE(copy->momentsInfo->likeCounts, first->momentsInfo->likeCounts);
    EXPECT_EQ(*copy->momentsInfo->likeCounts, *first->momentsInfo->likeCounts);
    EXPECT_FALSE(mm().GetPlayerMomentsData(9));

    struct Case {
        int entryId;
        int found;  // -1: none
    };
    // -1 stands for no entry, while 0 is an ordinary id and must be found. Id 8 belongs to no
    // post, so nothing comes back.
    for (const Case& c : {Case{-1, -1}, Case{6, 6}, Case{0, 0}, Case{8, -1}}) {
        record().ootdMomentsID = c.entryId;
        const Post entry = mm().GetOOTDMomentsData();
        EXPECT_EQ(entry ? entry->id : -1, c.found) << c.entryId;
    }
}

TEST_F(MomentsFeedTest, FillPlayerMomentsInfoStampsWithoutSaving) {
    // The second post has no author data, so the call must create it before it can stamp name and
    // icon.
    mm().momentsDataList3 = {OwnPost(0, kDay0), std::make_shared<MomentsData>()};
    record().playerName = "Bea";
    record().headIconId = 12;
    mm().FillPlayerMomentsInfo();
    for (const Post& post : mm().momentsDataList3) {
        EXPECT_EQ(post->momentsInfo->headName, "Bea");
        EXPECT_EQ(post->momentsInfo->headIconId, 12);
        EXPECT_TRUE(post->momentsInfo->isPlayer);
    }
    // Nothing is written here, so a caller that wants the new name kept has to save the own posts
    // itself.
    EXPECT_EQ(Stored(MomentsManager::kPlayerMomentsKey), "");
}

// --- storing a like --------------------------------------------------------------------------

class MomentsLikeStoreTest : public MomentsFeedTest {
protected:
    // Sets up a clash of ids: an own post and a generated one both have id 3. The marker text is
    // stored last because adding the own post writes the same key; a later write shows as a change
    // of that text.
    MomentsLikeStoreTest() {
        SetMoments({{3, 5, "1", ""}, {4, 5, "1", ""}});
        mm().Init();
        own = OwnPost(3, kDay0);  // the same id as a moment row
        mm().AddPlayerMomentsData(own);
        // Sampled anew so that the tag feed holds just the two generated posts, while the own post
        // stands first in the main feed.
        mm().RandomMomentsDataByTag("1", true);
        Store(MomentsManager::kPlayerMomentsKey, "untouched");
    }
    static Post Generated3() { return mm().momentsDataDict.at(3)[0]; }
    Post own;
};

TEST_F(MomentsLikeStoreTest, AGeneratedPostNeverReplacesAnOwnPost) {
    // The same like is sent from each tab, since the tab decides which feed the update looks in.
    // An update that matched by id alone would overwrite the own post.
    for (int tab : {0, 1, 2, 3}) {
        SCOPED_TRACE(tab);
        mm().nowToggleIndex = tab;
        const Post liked = Generated3();
        liked->momentsInfo->isLike = true;
        mm().UpdatePlayerMomentsData(liked);
        ASSERT_EQ(mm().momentsDataList3.size(), 1u);
        EXPECT_EQ(mm().momentsDataList3[0], own);
        EXPECT_TRUE(mm().momentsDataList3[0]->momentsInfo->isPlayer);
        EXPECT_FALSE(own->momentsInfo->isLike);
    }
}

// The main feed holds the own post first, the tag feed only generated posts.
TEST_F(MomentsLikeStoreTest, AnOwnPostsLikeIsStoredInTheOwnPosts) {
    for (int tab : {1, 3}) {
        SCOPED_TRACE(tab);
        mm().nowToggleIndex = tab;
        Store(MomentsManager::kPlayerMomentsKey, "untouched");
        // Tab 1 passes the object the feed holds, tab 3 a copy from the getter. The like is set in
        // the first round and taken back in the second, so both directions are stored.
        const Post shown = tab == 3 ? mm().GetPlayerMomentsData(3) : own;
        shown->momentsInfo->isLike = tab == 1;
        mm().UpdatePlayerMomentsData(shown);
        ASSERT_EQ(mm().momentsDataList3.size(), 1u);
        // The stored entry is a fresh copy, so later changes to the passed post do not slip into
        // the list without another update.
        EXPECT_NE(mm().momentsDataList3[0], shown);  // a copy
        EXPECT_EQ(mm().momentsDataList3[0]->momentsInfo->isLike, tab == 1);
        EXPECT_EQ(Stored(MomentsManager::kPlayerMomentsKey),
                  JsonRecord::Write(mm().momentsDataList3));
    }
}

// A generated post of the tag feed: its entry there becomes a copy; nothing is stored.
TEST_F(MomentsLikeStoreTest, AGeneratedPostsEntryIsReplacedByACopy) {
    mm().nowToggleIndex = 2;
    mm().momentsDataList = {};                         // no own entry in front of the scan
    const Post liked = mm().momentsDataDict.at(3)[1];  // id 4
    liked->momentsInfo->isLike = true;
    mm().UpdatePlayerMomentsData(liked);
    // The sample's order is random, so the entry is looked up by its id and not by its place.
    const auto it = std::find_if(mm().momentsDataList2.begin(), mm().momentsDataList2.end(),
                                 [](const Post& p) { return p->id == 4; });
    ASSERT_NE(it, mm().momentsDataList2.end());
    EXPECT_NE(*it, liked);
    EXPECT_TRUE((*it)->momentsInfo->isLike);
    // The other post's entry stays the bucket's own.
    ASSERT_EQ(mm().momentsDataList2.size(), 2u);
    const Post& other = mm().momentsDataList2[it == mm().momentsDataList2.begin() ? 1 : 0];
    EXPECT_EQ(other, Generated3());
    // The marker is still there: a like on a generated post does not write the player's posts.
    EXPECT_EQ(Stored(MomentsManager::kPlayerMomentsKey), "untouched");
    // A null post must simply be ignored; the test ends here if the call returns.
    mm().UpdatePlayerMomentsData(nullptr);
}

// --- a like counts once a day --------------------------------------------------------------

TEST_F(MomentsFeedTest, ALikeCountsForTheDailyTaskOncePerPostAndDay) {
    const Post own = OwnPost(3, kDay0);
    const Post generated = Generated(3, 10);
    const Post other = Generated(4, 10);
    struct Step {
        int64_t now;
        Post post;
        bool counted;
    };
    // The day turns at kDay0 + 86400: one second earlier the own post is still refused, and from
    // then on a post counts again. Own and generated posts with id 3 are counted apart.
    const Step steps[] = {{kDay0, generated, true},    {kDay0 + 60, generated, false},
                          {kDay0 + 61, own, true},     {kDay0 + 62, other, true},
                          {kDay0 + 86399, own, false}, {kDay0 + 86400, generated, true},
                          {kDay0 + 86401, own, true},  {kDay0 + 86402, own, false}};
    int expected = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.now - kDay0);
        SetNow(s.now);
        EXPECT_EQ(mm().CountMomentsLike(*s.post), s.counted);
        expected += s.counted ? 1 : 0;
        EXPECT_EQ(record().gameStatistical->momentsLikeCount, expected);
    }
    // The new day has replaced the old list, so post 4, liked only the day before, is gone. The
    // letter in front of the id, g or p, keeps the generated and the own post 3 apart.
    EXPECT_EQ(Stored(MomentsManager::kLikedTodayKey),
              R"({"day":"2024-01-02","posts":["g3","p3"]})");
    LogCapture capture;
    Store(MomentsManager::kLikedTodayKey, "[");
    // An unreadable list is taken as empty, so the post counts again although it was already
    // counted on this day.
    EXPECT_TRUE(mm().CountMomentsLike(*own));
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "today's liked posts unreadable"));
}

// --- the OOTD link's rule ------------------------------------------------------------------

TEST_F(MomentsFeedTest, WithoutTheOOTDManagerADayTagIsAThemeTagOfAnExistingPhase) {
    // Tag 1 has type 0, the theme type, and tag 2 has type 1. There is no tag 3, which lets the
    // cases ask for a tag without a row.
    SetTable(GlobalExcelData::tagData, {[] {
                                            tagExcelItem t;
                                            t.id = 1;
                                            t.tagType = 0;
                                            return t;
                                        }(),
                                        [] {
                                            tagExcelItem t;
                                            t.id = 2;
                                            t.tagType = 1;
                                            return t;
                                        }()});
    struct Case {
        int phase, tag;
        bool day;
    };
    // A day tag needs both a theme tag and a phase with an ootd row. Tag 2 fails by its type, tag
    // 3 for want of a row, and phase 5 because the ootd table does not have it.
    for (const Case& c :
         {Case{1, 1, true}, Case{1, 2, false}, Case{1, 3, false}, Case{5, 1, false}}) {
        MomentsLinks::rankPhase.Install([&c] { return c.phase; });
        EXPECT_EQ(MomentsLinks::GetIsDayTag(c.tag), c.day) << c.phase << " " << c.tag;
    }
}

}  // namespace
}  // namespace momentstest
