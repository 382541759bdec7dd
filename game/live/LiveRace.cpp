/*
 * Runs the score race of a live show and the traffic of gifts around it. BeginShow picks the theme
 * row, StartRound levels the scores and makes the one draw of the round, and each Tick recomputes
 * the target share and then moves both scores by one of three phases, until FinishRound lands the
 * share on the target. Gifts work through the counts held in LiveManager: they move the win
 * threshold, while the draw stays fixed. Gifts of the player and of viewers meet in LiveManager's
 * queue, where isBarrage lets one banner through at a time.
 */
#include "game/live/LiveRace.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Format.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/data/CurrencyData.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/live/LiveLinks.h"
#include "game/live/LiveManager.h"
#include "game/live/LiveParams.h"
#include "game/services/AnalyticsController.h"
#include "game/tables/GlobalExcelData.h"

namespace {

// Null while no world is current; the draws below then answer the low end of their range.
eng::Random* Rng() {
    eng::World* world = eng::World::Current();
    return world ? &world->random() : nullptr;
}

// Callers count on an exclusive upper bound: a list's size is passed as max to draw an index into
// it.
int Draw(int min, int max) {
    eng::Random* r = Rng();
    return r ? r->Range(min, max) : min;
}

float Uniform(float min, float max) {
    eng::Random* r = Rng();
    return r ? r->Range(min, max) : min;
}

float Uniform01() {
    eng::Random* r = Rng();
    return r ? r->Value() : 0.0f;
}

// Nearest whole number, halves to even (the default rounding mode), held inside int.
int Round(float v) {
    const float r = std::nearbyint(v);
    if (!(r > static_cast<float>(INT_MIN))) return INT_MIN;  // NaN too
    // As a float INT_MAX becomes 2147483648, one too many for an int, so the test must be >= for
    // the cast below to stay in range.
    if (r >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int>(r);
}

int AddSaturated(int a, int b) {
    // Added in 64 bits, so the sum cannot overflow before it is limited.
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

// Creates the record on first use, so callers can write through the reference without a null test.
GameStatistical& Statistics() {
    auto& stats = PersistentDataManager::Instance()->Data().gameStatistical;
    if (!stats) stats = std::make_shared<GameStatistical>();
    return *stats;
}

bool TutorialOver() {
    return GuideManager::Instance()->isGuideEnd();
}

}  // namespace

float LiveRace::ScoreShare(int a, int b) {
    const float fa = static_cast<float>(a);
    // Summed as floats, so two large scores cannot overflow an int. Scores 3000 and 1000 give
    // 0.75.
    const float sum = fa + static_cast<float>(b);
    return sum > 0 ? fa / sum : 0.5f;
}

// --- the show -----------------------------------------------------------------------------

const liveThemeExcelItem* LiveRace::ThemeRowOrFirst(int& showId) {
    const auto* table = GlobalExcelData::liveThemeData.get();
    if (const liveThemeExcelItem* row = table ? table->GetliveThemeExcelItem(showId) : nullptr)
        return row;
    eng::Log::Error(
        eng::Format("[Live] show {0} has no liveTheme row; playing show {1}", showId, kFirstShow));
    // The caller's id is rewritten too, even when show 1 has no row, so BeginShow stores and
    // reports the show that is really played.
    showId = kFirstShow;
    const liveThemeExcelItem* first = table ? table->GetliveThemeExcelItem(kFirstShow) : nullptr;
    if (!first) eng::Log::Error("[Live] show 1 has no liveTheme row either; the stage stays bare");
    return first;
}

void LiveRace::BeginShow(int showId) {
    // Must come first: it may change showId, which themeId and the analytics calls below depend
    // on.
    themeRow = ThemeRowOrFirst(showId);
    themeId = showId;
    LiveManager* live = LiveManager::Instance();

    AnalyticsController::NowADAllCount = 0;
    AnalyticsController::NowSpendDiamond = 0;
    AnalyticsController::Analyticsui_open("live", themeId);
    GameStatistical& stats = Statistics();
    stats.liveAllCount = AddSaturated(stats.liveAllCount, 1);
    // Sent before Init reloads LiveMaxLevel: the first show after launch reports 1.
    AnalyticsController::Analyticsgame_start("live", themeId, stats.liveAllCount,
                                             live->LiveMaxLevel);
    AnalyticsController::GameTimeType = 3;

    live->isBarrage = true;
    live->Init();
}

// --- the round ----------------------------------------------------------------------------

void LiveRace::StartRound() {
    secondsLeft = kRoundSeconds;
    likeUsed = false;
    // Drawn once per round. With the tutorial over, a draw of 0.45 loses without gifts (threshold
    // 0) and turns into a win with the first gift (threshold 0.5).
    winDraw = Uniform01();
    const int a = themeRow ? themeRow->basicScoreA : 0;
    const int b = themeRow ? themeRow->basicScoreB : 0;
    // Both sides start level, at share 0.5, whatever the row says: 3000 and 2001 give 2500 each.
    // The sum is taken in 64 bits to avoid overflow.
    const int start =
        std::max(static_cast<int>((static_cast<long long>(a) + b) / 2), kMinStartScore);
    playerScore = rivalScore = start;
    UpdateWinTarget();
}

bool LiveRace::Tick() {
    if (paused || secondsLeft <= 0) return false;
    // The number of the second being played: 1 with 30 s left, 30 with 1 s left.
    const int elapsed = kRoundSeconds + 1 - secondsLeft;
    const float gain = RandomSecondGain(elapsed);
    // Before the steering, since the phases after second 23 read targetShare.
    UpdateWinTarget();
    if (secondsLeft == 11) {
        // The tutorial: the like step ends, the gift step begins.
        GuideManager::Instance()->OverGuideForStep(9);
        LiveLinks::ContinueGuide(10, 0.0f);
    }
    // The target plays no part up to second 23; two capped steps then start the move toward it,
    // and the last five seconds drive the scores there.
    if (elapsed <= 23)
        SteerScoresEarly(gain);
    else if (elapsed <= 25)
        StepTowardTarget(elapsed);
    else
        DriveScoresToTarget(gain);
    --secondsLeft;
    return true;
}

void LiveRace::FinishRound() {
    // A gift may have come in since the last tick, so the target is refreshed before the share is
    // set to it.
    UpdateWinTarget();
    SetScoreShare(targetShare);
}

int LiveRace::CountGiftsSent() {
    const LiveManager* live = LiveManager::Instance();
    int k = 0;
    // Starts at 1 to leave out the likes, which count only through likeUsed and their own total.
    for (int id = 1; id < kGiftCount; ++id) k = AddSaturated(k, live->GiftCount(id));
    return k;
}

// The comparison with the draw is strict, so 0 can never win, while 1 (the tutorial, or more than
// 7 gifts) wins for any draw below 1.
float LiveRace::WinThresholdForGifts(int k) const {
    if (!TutorialOver() || k > 7) return 1.0f;
    if (k >= 6) return 0.85f;
    if (k >= 3) return 0.7f;
    if (k >= 1) return 0.5f;
    // Likes matter only while no gift is sent: up to 30 of them give 0.2, more give 0.4, and the
    // first gift replaces either with 0.5.
    if (k == 0 && likeUsed)
        return LiveManager::Instance()->GiftCount(kLikeGiftId) <= 30 ? 0.2f : 0.4f;
    return 0.0f;
}

// More gifts widen the final gap whichever side wins: 3 gifts end at 0.7 on a win and 0.3 on a
// loss, 6 gifts at 0.8 and 0.2.
float LiveRace::TargetShareFor(bool win, int k) {
    float share;
    if (win)
        share = k <= 1 ? 0.6f : k <= 3 ? 0.7f : 0.8f;
    else
        share = k <= 2 ? 0.4f : k <= 5 ? 0.3f : 0.2f;
    return std::clamp(share, 0.2f, 0.85f);
}

// Must follow any change to the gift counts or likeUsed. The result is written to LiveManager each
// time, so isPlayerWin can flip during the round.
void LiveRace::UpdateWinTarget() {
    const int k = CountGiftsSent();
    const bool win = winDraw < WinThresholdForGifts(k);
    LiveManager::Instance()->isPlayerWin = win;
    targetShare = TargetShareFor(win, k);
}

float LiveRace::RandomSecondGain(int elapsed) {
    if (elapsed <= 5) return Uniform(0.0f, 100.0f);
    if (elapsed <= 10) return Uniform(100.0f, 200.0f);
    if (elapsed <= 15) return Uniform(200.0f, 300.0f);
    return Uniform(300.0f, 400.0f);
}

void LiveRace::SteerScoresEarly(float gain) {
    float p = static_cast<float>(playerScore);
    float r = static_cast<float>(rivalScore);
    const float s = Share();
    const float total = p + r;
    if (s < 0.42f) {
        const float f = Uniform(0.08f, 0.12f);
        r = r + 0.3f * gain;
        p = p + gain + total * f;
    } else if (s > 0.58f) {
        p = p + 0.3f * gain;
        const float f = Uniform(0.08f, 0.12f);
        // This surge is a fraction of the sum after p has grown, whereas the backed side's uses
        // the total from before.
        r = r + gain + (p + r) * f;
    } else if (Uniform01() < 0.5f) {
        const float f = Uniform(0.05f, 0.08f);
        r = r + 0.5f * gain;
        p = p + gain + total * f;
    } else {
        p = p + 0.5f * gain;
        const float f = Uniform(0.05f, 0.08f);
        r = r + gain + (p + r) * f;
    }
    playerScore = Round(p);
    rivalScore = Round(r);
    ClampScoreShare(0.35f, 0.65f);
}

// The bound comes from solving p / (p + r) = low for p: at low 0.35 a rival score of 6500 needs
// 3500. The max keeps rounding from lowering a score.
void LiveRace::ClampScoreShare(float low, float high) {
    const float s = Share();
    if (s < low)
        playerScore =
            std::max(playerScore, Round(static_cast<float>(rivalScore) * low / (1 - low)));
    else if (s > high)
        rivalScore =
            std::max(rivalScore, Round((1 - high) * static_cast<float>(playerScore) / high));
}

// From share 0.5 with target 0.7, second 24 reaches about 0.525 and second 25 about 0.555; the
// rest is left to DriveScoresToTarget.
void LiveRace::StepTowardTarget(int elapsed) {
    const float cap = elapsed <= 24 ? 0.025f : 0.03f;
    const float s = Share();
    SetScoreShare(s + std::clamp(targetShare - s, -cap, cap));
}

void LiveRace::SetScoreShare(float t) {
    // Keeps both t and 1 - t above 0 for the divisions below. From 5000 each, t = 0.6 lifts the
    // backed side to 7500 and leaves the rival alone.
    t = std::clamp(t, 0.01f, 0.99f);
    const float s = Share();
    if (s < t)
        playerScore = std::max(playerScore, Round(t * static_cast<float>(rivalScore) / (1 - t)));
    else if (s > t)
        rivalScore = std::max(rivalScore, Round((1 - t) * static_cast<float>(playerScore) / t));
}

void LiveRace::DriveScoresToTarget(float gain) {
    const float t = targetShare;
    playerScore = AddSaturated(playerScore, Round(gain));
    // The rival score that would put the share exactly on target. While the rival is below it,
    // about 35% of the gap is closed each second, with a jitter of up to 3 so the steps look
    // uneven.
    const float wanted = (1 - t) * static_cast<float>(playerScore) / t;
    const float r = static_cast<float>(rivalScore);
    if (wanted > r)
        rivalScore = AddSaturated(rivalScore, Round(Uniform(-3.0f, 3.0f) + 0.35f * (wanted - r)));
    else
        rivalScore = AddSaturated(rivalScore, Round(gain));
    // Lifts the backed side when the rival is too high for the target. At t = 0.6 with 5000 each
    // and gain 350, both reach 5350, then the backed side goes to 8025.
    playerScore = std::max(playerScore, Round(t * static_cast<float>(rivalScore) / (1 - t)));
}

// --- the player's gifts -------------------------------------------------------------------

int LiveRace::GiftScoreAdd(int giftId, int score) {
    // The gain is in thousandths of the score: 50 at a score of 4000 adds 200.
    const float v = static_cast<float>(LiveParams::GiftScoreGain(giftId));
    return Round(v / 1000.0f * static_cast<float>(score));
}

void LiveRace::GiftClick(int giftId, int value) {
    if (giftId < 0 || giftId >= kGiftCount) {
        eng::Log::Error(
            eng::Format("[Live] gift {0} is not a live gift (0 to 4); not sent", giftId));
        return;
    }
    // OnGetBtnClick takes no arguments and reads these two fields, so they must be set before it
    // runs.
    currentGiftId = giftId;
    currentGiftValue = value;
    OnGetBtnClick();
    GuideManager::Instance()->OverGuideForStep(9);
}

void LiveRace::OnLikeBtnClick() {
    // Set before the send, whose UpdateWinTarget reads it; otherwise a first like would not move
    // the threshold until the next update.
    likeUsed = true;
    GiftClick(kLikeGiftId, kLikeValue);
}

void LiveRace::OnGetBtnClick() {
    const int id = currentGiftId;
    if (LiveLinks::IsGuideShow()) LiveLinks::HideGuideMask();

    LiveManager* live = LiveManager::Instance();
    CurrencyData* currency = CurrencyData::Instance();
    live->AddGiftData(currency->Name(), currency->HeadIconId(), id, sendCount, true);

    // The stock: taken only while there is some, so it never goes below 0; the free like
    // and the tutorial's gift are sent without stock. A short list reads 0 there.
    auto& stock = PersistentDataManager::Instance()->Data().giftList;
    if (stock && static_cast<size_t>(id) < stock->size()) {
        int& left = (*stock)[static_cast<size_t>(id)];
        if (left > 0) left = std::max(left - sendCount, 0);
    }

    const int gain = LiveParams::GiftScoreGain(id);
    // Worked out from the score before this gift, so it must stay ahead of the addition below.
    const int add = GiftScoreAdd(id, playerScore);

    // The combo runs on real time: pauses of game time do not stretch it.
    const float now = static_cast<float>(eng::Time::realtimeSinceStartup());
    // Measured from the previous press, not the first, so a chain lasts as long as each gap is at
    // most 2 s. Another gift id starts again at 1, as does the first press, since lastGiftId is
    // then -1.
    comboCount = id == lastGiftId && now - lastGiftTime <= kComboSeconds ? comboCount + 1 : 1;
    lastGiftId = id;
    lastGiftTime = now;

    AnalyticsController::Analyticsitem_use("gift", "live", 4, gain * sendCount);

    // Counted before UpdateWinTarget, so this very gift already weighs in the result.
    live->AddGiftCount(id, sendCount);
    playerScore = AddSaturated(playerScore, add);
    UpdateWinTarget();

    GameStatistical& stats = Statistics();
    stats.liveGiftValue = AddSaturated(stats.liveGiftValue, sendCount * currentGiftValue);
}

// --- viewer gifts and the banner ----------------------------------------------------------

float LiveRace::NextViewerGift() {
    const std::vector<int> chances = LiveParams::List("liveGiftChance", false, '_');
    // A wait that is not a number is 10 tenths: viewers never send every frame.
    const std::vector<int> waits = LiveParams::List("liveGiftTime", false, '_', 10);
    if (chances.empty())
        eng::Log::Error("[Live] Globals \"liveGiftChance\" has no chances; viewers send likes");

    // The index in the list is the gift id. Each chance has its own draw and the first hit ends
    // the search, so later chances apply only to what is left: "20_50" gives gift 1 in 0.8 × 0.5 =
    // 40% of cases, and the 40% without a hit falls back to the like.
    int id = kLikeGiftId;
    for (size_t i = 0; i < chances.size(); ++i) {
        if (Draw(0, 100) < chances[i]) {
            id = static_cast<int>(i);
            break;
        }
    }
    float wait = 1.0f;
    if (waits.empty())
        eng::Log::Error("[Live] Globals \"liveGiftTime\" has no waits; viewers send every 1 s");
    else
        wait = static_cast<float>(
                   waits[static_cast<size_t>(Draw(0, static_cast<int>(waits.size())))]) /
               10.0f;
    const int avatar = Draw(1, LiveManager::kAvatarCount + 1);
    // Only a banner entry is made: no count and no score, so a viewer's gift cannot move the
    // result.
    LiveManager::Instance()->AddGiftData(LiveManager::RandomName(), avatar, id, 1, false);
    return wait;
}

std::optional<GiftData> LiveRace::PopNextGiftBanner() {
    LiveManager* live = LiveManager::Instance();
    if (raceOver || !live->isBarrage) return std::nullopt;
    std::optional<GiftData> next = live->GetGiftData();
    // Cleared only when an entry was taken. On an empty queue the banner must stay free, as no
    // banner would be shown whose end could free it.
    if (next) live->isBarrage = false;
    return next;
}

// Without a time, something else must call CloseBarrage, or PopNextGiftBanner gives out no further
// gift.
std::optional<float> LiveRace::BannerHoldSeconds(const GiftData& gift, bool effectShownOrDue) {
    const bool bigGift = gift.isPlayer && gift.id >= 2 && gift.id <= 4;
    if (bigGift && effectShownOrDue) return std::nullopt;
    return kBannerSeconds;
}

void LiveRace::CloseBarrage() {
    LiveManager::Instance()->isBarrage = true;
}
