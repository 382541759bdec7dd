// An own post's likes: the outfit score and the budget it gives, the random parts, the
// three accrual stages on the clock, what is stored when, the red dot, the like
// notifications and the OOTD entry's score.
#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "game/moments/MomentsLinks.h"
#include "tests/game/moments/MomentsFixture.h"

namespace momentstest {
namespace {

class MomentsLikesTest : public MomentsTest {
protected:
    // An own post with budget M already set, posted at kDay0.
    Post Budgeted(int max) {
        const Post post = OwnPost(0, kDay0, max);
        mm().momentsDataList3 = {post};
        return post;
    }
    int LikesAt(const Post& post, int64_t t) {
        SetNow(kDay0 + t);
        mm().UpdateMonentsLikeData();
        return post->momentsInfo->likeCount;
    }
    static int Sum(const std::vector<int>& parts, size_t count) {
        return std::accumulate(parts.begin(), parts.begin() + static_cast<long>(count), 0);
    }
};

// --- score and budget ----------------------------------------------------------------------

TEST_F(MomentsLikesTest, TheLikeScoreCountsEachPieceByItsUnlockKind) {
    const auto piece = [](int id, int slot, int kind) {
        DressUpExcelItem row;
        row.id = id;
        row.SlotID = slot;
        row.UnlockType = kind;
        return row;
    };
    SetTable(GlobalExcelData::dressupData,
             {piece(100001, 2, 0), piece(100002, 2, 1), piece(100003, 2, 2), piece(100004, 3, 3),
              piece(100005, 9, 0)});
    const auto slot = [](int id, int free, int ad, int diamond) {
        SlotExcelItem row;
        row.id = id;
        row.ScoreFree = free;
        row.ScoreAD = ad;
        row.ScoreDiamond = diamond;
        return row;
    };
    SetTable(GlobalExcelData::slotData,
             {slot(1, 1000, 0, 0), slot(2, 1, 20, 300), slot(3, 0, 0, 4000)});
    SetStickers({{112, 50000}, {1002, 600000}, {2001, 7000000}});
    struct Case {
        const char* dress;
        int bg, pose;
        int score;
    };
    const Case cases[] = {
        {"5#100001#100002#100003#-1", 0, 0, 1000 + 1 + 20 + 300},  // the skin has no piece row
        {"100004#100005", 0, 0, 4000},  // kind 3 scores as gems; slot 9 has no row
        {"x#1.5##100001", 0, 0, 1},     // texts that are not whole numbers add nothing
        {"", 112, 1002, 650000},
        {"100001", 2001, -1, 7000001},  // a sticker as background scores too; no pose
    };
    for (const Case& c : cases) {
        MomentsData post;
        post.dressPath = c.dress;
        post.bgPath = c.bg;
        post.posePath = c.pose;
        EXPECT_EQ(MomentsManager::GetLikeScore(&post), c.score) << c.dress;
    }
    EXPECT_EQ(MomentsManager::GetLikeScore(nullptr), 0);
    GlobalExcelData::slotData.reset();
    MomentsData post;
    post.dressPath = "100001";
    post.bgPath = 112;
    EXPECT_EQ(MomentsManager::GetLikeScore(&post), 50000);
}

TEST_F(MomentsLikesTest, TheBudgetStepsAtItsScoreThresholds) {
    const std::pair<int, int> cases[] = {{0, 0},    {2, 0},     {3, 1},     {69, 14},  {70, 35},
                                         {71, 36},  {73, 36},   {79, 40},   {80, 120}, {81, 122},
                                         {83, 124}, {129, 194}, {130, 390}, {200, 600}};
    for (auto [score, budget] : cases)
        EXPECT_EQ(MomentsManager::LikeBudgetOfScore(score), budget) << score;
}

// The budget's score adds every element's sticker to the outfit score.
TEST_F(MomentsLikesTest, TheBudgetCountsThePhotosStickers) {
    SetStickers({{112, 60}, {2001, 10}, {2002, 9}});
    MomentsData post;
    post.bgPath = 112;
    post.moveDataList = std::make_shared<std::vector<std::shared_ptr<MomentsMoveData>>>();
    for (int id : {0, 2001, 2002, 2001, 7777}) {
        auto element = std::make_shared<MomentsMoveData>();
        element->id = id;
        post.moveDataList->push_back(element);
    }
    post.moveDataList->push_back(nullptr);
    EXPECT_EQ(MomentsManager::GetLikeBudget(post), MomentsManager::LikeBudgetOfScore(89));
}

// --- parts ---------------------------------------------------------------------------------

TEST_F(MomentsLikesTest, PartsSumToTheirTotalWithEveryCutPossible) {
    for (auto [total, n] :
         {std::pair{60, 10}, std::pair{7, 23}, std::pair{1, 5}, std::pair{1000, 2}}) {
        SCOPED_TRACE(total);
        for (int run = 0; run < 50; ++run) {
            const std::vector<int> parts = MomentsManager::SplitRandomParts(total, n);
            ASSERT_EQ(static_cast<int>(parts.size()), n);
            EXPECT_EQ(Sum(parts, parts.size()), total);
            for (int p : parts) EXPECT_GE(p, 0);
        }
    }
    // A cut may fall on the total itself: one like in two parts comes first or last.
    std::set<std::vector<int>> seen;
    for (int run = 0; run < 64; ++run) seen.insert(MomentsManager::SplitRandomParts(1, 2));
    EXPECT_EQ(seen, (std::set<std::vector<int>>{{0, 1}, {1, 0}}));
}

TEST_F(MomentsLikesTest, PartsOfNothingAreZerosWithoutADraw) {
    const eng::Random before = world->random();
    EXPECT_EQ(MomentsManager::SplitRandomParts(0, 10), std::vector<int>(10, 0));
    EXPECT_EQ(MomentsManager::SplitRandomParts(-4, 3), std::vector<int>(3, 0));
    EXPECT_TRUE(MomentsManager::SplitRandomParts(5, 0).empty());
    eng::Random after = world->random();
    eng::Random expected = before;
    EXPECT_EQ(after.NextU64(), expected.NextU64());
}

// --- accrual -------------------------------------------------------------------------------

// M = 100: A = 60 by 600 s, resting until 1200 s; B = 90 by 3600 s, resting until 7200 s;
// all 100 by a day, and stage 4 after it.
TEST_F(MomentsLikesTest, LikesArriveInThreeStages) {
    const Post post = Budgeted(100);
    struct Case {
        int64_t t;
        int likes;  // -1: between the stage's rests, checked against the parts
        int flag;
    };
    const Case cases[] = {{-30, 0, 1},     {0, 0, 1},       {59, 0, 1},      {60, -1, 1},
                          {600, 60, 1},    {601, 60, 2},    {1199, 60, 2},   {1200, -1, 2},
                          {3600, 90, 2},   {3601, 90, 3},   {7199, 90, 3},   {7200, -1, 3},
                          {86400, 100, 3}, {86401, 100, 4}, {400000, 100, 4}};
    std::vector<int> parts;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.t);
        const int likes = LikesAt(post, c.t);
        EXPECT_EQ(post->momentsInfo->likeAddFlag, c.flag);
        if (post->momentsInfo->likeCounts) parts = *post->momentsInfo->likeCounts;
        if (c.likes >= 0) {
            EXPECT_EQ(likes, c.likes);
        } else if (c.t == 60) {
            EXPECT_EQ(likes, parts[0]);
        } else {
            EXPECT_EQ(likes, (c.t == 1200 ? 60 : 90) + parts[0]);
        }
        EXPECT_LE(likes, 100);
    }
}

