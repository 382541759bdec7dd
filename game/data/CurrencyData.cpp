/*
 * Reads and changes the player's balances, name, icon and level directly in the save record;
 * writing the record to disk is left to the callers. Balance changes run down one path: Spend
 * checks and counts, then calls Add, which limits the sum and calls Set, which stores it and tells
 * the observers. Balances written this way stay between 0 and INT_MAX.
 */
#include "game/data/CurrencyData.h"

#include <algorithm>
#include <climits>
#include <cstdint>

#include "game/data/PersistentDataManager.h"
#include "game/events/EventCenter.h"
#include "game/services/AnalyticsController.h"
#include "game/services/GameServicesManager.h"

namespace {

PersistentDataJson& Record() {
    return PersistentDataManager::Instance()->Data();
}

// Added in 64 bits because int overflow is undefined: 2147483640 + 10 gives 2147483647.
int SaturatingAdd(int a, int b) {
    int64_t sum = static_cast<int64_t>(a) + b;
    return static_cast<int>(std::clamp<int64_t>(sum, INT_MIN, INT_MAX));
}

constexpr int kMaxLevel = 12;

}  // namespace

void CurrencyData::AddOnCurrencyChanged(ChangedCallback callback) {
    if (callback) onCurrencyChanged_.push_back(std::move(callback));
}

void CurrencyData::RemoveOnCurrencyChanged(const ChangedCallback& callback) {
    // Searches from the back, so the latest of several equal registrations goes: removing A from
    // A, B, A leaves A, B.
    for (auto it = onCurrencyChanged_.rbegin(); it != onCurrencyChanged_.rend(); ++it)
        if (*it == callback) {
            // A reverse iterator's base is one element further on, hence the step before
            // converting. The erase invalidates the iterator, so the loop must end here.
            onCurrencyChanged_.erase(std::next(it).base());
            return;
        }
}

void CurrencyData::Raise(CurrencyType type, int amount) {
    // Observers may add or remove observers while they run.
    auto snapshot = onCurrencyChanged_;
    // A callback removed during this round is still called in it, and one added waits for the next
    // change. The amount is the new balance, not the difference.
    for (const auto& callback : snapshot) callback(type, amount);
}

int CurrencyData::Diamond() {
    return Record().diamond;
}
int CurrencyData::Trophy() {
    return Record().trophy;
}
int CurrencyData::PKPoint() {
    return Record().pkPoint;
}

int CurrencyData::Get(CurrencyType type) {
    switch (type) {
        case CurrencyType::Diamond:
            return Diamond();
        case CurrencyType::Trophy:
            return Trophy();
        case CurrencyType::PKPoint:
            return PKPoint();
    }
    return 0;
}

bool CurrencyData::HasEnough(CurrencyType type, int amount) {
    return Get(type) >= amount;
}

std::string CurrencyData::Name() {
    return Record().playerName.value_or(std::string());
}
int CurrencyData::HeadIconId() {
    return Record().headIconId;
}
int CurrencyData::Level() {
    return Record().level;
}

bool CurrencyData::Set(CurrencyType type, int amount) {
    // Stored before Raise, so an observer that reads the balance sees the new value. PKPoint has
    // observers but no broadcast event.
    amount = std::max(amount, 0);
    PersistentDataJson& d = Record();
    switch (type) {
        case CurrencyType::Diamond:
            d.diamond = amount;
            Raise(type, amount);
            EventCenter::Broadcast(FunctionType::UpdateDiamond);
            return true;
        case CurrencyType::Trophy:
            d.trophy = amount;
            Raise(type, amount);
            EventCenter::Broadcast(FunctionType::UpdateTrophy);
            return true;
        case CurrencyType::PKPoint:
            d.pkPoint = amount;
            Raise(type, amount);
            return true;
    }
    return false;
}

bool CurrencyData::Add(CurrencyType type, int delta) {
    int current = Get(type);
    // Gains count towards the achievements with the full delta, even if the balance is then
    // capped.
    if (delta > 0) {
        if (type == CurrencyType::Diamond)
            GameServicesManager::IncrementAchievements(GameServicesManager::kDiamondsEarned, delta);
        else if (type == CurrencyType::Trophy)
            GameServicesManager::IncrementAchievements(GameServicesManager::kTrophiesEarned, delta);
    }
    // A loss larger than the balance stops at 0: 30 with -50 gives 0. Spend refuses such a payment
    // beforehand.
    return Set(type, std::max(SaturatingAdd(current, delta), 0));
}

bool CurrencyData::Spend(CurrencyType type, int amount) {
    // A free price succeeds without touching anything, and a negative amount cannot turn into a
    // gain.
    if (amount <= 0) return true;
    if (Get(type) < amount) return false;
    if (type == CurrencyType::Diamond) {
        GameServicesManager::IncrementAchievements(GameServicesManager::kDiamondsSpent, amount);
        AnalyticsController::NowSpendDiamond =
            SaturatingAdd(AnalyticsController::NowSpendDiamond, amount);
        PersistentDataJson& d = Record();
        // The record may have no statistics yet; the first diamond spending creates them.
        if (!d.gameStatistical) d.gameStatistical = std::make_shared<GameStatistical>();
        d.gameStatistical->diamondConsumeCount =
            SaturatingAdd(d.gameStatistical->diamondConsumeCount, amount);
    }
    // The amount is positive here, so negating it cannot overflow, and the negative delta skips
    // the earned achievements.
    return Add(type, -amount);
}

void CurrencyData::SetName(const std::optional<std::string>& name) {
    std::string kept = name.value_or(std::string());
    // Shortened in place before it is stored, so the record holds the cut name. No name is stored
    // as an empty one.
    PersistentDataManager::CutPlayerName(kept);
    Record().playerName = std::move(kept);
}

void CurrencyData::SetHeadIconId(int id) {
    Record().headIconId = std::max(id, 0);
}

void CurrencyData::SetLevel(int delta) {
    PersistentDataJson& d = Record();
    int sum = SaturatingAdd(d.level, delta);
    // The argument is a step, not a level. Passing 12 restarts at 1 without carrying the rest: 11
    // + 1 gives 12, while 12 + 1 and 10 + 5 both give 1.
    d.level = sum <= kMaxLevel ? sum : 1;
}
