/*
 * Turns a finished race into a result and books its claim. Settle reads the win flag and gift
 * counts from LiveManager, builds the result by value and changes the saved statistics and
 * achievements on the way, so settling the same show twice would count its win twice. ClaimHome
 * and ClaimNext work from the amounts stored in that result, not from LiveManager, and both end in
 * Account, which adds the reward and moves the show number on.
 */
#include "game/live/LiveEndResult.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>

#include "game/data/CommonData.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/live/LiveLinks.h"
#include "game/live/LiveManager.h"
#include "game/live/LiveParams.h"
#include "game/services/AnalyticsController.h"
#include "game/services/GameServicesManager.h"

namespace {

// The sum is made in 64 bits, where two ints cannot overflow, and is then held at the int limits,
// so a huge counter stays at its maximum and does not turn negative.
int AddSaturated(int a, int b) {
    const long long sum = static_cast<long long>(a) + b;
    return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

// The range is tested as float first, because casting a float outside int's range is undefined.
// The negated comparison also catches NaN, which ends as INT_MIN.
int Round(float v) {
    const float r = std::nearbyint(v);
    if (!(r > static_cast<float>(INT_MIN))) return INT_MIN;
    if (r >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int>(r);
}

GameStatistical& Statistics() {
    auto& stats = PersistentDataManager::Instance()->Data().gameStatistical;
    // A save without statistics gets an empty record here, so callers can write through the
    // reference without a null check.
    if (!stats) stats = std::make_shared<GameStatistical>();
    return *stats;
}

void UnlockRole(const char* role) {
    for (const std::string& id : GameServicesManager::AchievementIds(role))
        GameServicesManager::UnlockAchievement(id);
}

}  // namespace

int LiveEndResult::GiftTierBonus(int likes) {
    if (likes > 120) return 30;
    if (likes >= 60) return 20;
    if (likes >= 30) return 10;
    if (likes >= 10) return 5;
    return 0;
}

LiveEndResult LiveEndResult::Settle(int themeId) {
    LiveEndResult r;
    r.themeId = themeId;
    const LiveManager* live = LiveManager::Instance();
    r.win = live->isPlayerWin;
    GameStatistical& stats = Statistics();

    UnlockRole(kFirstShowRole);
    // Read before the next line clears the flag; the other way round the first show would offer
    // the next button too.
    r.showNextButton = !stats.isFirstLive;
    stats.isFirstLive = false;

    r.baseDiamonds = LiveParams::BasicDiamonds();
    r.totalDiamonds = r.baseDiamonds;
    r.baseLikes = LiveParams::BasicLikes();
    for (int id = 0; id < kGiftCount; ++id)
        r.giftCounts[static_cast<size_t>(id)] = live->GiftCount(id);

    const int likes = r.giftCounts[0];
    if (likes > 0) r.giftsShown = true;
    if (r.win) {
        const int tier = GiftTierBonus(likes);
        r.bonusDiamonds += static_cast<float>(tier);
        r.bonusCount += tier;
    }

    if (r.win) {
        stats.liveWinStreak = AddSaturated(stats.liveWinStreak, 1);
        // The achievement holds the best streak reached; a broken streak reports nothing.
        for (const std::string& id : GameServicesManager::AchievementIds(kStreakRole))
            GameServicesManager::SetStepsAtLeast(id, stats.liveWinStreak);
        GameServicesManager::IncrementAchievements(kWins3Role, 1);
        GameServicesManager::IncrementAchievements(kWins10Role, 1);
    }
    // Starts at 1 because gift 0, the likes, was paid by tier above. A win with 45 likes and three
    // gifts worth 20 has a bonus of 10 + 60 = 70.
    for (int id = 1; id < kGiftCount; ++id) {
        const int c = r.giftCounts[static_cast<size_t>(id)];
        if (c <= 0) continue;
        r.giftsShown = true;
        if (!r.win) continue;
        const int value = LiveParams::GiftValue(id);
        r.bonusDiamonds += static_cast<float>(c) * static_cast<float>(value);
        r.bonusCount = AddSaturated(r.bonusCount, static_cast<int>(std::min<long long>(
                                                      static_cast<long long>(c) * value, INT_MAX)));
    }

    if (r.win) {
        AnalyticsController::Analyticsgame_complete("live", themeId, live->liveChoose, "",
                                                    r.bonusCount, 0);
        LiveManager::Instance()->TryPersistLiveMaxLevel(themeId);
        stats.liveWinCount = AddSaturated(stats.liveWinCount, 1);
        // Tested with the raised count, so the third win unlocks it, and later wins ask again.
        if (stats.liveWinCount >= 3) UnlockRole(kWins3Role);
        if (stats.liveWinCount >= 10) UnlockRole(kWins10Role);
    } else {
        AnalyticsController::Analyticsgame_fail("live", themeId, live->liveChoose, r.bonusCount, 0,
                                                "");
        stats.isFirstThemeLose = false;
        stats.liveWinStreak = 0;
    }

    // A loss can get here with its gifts shown, but its bonus is still 0, so the total stays at
    // the base.
    if (r.giftsShown) {
        r.roundedBonus = Round(r.bonusDiamonds);
        r.totalDiamonds = AddSaturated(r.totalDiamonds, r.roundedBonus);
    }
    return r;
}

void LiveEndResult::ClaimHome() const {
    if (LiveLinks::IsGuideShow()) LiveLinks::HideGuideMask();
    AnalyticsController::AnalyticsActivity_start(11);
    GuideManager::Instance()->OverGuideForStep(11);
    GuideManager::Instance()->SaveGuideForStep(12);
    Account();
}

void LiveEndResult::ClaimNext() const {
    CommonData::Instance()->AddEntranceIndex();
    Account();
}

void LiveEndResult::Account() const {
    GameStatistical& stats = Statistics();
    stats.liveDiamondReward = AddSaturated(stats.liveDiamondReward, totalDiamonds);
    GameServicesManager::IncrementAchievements(kDiamondsRole, totalDiamonds);

    auto& stock = PersistentDataManager::Instance()->Data().giftList;
    if (!stock) stock = std::make_shared<PersistentDataJson::IntList>();
    // Slot 0 holds the likes and must exist before it is added to.
    if (stock->empty()) stock->push_back(0);
    (*stock)[0] = AddSaturated((*stock)[0], baseLikes);

    PersistentDataManager::Instance()->AdvanceLiveStage();
}