// One part a minute in stage 1, one every 10 minutes from 1200 s, one an hour from 7200 s.
TEST_F(MomentsLikesTest, EachStageAddsOnePartPerStep) {
    const Post post = Budgeted(1000);  // A 600, B 900
    struct Stage {
        int64_t first, step, last;
        int base, parts;
    };
    for (const Stage& s : {Stage{60, 60, 600, 0, 10}, Stage{1200, 600, 3600, 600, 5},
                           Stage{7200, 3600, 86400, 900, 23}}) {
        SCOPED_TRACE(s.first);
        LikesAt(post, s.first);
        const std::vector<int> parts = *post->momentsInfo->likeCounts;
        ASSERT_EQ(static_cast<int>(parts.size()), s.parts);
        size_t arrived = 1;
        for (int64_t t = s.first; t <= s.last; t += s.step, ++arrived) {
            EXPECT_EQ(LikesAt(post, t), s.base + Sum(parts, arrived)) << t;
            if (t < s.last) {
                EXPECT_EQ(LikesAt(post, t + s.step - 1), s.base + Sum(parts, arrived)) << t;
            }
        }
        EXPECT_EQ(arrived - 1, parts.size());
    }
}

TEST_F(MomentsLikesTest, ALateFirstEvaluationDrawsTheStageItFalls) {
    struct Case {
        std::vector<int64_t> times;
        int flag;
        size_t parts;
    };
    const Case cases[] = {{{5000}, 3, 23}, {{100, 40000}, 3, 23}, {{100, 700}, 2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.times.back());
        const Post post = Budgeted(100);
        int likes = 0;
        for (int64_t t : c.times) likes = LikesAt(post, t);
        EXPECT_EQ(post->momentsInfo->likeAddFlag, c.flag);
        const std::vector<int> parts = *post->momentsInfo->likeCounts;
        EXPECT_EQ(parts.size(), c.parts);
        if (c.times.back() == 5000) {
            EXPECT_EQ(likes, 90);
            EXPECT_EQ(LikesAt(post, 7199), 90);
            EXPECT_EQ(LikesAt(post, 7200), 90 + parts[0]);
        } else if (c.times.back() == 40000) {
            EXPECT_EQ(likes, 90 + Sum(parts, 10));
        } else {
            EXPECT_EQ(likes, 60);
        }
    }
}

