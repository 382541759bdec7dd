#pragma once
// The Moments feed's model: the moment table's posts in three like buckets, the main feed
// and the tag feed sampled from them, the player's own posts (the only stored list), the
// own-post page, each own post's like budget and its likes accruing over a day, the like
// notifications with their red dot.
//
// Init runs once, when the title boots the data. Own posts are kept under
// "PlayerMomentsData"; the shown ids, the notified like sum and the notifications under
// keys of their own, each written at once. Posts of the feeds are the bucket posts
// themselves, so a like set on one stays on it until the app ends. Randomness comes from
// the world's seed through a stream of the feed's own (so the size of the moment table
// never changes what the title, the duels or the live show draw), time from the world's
// UTC clock. Main thread only.
//
// A sampling marks nothing shown: a cell that draws a generated post calls
// MarkMomentShown, so rerolls do not use up posts nobody saw. A like counts for the daily
// task once per post and UTC day (CountMomentsLike).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/data/MomentsRecords.h"
#include "game/util/SingleTon.h"

class MomentsManager : public SingleTon<MomentsManager>, public MomentsRecords {
public:
    using Post = std::shared_ptr<MomentsData>;

    static constexpr int kBucketHigh = 1;  // 1000 likes or more
    static constexpr int kBucketMid = 2;   // 100 to 999
    static constexpr int kBucketLow = 3;   // below 100
    static constexpr int kHighLikes = 1000;
    static constexpr int kMidLikes = 100;
    static constexpr int kFeedSize = 500;
    static constexpr int kQuotaHigh = 200;
    static constexpr int kQuotaMid = 150;
    static constexpr int kQuotaLow = 150;
    static constexpr int kMaxHeadData = 50;
    static constexpr int kPageSize = 20;
    static constexpr int kOwnPostTab = 3;
    // Recipes in the table lie this far above the studio's element y (times 100).
    static constexpr int kRecipeYShift = 4000;

    static constexpr const char* kPlayerMomentsKey = "PlayerMomentsData";
    static constexpr const char* kUsedIdsKey = "MomentsRandomUsedIds";
    static constexpr const char* kLikeCountKey = "MomentsLikeCount";
    static constexpr const char* kHeadDataKey = "MomentsHeadDataList";
    // The posts liked today, each counted once for the daily task.
    static constexpr const char* kLikedTodayKey = "MomentsLikedToday";

    // --- fields, in declaration order ---
    std::vector<Post> momentsDataList;    // the main feed: own posts of this run in front
    std::vector<Post> momentsDataList2;   // the tag feed
    std::vector<Post> momentsDataList3;   // own posts, newest first; stored
    std::vector<Post> myMomentsDataList;  // the own-post page: copies
    std::map<int, std::vector<Post>> momentsDataDict;  // the like buckets
    std::vector<int> usedMomentIds;                    // generated posts already drawn by a cell
    std::vector<std::shared_ptr<MomentsHeadData>> momentsHeadDataList;  // newest first
    int oldMomentsLikeCount = 0;  // the own like sum at the last notification sync
    bool isShowMomentsRedDot = false;
    int nowToggleIndex = 0;        // the feed screen's tab
    bool isLikeMaxNotAll = false;  // an own post at most a day old was evaluated this run

    // Loads the own posts and notifications, buckets the moment table's recipes (their y
    // shifted down by kRecipeYShift, authors generated) and samples both feeds.
    void Init();

    // The main feed (every post carries the empty tag); reroll empties it first, and the
    // resident skeleton cache with it.
    void RandomMomentsData(bool reroll);
    // The tag feed of one tag id given as decimal text.
    void RandomMomentsDataByTag(const std::string& tag, bool reroll);
    // Copies of one page of own posts: all of them up to kPageSize, else page x 20 on.
    void RandomMyMomentsData(int page);

    // A released post goes in front of the main feed and the own posts, which are saved.
    void AddPlayerMomentsData(const Post& post);
    // An OOTD entry goes in front of the tag feed and the own posts, which are saved.
    void AddPlayerOOTDMomentsData(const Post& post);
    void SavePlayerMomentsData();

    // The outfit score of a post: each piece by its unlock kind's slot score, plus the
    // background's and the pose's sticker scores. 0 for none.
    static int GetLikeScore(const MomentsData* post);
    // The like budget of an own post: the outfit score plus every element's sticker score,
    // through LikeBudgetOfScore.
    static int GetLikeBudget(const MomentsData& post);
    // x0.2 below 70, x0.5 to 79, x1.5 to 129 (single precision, halves to even); x3 from 130.
    static int LikeBudgetOfScore(int score);
    // `total` cut at n - 1 uniform points of 0..total (both ends included): n parts in order
    // that sum to total. A total of 0 or less gives zeros without drawing.
    static std::vector<int> SplitRandomParts(int total, int n);

    // A copy of the first own post with that id; none without one.
    Post GetPlayerMomentsData(int id) const;
    // The OOTD entry (the save record's ootdMomentsID); none without one.
    Post GetOOTDMomentsData() const;
    // Stores a like the view has just toggled on a shown post: the own posts when it is the
    // player's, else the feed entry of that generated post. A generated post never replaces
    // an own post, whatever their ids.
    void UpdatePlayerMomentsData(const Post& post);
    // Brings every own post's likes up to the clock, hands the OOTD entry's likes to its
    // board and sets the red dot.
    void UpdateMonentsLikeData();
    // Clears the red dot and turns the likes since the last sync into notifications.
    void SyncMomentsRedDot();
    // Every own post takes the player's current avatar and name; nothing is saved.
    void FillPlayerMomentsInfo();

    // A cell drew this generated post: its id joins the shown ids, written at once.
    void MarkMomentShown(const MomentsData& post);
    // A like was set on the post: the day's like counter grows, once per post (by kind and
    // id) and UTC day. False when the post was counted today already.
    bool CountMomentsLike(const MomentsData& post);

private:
    // While it lives, the world's random source is the feed's own stream.
    class FeedRandomScope;

    void Sample(std::vector<Post>& target, const std::string& tag, bool reroll);
    void LoadUsedIds();
    void SaveUsedIds();
    void AccrueLikes(MomentsData& post);
    void GenerateHeadData(int count);
    void SaveHeadData();
    static void StampAsPlayer(MomentsData& post);

    eng::Random feedRandom_;
    bool feedSeeded_ = false;
    int feedDepth_ = 0;
};
