/*
 * Turns the moment table's rows into posts sorted by like count, samples two feeds from them and
 * keeps the player's own posts with their likes. Init fills the buckets first, since Sample, the
 * one path by which table posts enter a feed, draws from momentsDataDict alone. Feeds share post
 * objects with the buckets, while pages and lookups hand out deep copies whose changes come back
 * through UpdatePlayerMomentsData. Likes are recomputed rather than counted up: AccrueLikes draws
 * random parts per stage and the clock decides how many are summed. UpdateMonentsLikeData
 * refreshes those counts, and SyncMomentsRedDot then turns their growth into notifications.
 */
#include "game/moments/MomentsManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "engine/core/DateTime.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/data/CommonData.h"
#include "game/data/CurrencyData.h"
#include "game/data/JsonRecord.h"
#include "game/data/OutfitText.h"
#include "game/data/PersistentDataManager.h"
#include "game/moments/MomentsLinks.h"
#include "game/pk/PKManager.h"
#include "game/resources/EaseUse.h"
#include "game/resources/ResourcesTools.h"
#include "game/tables/GlobalExcelData.h"
#include "game/tables/StringUtility.h"
#include "game/time/TimeTool.h"

namespace {

using Post = MomentsManager::Post;

// Accrual stages: parts drawn, and where each stage ends (seconds since posting).
constexpr int kStage1End = 600;
constexpr int kStage2End = 3600;
constexpr int kStage3End = 86400;
// The part counts fit the steps AccrueLikes divides by: a minute in stage 1, ten minutes in stage
// 2, an hour in stage 3. Each stage's end reaches its last index: 600 / 60 - 1 = 9, 3600 / 600 - 2
// = 4, 86400 / 3600 - 2 = 22.
constexpr int kStage1Parts = 10;
constexpr int kStage2Parts = 5;
constexpr int kStage3Parts = 23;
constexpr int kStage2Rest = 1200;  // the likes rest at A until then
constexpr int kStage3Rest = 7200;  // and at B until then
// likeAddFlag is 0 before the first draw, 1 to 3 for the stage whose parts likeCounts holds, and
// this value once the day is over.
constexpr int kFlagOver = 4;

// A whole number in [min, max).
int Draw(int min, int max) {
    // Without a world the result is min, so an index draw takes the first entry and a split puts
    // the whole total in its last part.
    eng::World* world = eng::World::Current();
    return world ? world->random().Range(min, max) : min;
}

// The Name of a uniformly drawn RandomName row; empty without rows.
std::string RandomName() {
    const auto* names = GlobalExcelData::randomNameData.get();
    // An empty table must be caught here, because no index would be valid for the lookup below.
    if (!names || names->items.empty()) {
        eng::Log::Warning(
            "[MomentsManager] the RandomName table has no rows; the author has no name");
        return {};
    }
    return names->items[static_cast<size_t>(Draw(0, static_cast<int>(names->items.size())))].Name;
}

int StickerScore(int id) {
    const auto* stickers = GlobalExcelData::stickerData.get();
    const auto* row = stickers ? stickers->GetstickerExcelItem(id) : nullptr;
    return row ? row->score : 0;
}

bool IsOwn(const MomentsRecords::MomentsData& post) {
    return post.momentsInfo && post.momentsInfo->isPlayer;
}

// The post carries the tag: every post carries the empty one.
bool Carries(const MomentsRecords::MomentsData& post, const std::string& tag) {
    if (tag.empty()) return true;
    if (!post.momentsInfo || !post.momentsInfo->tagPath || post.momentsInfo->tagPath->empty())
        return false;
    // Whole parts are compared: a tagPath of "3#12" carries "12" but neither "1" nor "2".
    for (std::string_view part : StringUtility::Split(*post.momentsInfo->tagPath, '#'))
        if (part == tag) return true;
    return false;
}

// "x#y" with y moved down by the recipe shift; anything else stays as it is.
void ShiftRecipePos(std::optional<std::string>& pos) {
    if (!pos) return;
    const std::vector<std::string_view> parts = StringUtility::Split(*pos, '#');
    if (parts.size() != 2) return;
    const std::optional<int> x = OutfitText::ParseValue(parts[0]);
    const std::optional<int> y = OutfitText::ParseValue(parts[1]);
    if (!x || !y) return;
    // "120#4500" becomes "120#500". The subtraction runs in 64 bits, and as it only lowers y,
    // INT_MIN is the one bound to check.
    const int64_t shifted = static_cast<int64_t>(*y) - MomentsManager::kRecipeYShift;
    if (shifted < INT_MIN) return;
    pos = std::to_string(*x) + "#" + std::to_string(shifted);
}

// Reads a stored JSON list; empty text, null and an unreadable text (logged) give none.
template <class E>
std::vector<E> ReadStoredList(const char* key, const char* warning) {
    const std::string text = EaseUse::GetPrefsData(key, "");
    if (text.empty()) return {};
    std::shared_ptr<std::vector<E>> list;
    std::string error;
    if (!JsonRecord::Read(text, list, &error)) {
        eng::Log::Warning(std::string(warning) + error);
        return {};
    }
    return list ? std::move(*list) : std::vector<E>{};
}

template <class T>
void DropNulls(std::vector<std::shared_ptr<T>>& list) {
    // std::remove keeps the order of what remains, which the newest-first lists depend on.
    list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
}

int SumParts(const std::shared_ptr<std::vector<int>>& parts, int64_t last) {
    if (!parts || last < 0) return 0;
    // last is an index, so last + 1 parts are summed, at most all there are: {4, 0, 7} gives 4 for
    // last 1 and 11 for last 9.
    const size_t end = std::min(parts->size(), static_cast<size_t>(last) + 1);
    int64_t sum = 0;
    for (size_t i = 0; i < end; ++i) sum += (*parts)[i];
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

int FloorOf(int value, float factor) {
    return static_cast<int>(std::floor(static_cast<float>(value) * factor));
}

// The day's liked posts: "p" and the id for an own post, "g" and the id for a generated one.
struct LikedToday {
    std::optional<std::string> day;
    std::vector<std::optional<std::string>> posts;

    // Self is a template parameter so that one field list can serve const and mutable records.
    template <class Self, class Visit>
    static void Fields(Self& s, Visit& v) {
        v("day", s.day);
        v("posts", s.posts);
    }
};

// Mixed into the world's seed for the feed's stream.
constexpr uint64_t kFeedSalt = 0x4d6f6d656e7473ULL;

}  // namespace

// Swaps the world's generator with the manager's and swaps back at the end, so draws made through
// the world in between, Draw included, advance the feed's stream alone. Scopes nest, as when Init
// calls Sample: feedDepth_ counts them and only the outermost swaps, since a second swap would
// bring the world's own stream back too early.
class MomentsManager::FeedRandomScope {
public:
    explicit FeedRandomScope(MomentsManager& manager)
        : manager_(manager), world_(eng::World::Current()) {
        // The world is tested first: without one the depth is left alone, and the destructor skips
        // its decrement to match.
        if (!world_ || manager_.feedDepth_++ > 0) return;
        if (!manager_.feedSeeded_) {
            // Seeded once; later scopes go on where the stream last stopped.
            manager_.feedRandom_.Seed(world_->random().seed() ^ kFeedSalt);
            manager_.feedSeeded_ = true;
        }
        std::swap(world_->random(), manager_.feedRandom_);
    }
    ~FeedRandomScope() {
        if (world_ && --manager_.feedDepth_ == 0) std::swap(world_->random(), manager_.feedRandom_);
    }
    FeedRandomScope(const FeedRandomScope&) = delete;
    FeedRandomScope& operator=(const FeedRandomScope&) = delete;

private:
    MomentsManager& manager_;
    eng::World* world_;
};

// --- start-up -----------------------------------------------------------------------------

void MomentsManager::Init() {
    FeedRandomScope draws(*this);
    momentsDataDict.clear();

    momentsDataList3 =
        ReadStoredList<Post>(kPlayerMomentsKey, "[MomentsManager] 玩家朋友圈数据读取失败: ");
    DropNulls(momentsDataList3);
    // The avatar and name saved with a post give way to the player's current ones.
    for (const Post& post : momentsDataList3) StampAsPlayer(*post);

    momentsHeadDataList = ReadStoredList<std::shared_ptr<MomentsHeadData>>(
        kHeadDataKey, "[MomentsManager] 点赞头像数据读取失败: ");
    DropNulls(momentsHeadDataList);

    const std::string likeText = EaseUse::GetPrefsData(kLikeCountKey, "0");
    const std::optional<int> likes = OutfitText::ParseValue(likeText);
    if (!likes)
        eng::Log::Warning("[MomentsManager] \"" + std::string(kLikeCountKey) +
                          "\" is not a number (" + likeText + "); counting from 0");
    oldMomentsLikeCount = likes.value_or(0);

    const auto* moments = GlobalExcelData::momentData.get();
    if (!moments) {
        // Without the table both feeds are emptied, while the own posts and notifications loaded
        // above stay available.
        momentsDataList.clear();
        momentsDataList2.clear();
        return;
    }
    PKManager* pk = PKManager::Instance();
    for (const momentExcelItem& row : moments->items) {
        // Rows without a usable picData are left before an avatar or name is drawn for them.
        if (row.picData.empty()) continue;
        Post post;
        std::string error;
        if (!JsonRecord::Read(row.picData, post, &error)) {
            eng::Log::Warning("[MomentsManager] moment " + std::to_string(row.id) +
                              ": picData is not a post (" + error + "); skipped");
            continue;
        }
        if (!post) continue;
        // Each Init parses the posts anew from the table, so the shift is applied once and never
        // adds up.
        if (post->moveDataList)
            for (const auto& element : *post->moveDataList)
                if (element) ShiftRecipePos(element->pos);
        if (!post->momentsInfo) post->momentsInfo = std::make_shared<MomentsInfo>();
        MomentsInfo& info = *post->momentsInfo;
        // IsOwn relies on this flag to tell a table post from an own post with the same id.
        info.isPlayer = false;
        info.headIconId = pk->GetRandomNPCHeadIconId();
        info.headName = RandomName();
        info.likeCount = row.likeAmount;
        info.tagPath = row.tagID;
        post->id = row.id;
        // The bucket follows the table's count; a like set on the post later does not move it.
        const int bucket = row.likeAmount >= kHighLikes  ? kBucketHigh
                           : row.likeAmount >= kMidLikes ? kBucketMid
                                                         : kBucketLow;
        momentsDataDict[bucket].push_back(std::move(post));
    }

    RandomMomentsData(true);
    // An unset ootdShow counts as not "C" and goes on to the topic of the current phase.
    if (CommonData::Instance()->ootdShow.value_or("") == "C") {
        RandomMomentsDataByTag("1", true);
        return;
    }
    const int phase = MomentsLinks::rankPhase();
    const auto* ootd = GlobalExcelData::ootdData.get();
    const auto* topic = ootd ? ootd->GetootdExcelItem(phase) : nullptr;
    if (!topic) {
        eng::Log::Warning("[MomentsManager] no ootd row for phase " + std::to_string(phase) +
                          "; the tag feed stays empty");
        momentsDataList2.clear();
        return;
    }
    RandomMomentsDataByTag(std::to_string(topic->tagID), true);
}

// --- sampling ----------------------------------------------------------------------------

void MomentsManager::RandomMomentsData(bool reroll) {
    if (reroll) ResourcesTools::Instance()->CleanResident();
    Sample(momentsDataList, std::string(), reroll);
}

void MomentsManager::RandomMomentsDataByTag(const std::string& tag, bool reroll) {
    Sample(momentsDataList2, tag, reroll);
}

// Appends up to kFeedSize posts: high and mid ones mixed, then low ones, then a top-up from every
// bucket if the quotas left a gap. With 20 high, 150 mid and 900 low candidates the quotas give
// 320 posts, and the top-up draws 180 of the 750 low ones left.
void MomentsManager::Sample(std::vector<Post>& target, const std::string& tag, bool reroll) {
    FeedRandomScope draws(*this);
    if (reroll) target.clear();
    LoadUsedIds();
    std::unordered_set<int> used(usedMomentIds.begin(), usedMomentIds.end());
    // Without reroll the sample goes behind what the feed holds; those are not drawn again.
    std::unordered_set<const MomentsData*> picked;
    // Posts are compared by address, since an own post in the feed may share its id with a table
    // row.
    for (const Post& post : target) picked.insert(post.get());
    // used and picked are captured by reference, so clearing the one and adding to the other below
    // change the outcome of later tests.
    const auto isCandidate = [&](const Post& post) {
        return post && !used.contains(post->id) && !picked.contains(post.get()) &&
               Carries(*post, tag);
    };

    int unshown = 0;
    for (const auto& [key, bucket] : momentsDataDict)
        for (const Post& post : bucket)
            if (unshown < kFeedSize && isCandidate(post)) ++unshown;
    // The count is made for this tag, but both feeds share one list of shown ids, so a narrow tag
    // frees them for the main feed as well.
    if (unshown < kFeedSize) {
        // Too few unseen posts for a feed: every post may show again.
        const bool had = !usedMomentIds.empty();
        usedMomentIds.clear();
        used.clear();
        if (had) SaveUsedIds();
    }

    std::vector<Post> sample;
    const auto take = [&](int key, int quota) {
        auto it = momentsDataDict.find(key);
        if (it == momentsDataDict.end()) return;
        std::vector<Post> candidates;
        for (const Post& post : it->second)
            if (isCandidate(post)) candidates.push_back(post);
        // Draws without replacement until the sample is full, the quota is spent or the bucket has
        // no candidate left.
        while (static_cast<int>(sample.size()) < kFeedSize && quota > 0 && !candidates.empty()) {
            const int i = Draw(0, static_cast<int>(candidates.size()));
            Post post = std::move(candidates[static_cast<size_t>(i)]);
            candidates.erase(candidates.begin() + i);
            if (picked.insert(post.get()).second) sample.push_back(std::move(post));
            --quota;
        }
    };
    take(kBucketHigh, kQuotaHigh);
    take(kBucketMid, kQuotaMid);
    // A Fisher-Yates shuffle blends high and mid posts. It has to run before the low bucket is
    // taken, or low posts would be mixed in among them.
    for (int i = static_cast<int>(sample.size()) - 1; i >= 1; --i)
        std::swap(sample[static_cast<size_t>(i)], sample[static_cast<size_t>(Draw(0, i + 1))]);
    take(kBucketLow, kQuotaLow);

    if (static_cast<int>(sample.size()) < kFeedSize) {
        std::vector<Post> rest;
        // isCandidate rejects what picked holds, so the posts taken by quota do not come up again
        // here.
        for (const auto& [key, bucket] : momentsDataDict)
            for (const Post& post : bucket)
                if (isCandidate(post)) rest.push_back(post);
        while (static_cast<int>(sample.size()) < kFeedSize && !rest.empty()) {
            const int i = Draw(0, static_cast<int>(rest.size()));
            sample.push_back(std::move(rest[static_cast<size_t>(i)]));
            rest.erase(rest.begin() + i);
        }
    }
    target.insert(target.end(), sample.begin(), sample.end());
}

void MomentsManager::LoadUsedIds() {
    // The stored list replaces the one in memory, so an id added without SaveUsedIds would be lost
    // at the next sampling.
    usedMomentIds =
        ReadStoredList<int>(kUsedIdsKey, "[MomentsManager] shown post ids unreadable; none kept: ");
}

void MomentsManager::SaveUsedIds() {
    EaseUse::SetPrefsData(kUsedIdsKey, JsonRecord::Write(usedMomentIds));
}

void MomentsManager::MarkMomentShown(const MomentsData& post) {
    // An own post's id in this list would keep the table post with the same id out of later
    // samples.
    if (IsOwn(post)) return;
    if (std::find(usedMomentIds.begin(), usedMomentIds.end(), post.id) != usedMomentIds.end())
        return;
    usedMomentIds.push_back(post.id);
    SaveUsedIds();
}

void MomentsManager::RandomMyMomentsData(int page) {
    myMomentsDataList.clear();
    const int64_t count = static_cast<int64_t>(momentsDataList3.size());
    int64_t first = 0;
    int64_t end = count;
    // Pages count from 0, and a list of up to 20 posts is given whole whatever the page. With 45
    // posts page 2 covers 40 to 44, while page 3 starts at 60, past the end, and gives none, as
    // does a negative page.
    if (count > kPageSize) {
        first = static_cast<int64_t>(page) * kPageSize;
        end = std::min(count, first + kPageSize);
    }
    for (int64_t i = std::max<int64_t>(first, 0); i < end; ++i)
        if (const Post& post = momentsDataList3[static_cast<size_t>(i)])
            myMomentsDataList.push_back(post->DeepCopy());
}

// --- own posts ---------------------------------------------------------------------------

void MomentsManager::AddPlayerMomentsData(const Post& post) {
    if (!post) return;
    // Both lists hold the same object, so likes accrued on the own post show in the feed until
    // UpdatePlayerMomentsData puts a copy in the own list.
    momentsDataList.insert(momentsDataList.begin(), post);
    momentsDataList3.insert(momentsDataList3.begin(), post);
    SavePlayerMomentsData();
}

void MomentsManager::AddPlayerOOTDMomentsData(const Post& post) {
    if (!post) return;
    momentsDataList2.insert(momentsDataList2.begin(), post);
    momentsDataList3.insert(momentsDataList3.begin(), post);
    SavePlayerMomentsData();
}

void MomentsManager::SavePlayerMomentsData() {
    EaseUse::SetPrefsData(kPlayerMomentsKey, JsonRecord::Write(momentsDataList3));
}

MomentsManager::Post MomentsManager::GetPlayerMomentsData(int id) const {
    for (const Post& post : momentsDataList3)
        if (post && post->id == id) return post->DeepCopy();
    return nullptr;
}

MomentsManager::Post MomentsManager::GetOOTDMomentsData() const {
    const int id = PersistentDataManager::Instance()->Data().ootdMomentsID;
    // -1 stands for no entry; an id that matches no own post gives nullptr as well.
    return id == -1 ? nullptr : GetPlayerMomentsData(id);
}

void MomentsManager::StampAsPlayer(MomentsData& post) {
    // An existing info keeps its likes, start time and drawn parts; only the three fields below
    // are overwritten.
    if (!post.momentsInfo) post.momentsInfo = std::make_shared<MomentsInfo>();
    CurrencyData* currency = CurrencyData::Instance();
    post.momentsInfo->isPlayer = true;
    post.momentsInfo->headIconId = currency->HeadIconId();
    post.momentsInfo->headName = currency->Name();
}

void MomentsManager::FillPlayerMomentsInfo() {
    for (const Post& post : momentsDataList3)
        if (post) StampAsPlayer(*post);
}

// --- scores and budgets ------------------------------------------------------------------

int MomentsManager::GetLikeScore(const MomentsData* post) {
    if (!post) return 0;
    int64_t score = 0;
    const auto* dressup = GlobalExcelData::dressupData.get();
    const auto* slots = GlobalExcelData::slotData.get();
    if (post->dressPath && !post->dressPath->empty() && dressup && slots) {
        for (std::string_view part : StringUtility::Split(*post->dressPath, '#')) {
            const std::optional<int> id = OutfitText::ParseValue(part);
            if (!id || *id == -1) continue;
            // A known piece whose slot has no row adds nothing; an id without a dressup row takes
            // the branch below.
            if (const DressUpExcelItem* piece = dressup->GetDressUpExcelItem(*id)) {
                if (const SlotExcelItem* slot = slots->GetSlotExcelItem(piece->SlotID))
                    score += piece->UnlockType == 1   ? slot->ScoreAD
                             : piece->UnlockType == 0 ? slot->ScoreFree
                                                      : slot->ScoreDiamond;
            } else if (const SlotExcelItem* skin = slots->GetSlotExcelItem(1)) {
                score += skin->ScoreFree;  // the skin colour has no dressup row
            }
        }
    }
    // Added outside the outfit check, so both count even for a post without an outfit.
    score += StickerScore(post->bgPath);
    score += StickerScore(post->posePath);
    return static_cast<int>(std::clamp<int64_t>(score, INT_MIN, INT_MAX));
}

int MomentsManager::GetLikeBudget(const MomentsData& post) {
    int64_t score = GetLikeScore(&post);
    if (post.moveDataList)
        for (const auto& element : *post.moveDataList)
            if (element) score += StickerScore(element->id);
    return LikeBudgetOfScore(static_cast<int>(std::clamp<int64_t>(score, INT_MIN, INT_MAX)));
}

int MomentsManager::LikeBudgetOfScore(int score) {
    // Whole numbers are used here, and the cap keeps the tripled score within int: 130 gives 390.
    if (score >= 130) return static_cast<int>(std::min<int64_t>(int64_t{score} * 3, INT_MAX));
    const float factor = score < 70 ? 0.2f : score < 80 ? 0.5f : 1.5f;
    const float product = static_cast<float>(score) * factor;
    // 71 gives 35.5 and so 36, 73 gives 36.5 and also 36, and 129 gives 193.5 and so 194.
    return static_cast<int>(std::nearbyint(product));  // the default mode: halves to even
}

std::vector<int> MomentsManager::SplitRandomParts(int total, int n) {
    if (n <= 0) return {};
    std::vector<int> parts(static_cast<size_t>(n), 0);
    if (total <= 0) return parts;
    std::vector<int> cuts;
    cuts.reserve(static_cast<size_t>(n) + 1);
    // The drawn points and both ends make n + 1 cuts, whose n gaps sum to total. For 10 in 3 parts
    // with points 7 and 2, the sorted cuts 0, 2, 7, 10 give 2, 5, 3. Equal cuts give a part of 0.
    cuts.push_back(0);
    cuts.push_back(total);
    // total + 1 would overflow at INT_MAX, so that one total draws from a range without its upper
    // end.
    for (int i = 0; i < n - 1; ++i)
        cuts.push_back(total == INT_MAX ? Draw(0, INT_MAX) : Draw(0, total + 1));
    std::sort(cuts.begin(), cuts.end());
    for (size_t i = 0; i < parts.size(); ++i) parts[i] = cuts[i + 1] - cuts[i];
    return parts;
}

// --- likes -------------------------------------------------------------------------------

void MomentsManager::AccrueLikes(MomentsData& post) {
    if (!post.momentsInfo) StampAsPlayer(post);
    MomentsInfo& info = *post.momentsInfo;
    bool store = false;
    // The budget is set once, at the first evaluation; a budget of 0 stays 0.
    if (info.likeAddFlag == 0 && info.likeCountMax == 0) {
        info.likeCountMax = GetLikeBudget(post);
        store = true;
    }
    const int max = info.likeCountMax;
    // a and b are the likes reached by the end of stages 1 and 2. A budget of 100 gives 60 and 90,
    // so the stages hand out 60, 30 and 10.
    const int a = FloorOf(max, 0.6f);
    const int b = FloorOf(max, 0.9f);
    // A start time ahead of the clock makes t negative, which falls into stage 1 and gives 0
    // likes.
    const int64_t t = static_cast<int64_t>(TimeTool::GetCurrentLocalTimeStamp()) - info.startTime;
    // New parts replace the previous stage's, which is why later stages build on a or b. Saving
    // them keeps the likes from being drawn afresh on the next run.
    const auto draw = [&](int flag, int total, int parts) {
        info.likeCounts = std::make_shared<std::vector<int>>(SplitRandomParts(total, parts));
        info.likeAddFlag = flag;
        store = true;
    };

    int likes = max;
    if (t <= kStage1End) {
        if (!info.likeCounts || info.likeCounts->empty()) draw(1, a, kStage1Parts);
        // At t = 150 the last index is 150 / 60 - 1 = 1, so two parts count.
        likes = t < 60 ? 0 : SumParts(info.likeCounts, t / 60 - 1);
    } else if (t <= kStage2End) {
        // A flag below 2 also covers a post first evaluated this late; it needs no stage 1 parts,
        // since a stands for their sum.
        if (info.likeAddFlag < 2) draw(2, b - a, kStage2Parts);
        likes = a + (t >= kStage2Rest ? SumParts(info.likeCounts, t / 600 - 2) : 0);
    } else if (t <= kStage3End) {
        if (info.likeAddFlag < 3) draw(3, max - b, kStage3Parts);
        // At t = 10000 the index is 10000 / 3600 - 2 = 0, so a budget of 100 shows 90 plus the
        // first part.
        likes = b + (t >= kStage3Rest ? SumParts(info.likeCounts, t / 3600 - 2) : 0);
    } else {
        // This alone triggers no save, as the next evaluation finds the stage again from the
        // clock.
        info.likeAddFlag = kFlagOver;
    }
    if (t <= kStage3End) isLikeMaxNotAll = true;
    // Stored before the likes are set: the shown count is recomputed from the clock.
    if (store) SavePlayerMomentsData();
    info.likeCount = likes;
}

void MomentsManager::UpdateMonentsLikeData() {
    // AccrueLikes opens no scope itself, so its draws rely on this one.
    FeedRandomScope draws(*this);
    const int entry = PersistentDataManager::Instance()->Data().ootdMomentsID;
    int64_t sum = 0;
    for (const Post& post : momentsDataList3) {
        if (!post) continue;
        if (!post->momentsInfo) StampAsPlayer(*post);
        AccrueLikes(*post);
        sum += post->momentsInfo->likeCount;
        // Comes after AccrueLikes so that the board gets the count just computed.
        if (post->id == entry) MomentsLinks::RankListChange(post->momentsInfo->likeCount);
    }
    // Growth alone does not light the dot; an own post at most a day old must have been evaluated
    // too.
    isShowMomentsRedDot = oldMomentsLikeCount < sum && isLikeMaxNotAll;
}

void MomentsManager::SyncMomentsRedDot() {
    isShowMomentsRedDot = false;
    int64_t sum = 0;
    // Sums the counts as last computed. Nothing accrues here, so UpdateMonentsLikeData has to run
    // first for likes up to the clock.
    for (const Post& post : momentsDataList3)
        if (post && post->momentsInfo) sum += post->momentsInfo->likeCount;
    const int total = static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
    // Going from 30 to 42 likes makes 12 notifications; going from 30 to 230 makes 50, the most
    // the list holds.
    if (total > oldMomentsLikeCount)
        GenerateHeadData(static_cast<int>(
            std::min<int64_t>(int64_t{total} - oldMomentsLikeCount, kMaxHeadData)));
    // Also taken over when the sum has fallen, so later growth is measured from the lower value.
    oldMomentsLikeCount = total;
    EaseUse::SetPrefsData(kLikeCountKey, std::to_string(total));
}

void MomentsManager::GenerateHeadData(int count) {
    FeedRandomScope draws(*this);
    std::vector<std::shared_ptr<MomentsHeadData>> list;
    // count must lie between 0 and kMaxHeadData, which the caller's cap ensures; above that the
    // difference would turn negative and wrap to a huge size. A count of 12 keeps the 38 newest
    // rows.
    const size_t keep = static_cast<size_t>(kMaxHeadData - count);
    for (const auto& row : momentsHeadDataList) {
        if (list.size() >= keep) break;
        if (row) list.push_back(row->DeepCopy());  // never the dialog's end row
    }
    PKManager* pk = PKManager::Instance();
    for (int i = 0; i < count; ++i) {
        auto row = std::make_shared<MomentsHeadData>();
        row->headIconId = pk->GetRandomNPCHeadIconId();
        row->headName = RandomName();
        list.insert(list.begin(), std::move(row));
    }
    momentsHeadDataList = std::move(list);
    SaveHeadData();
}

void MomentsManager::SaveHeadData() {
    EaseUse::SetPrefsData(kHeadDataKey, JsonRecord::Write(momentsHeadDataList));
}

void MomentsManager::UpdatePlayerMomentsData(const Post& post) {
    if (!post) return;
    const bool own = IsOwn(*post);
    // This tab shows the copies made by RandomMyMomentsData, so a change to one has to be carried
    // back into the own list.
    if (nowToggleIndex == kOwnPostTab) {
        if (own) {
            for (Post& stored : momentsDataList3) {
                if (stored && stored->id == post->id) {
                    stored = post->DeepCopy();
                    break;
                }
            }
        }
        SavePlayerMomentsData();
        return;
    }
    // A post is named by kind and id: a moment row's id can equal an own post's.
    const auto scan = [&](std::vector<Post>& feed, bool saveOnEntry) {
        for (Post& entry : feed) {
            if (!entry) continue;
            if (IsOwn(*entry)) {
                if (own)
                    for (Post& stored : momentsDataList3)
                        if (stored && stored->id == post->id) stored = post->DeepCopy();
                SavePlayerMomentsData();
                return;
            }
            if (!own && entry->id == post->id) {
                entry = post->DeepCopy();
                if (saveOnEntry) SavePlayerMomentsData();
                return;
            }
        }
    };
    scan(momentsDataList, true);
    scan(momentsDataList2, false);
}

bool MomentsManager::CountMomentsLike(const MomentsData& post) {
    const std::string today = eng::DateTime::UtcNow().ToString("yyyy-MM-dd");
    LikedToday liked;
    const std::string text = EaseUse::GetPrefsData(kLikedTodayKey, "");
    std::string error;
    if (!text.empty() && !JsonRecord::Read(text, liked, &error)) {
        eng::Log::Warning("[MomentsManager] today's liked posts unreadable; none kept: " + error);
        // A failed read may have filled some fields already, so the record starts afresh.
        liked = LikedToday{};
    }
    // A day other than today, a missing one included, drops the list, so it holds one day's posts
    // at most.
    if (liked.day != today) liked = LikedToday{today, {}};
    const std::string name = (IsOwn(post) ? "p" : "g") + std::to_string(post.id);
    // A like taken back and set again on the same day ends here, before the counter grows.
    for (const auto& seen : liked.posts)
        if (seen == name) return false;
    liked.posts.emplace_back(name);
    EaseUse::SetPrefsData(kLikedTodayKey, JsonRecord::Write(liked));
    PersistentDataJson& record = PersistentDataManager::Instance()->Data();
    if (!record.gameStatistical) record.gameStatistical = std::make_shared<GameStatistical>();
    // Only the record in memory changes here; this method does not save it.
    record.gameStatistical->momentsLikeCount += 1;
    return true;
}