// The budget is set at the first evaluation and stored with the first parts; later
// evaluations store nothing until a stage draws, and never store the likes.
TEST_F(MomentsLikesTest, TheBudgetIsSetOnceAndTheLikesAreNotStored) {
    SetStickers({{112, 100}});  // score 100: budget 150
    const Post post = OwnPost(0, kDay0);
    post->bgPath = 112;
    mm().momentsDataList3 = {post};
    LikesAt(post, 30);
    EXPECT_EQ(post->momentsInfo->likeCountMax, 150);
    EXPECT_EQ(Stored(MomentsManager::kPlayerMomentsKey), JsonRecord::Write(mm().momentsDataList3));
    const std::string afterFirst = Stored(MomentsManager::kPlayerMomentsKey);
    for (int64_t t : {120, 360, 600}) {
        LikesAt(post, t);
        EXPECT_EQ(Stored(MomentsManager::kPlayerMomentsKey), afterFirst) << t;
    }
    EXPECT_EQ(post->momentsInfo->likeCount, 90);
    // The second stage's parts are stored; the likes shown then are not.
    LikesAt(post, 2000);
    std::vector<Post> stored;
    ASSERT_TRUE(JsonRecord::Read(Stored(MomentsManager::kPlayerMomentsKey), stored, nullptr));
    EXPECT_EQ(stored[0]->momentsInfo->likeAddFlag, 2);
    EXPECT_EQ(stored[0]->momentsInfo->likeCount, 90);
    const std::vector<int>& parts = *post->momentsInfo->likeCounts;
    EXPECT_EQ(post->momentsInfo->likeCount, 90 + parts[0] + parts[1]);
}

// A budget of 0 is not computed and stored again at every evaluation.
TEST_F(MomentsLikesTest, ABudgetOfNothingIsSetOnce) {
    struct Case {
        int64_t first;
        int flag;
    };
    for (const Case& c : {Case{30, 1}, Case{90000, 4}}) {
        SCOPED_TRACE(c.first);
        const Post post = OwnPost(0, kDay0);  // no stickers, no pieces: score 0
        mm().momentsDataList3 = {post};
        LikesAt(post, c.first);
        std::vector<Post> stored;
        ASSERT_TRUE(JsonRecord::Read(Stored(MomentsManager::kPlayerMomentsKey), stored, nullptr));
        EXPECT_EQ(stored[0]->momentsInfo->likeAddFlag, c.flag);
        Store(MomentsManager::kPlayerMomentsKey, "untouched");
        LikesAt(post, c.first + 10);
        LikesAt(post, c.first + 20);
        EXPECT_EQ(Stored(MomentsManager::kPlayerMomentsKey), "untouched");
        EXPECT_EQ(post->momentsInfo->likeCount, 0);
    }
}

// A stored post whose stage has lost its parts rests at the stage's base.
TEST_F(MomentsLikesTest, AStageWithoutItsPartsRestsAtItsBase) {
    const Post post = Budgeted(100);
    post->momentsInfo->likeAddFlag = 3;
    EXPECT_EQ(LikesAt(post, 20000), 90);
    EXPECT_FALSE(post->momentsInfo->likeCounts);
}

TEST_F(MomentsLikesTest, APostWithoutAHeaderIsStampedAsThePlayersFirst) {
    auto post = std::make_shared<MomentsData>();
    mm().momentsDataList3 = {post, nullptr};
    mm().UpdateMonentsLikeData();
    ASSERT_TRUE(post->momentsInfo);
    EXPECT_TRUE(post->momentsInfo->isPlayer);
    EXPECT_EQ(post->momentsInfo->headName, "Ann");
    EXPECT_EQ(post->momentsInfo->likeAddFlag, 4);  // posted at 1970
}

// --- red dot and notifications -------------------------------------------------------------

TEST_F(MomentsLikesTest, TheRedDotRisesWhenYoungPostsGainLikes) {
    struct Case {
        int64_t age;
        int notified;
        bool dot;
    };
    // A post a day old counts as all liked: its likes raise no dot.
    const Case cases[] = {{600, 59, true}, {600, 60, false}, {86400, 99, true}, {86401, 99, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.age);
        MomentsManager::SetInstance(nullptr);
        const Post post = Budgeted(100);
        mm().oldMomentsLikeCount = c.notified;
        LikesAt(post, c.age);
        EXPECT_EQ(mm().isShowMomentsRedDot, c.dot);
        EXPECT_EQ(mm().isLikeMaxNotAll, c.age <= 86400);
    }
}

TEST_F(MomentsLikesTest, ASyncTurnsNewLikesIntoNotifications) {
    struct Case {
        int old, sum;
        size_t fresh;  // new rows in front, then the oldest stored ones
    };
    const Case cases[] = {{0, 120, 50}, {100, 103, 3}, {10, 10, 0}, {20, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sum);
        std::vector<std::shared_ptr<MomentsRecords::MomentsHeadData>> stored;
        for (int i = 0; i < 50; ++i) {
            auto row = std::make_shared<MomentsRecords::MomentsHeadData>();
            row->headIconId = 100 + i;
            row->headName = "old" + std::to_string(i);
            stored.push_back(row);
        }
        mm().momentsHeadDataList = stored;
        mm().oldMomentsLikeCount = c.old;
        mm().isShowMomentsRedDot = true;
        const Post a = OwnPost(0, kDay0);
        const Post b = OwnPost(1, kDay0);
        a->momentsInfo->likeCount = c.sum / 2;
        b->momentsInfo->likeCount = c.sum - c.sum / 2;
        mm().momentsDataList3 = {a, b};
        Store(MomentsManager::kHeadDataKey, "untouched");
        mm().SyncMomentsRedDot();
        EXPECT_FALSE(mm().isShowMomentsRedDot);
        EXPECT_EQ(mm().oldMomentsLikeCount, c.sum);
        EXPECT_EQ(Stored(MomentsManager::kLikeCountKey), std::to_string(c.sum));
        const auto& list = mm().momentsHeadDataList;
        ASSERT_EQ(list.size(), 50u);
        for (size_t i = 0; i < list.size(); ++i) {
            SCOPED_TRACE(i);
            if (i < c.fresh) {
                EXPECT_EQ(list[i]->headName, "Mia");
                EXPECT_GE(list[i]->headIconId, 1);
                EXPECT_LE(list[i]->headIconId, 20);
            } else {
                EXPECT_EQ(list[i]->headName, "old" + std::to_string(i - c.fresh));
                if (c.fresh > 0) {
                    EXPECT_NE(list[i], stored[i - c.fresh]);  // copies
                }
            }
        }
        EXPECT_EQ(Stored(MomentsManager::kHeadDataKey),
                  c.fresh > 0 ? JsonRecord::Write(list) : std::string("untouched"));
    }
}

// The notification screen's end row is never carried into the stored list.
TEST_F(MomentsLikesTest, ASyncDropsTheListsEndRow) {
    auto row = std::make_shared<MomentsRecords::MomentsHeadData>();
    row->headName = "old";
    mm().momentsHeadDataList = {row, nullptr};
    mm().momentsDataList3 = {OwnPost(0, kDay0)};
    mm().momentsDataList3[0]->momentsInfo->likeCount = 2;
    mm().SyncMomentsRedDot();
    ASSERT_EQ(mm().momentsHeadDataList.size(), 3u);
    EXPECT_EQ(mm().momentsHeadDataList[2]->headName, "old");
}

TEST_F(MomentsLikesTest, TheOOTDEntrysLikesBecomeItsBoardScore) {
    std::vector<int> scores;
    MomentsLinks::RankListChange.Install([&scores](int likes) { scores.push_back(likes); });
    const Post entry = OwnPost(2, kDay0, 100);
    mm().momentsDataList3 = {OwnPost(3, kDay0, 100), entry};
    record().ootdMomentsID = 2;
    LikesAt(entry, 3600);
    LikesAt(entry, 86400);
    EXPECT_EQ(scores, (std::vector<int>{90, 100}));
}

}  // namespace
}  // namespace momentstest
