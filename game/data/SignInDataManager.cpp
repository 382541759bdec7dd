/*
 * Runs a sign-in calendar and a daily task list directly on the save record. The calendar counts
 * UTC days from a stored start date and combines that distance with the list of claimed days to
 * give a day its state. On the task side InitDailyTasks draws the day's list,
 * UpdateAllTaskProgress copies the counters into it, and the claim and bonus checks read those
 * copied values, so progress has to be updated before they are asked. Claims only mark the record;
 * nothing here grants a reward or saves.
 */
#include "game/data/SignInDataManager.h"

#include <algorithm>
#include <numeric>
#include <string_view>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/data/GameStatistical.h"
#include "game/data/OutfitText.h"
#include "game/data/PersistentDataManager.h"
#include "game/services/AnalyticsController.h"
#include "game/tables/GlobalExcelData.h"

namespace {

using TaskList = std::vector<std::shared_ptr<SignInDataManager::TaskData>>;

PersistentDataJson& Record() {
    return PersistentDataManager::Instance()->Data();
}

std::string Today() {
    return eng::DateTime::UtcNow().ToString(SignInDataManager::kDatePattern);
}

// Creates a missing list so that callers can loop without a null check. Its entries may still be
// null, which is why the loops test each one.
TaskList& Tasks(SignInDataManager::RewardTaskData& record) {
    if (!record.taskDataList) record.taskDataList = std::make_shared<TaskList>();
    return *record.taskDataList;
}

bool Completed(const SignInDataManager::TaskData& task) {
    return task.taskValue >= task.taskMaxValue;
}

// The n-th "#" part of a text, or none past its end.
std::optional<std::string_view> PartAt(std::string_view text, int n) {
    // Drops one leading part per turn: for "11#12#13" and n = 2 it removes "11#", then "12#", and
    // returns "13"; n = 3 finds no further separator and gives none. The result is a view, so the
    // text must outlive it.
    for (int i = 0;; ++i) {
        size_t cut = text.find(OutfitText::kSeparator);
        if (i == n) return text.substr(0, cut);
        if (cut == std::string_view::npos) return std::nullopt;
        text.remove_prefix(cut + 1);
    }
}

}  // namespace

SignInDataManager::RewardTaskData& SignInDataManager::BindRewardTaskData() {
    PersistentDataJson& d = Record();
    if (!d.rewardTaskData) d.rewardTaskData = std::make_shared<RewardTaskData>();
    return *d.rewardTaskData;
}

// --- calendar ---

std::optional<eng::DateTime> SignInDataManager::StartDate() {
    const auto& start = Record().signInFirstLoginDate;
    if (!start || start->empty()) return std::nullopt;
    return eng::DateTime::ParseExact(*start, kDatePattern);
}

// Starts a cycle when the stored date is missing, empty or unreadable. The claimed days are
// dropped with it, because their indices count from the start date. A finished cycle still has a
// readable date, so it is not restarted here.
void SignInDataManager::EnsureCycle() {
    if (StartDate()) return;
    PersistentDataJson& d = Record();
    d.signInFirstLoginDate = Today();
    d.signInCycleIndex = 0;
    d.signInDayIndices = std::make_shared<PersistentDataJson::IntList>();
    d.signInClaimedIndices = std::make_shared<PersistentDataJson::IntList>();
}

int SignInDataManager::GetTotalDaysSinceFirstLogin() {
    EnsureCycle();
    std::optional<eng::DateTime> first = StartDate();
    if (!first) return 0;
    // Cutting the current time to its date counts calendar days rather than 24-hour spans: ten
    // minutes past midnight after the start day is already 1. A clock set back before the start
    // gives a negative number, which is read as 0.
    const int days = (eng::DateTime::UtcNow().Date() - first->Date()).Days();
    return std::max(days, 0);
}

// Stays at kLastDay once the cycle has run past it, so that day can still be claimed while the old
// start date is stored.
int SignInDataManager::GetCurrentDayIndexInCycle() {
    return std::min(GetTotalDaysSinceFirstLogin(), kLastDay);
}

// Unlike its neighbours this does not start a cycle; without a readable start date the answer is
// false.
bool SignInDataManager::IsCycleEnded() {
    std::optional<eng::DateTime> first = StartDate();
    if (!first) return false;
    const int days = (eng::DateTime::UtcNow().Date() - first->Date()).Days();
    return days >= kCycleDays;
}

bool SignInDataManager::IsDayClaimed(int day) {
    EnsureCycle();
    const auto& claimed = Record().signInClaimedIndices;
    return claimed && std::find(claimed->begin(), claimed->end(), day) != claimed->end();
}

// With today = 3 and days 0 and 1 claimed, day 1 is Claimed, day 2 MakeUp, day 3 PendingClaim and
// day 4 Unavailable.
SignInState SignInDataManager::GetDayState(int day) {
    const int today = GetCurrentDayIndexInCycle();
    // A day the calendar does not have can never be taken.
    if (day < 0 || day > today) return SignInState::Unavailable;
    if (IsDayClaimed(day)) return SignInState::Claimed;
    return day < today ? SignInState::MakeUp : SignInState::PendingClaim;
}

void SignInDataManager::AddClaimedDay(int day) {
    auto& claimed = Record().signInClaimedIndices;
    if (!claimed) claimed = std::make_shared<PersistentDataJson::IntList>();
    // Inserting at the upper bound keeps the list ascending, which the search itself relies on:
    // adding 3 to {0, 2, 5} gives {0, 2, 3, 5}. Duplicates are kept out by the state checks in the
    // two callers.
    claimed->insert(std::upper_bound(claimed->begin(), claimed->end(), day), day);
}

bool SignInDataManager::DoClaimReward(int day) {
    // Only today's index can be PendingClaim, and after the insert it reads as Claimed, so a
    // second call returns false.
    if (GetDayState(day) != SignInState::PendingClaim) return false;
    AddClaimedDay(day);
    return true;
}

bool SignInDataManager::DoMakeUpSign(int day) {
    if (GetDayState(day) != SignInState::MakeUp) return false;
    AddClaimedDay(day);
    return true;
}

eng::TimeSpan SignInDataManager::GetRemainingTimeToCycleEnd() {
    EnsureCycle();
    std::optional<eng::DateTime> first = StartDate();
    if (!first) return eng::TimeSpan::Zero();
    // The end is midnight UTC, kCycleDays after the start date, so the countdown reaches zero at
    // the moment IsCycleEnded turns true.
    const eng::TimeSpan left = first->Date().AddDays(kCycleDays) - eng::DateTime::UtcNow();
    return left > eng::TimeSpan::Zero() ? left : eng::TimeSpan::Zero();
}

std::string SignInDataManager::GetCountdownText() {
    const eng::TimeSpan left = GetRemainingTimeToCycleEnd();
    return std::to_string(left.Days()) + "d " + std::to_string(left.Hours()) + "h";
}

// --- tasks ---

bool SignInDataManager::TaskCounter(int taskID, const GameStatistical& stats, int& value,
                                    int& cap) {
    // Chosen by the row id, not by the task's kind.
    struct Rule {
        int taskID;
        int GameStatistical::*counter;
        int cap;
    };
    // Each cap limits both the target given to a task and the progress stored for it. An id
    // without a rule returns false and leaves value and cap untouched.
    static constexpr Rule kRules[] = {
        {1, &GameStatistical::rentalDressCount, 2},
        {2, &GameStatistical::pkWinCount, 10},
        {3, &GameStatistical::liveGiftValue, 100},
        {4, &GameStatistical::diamondConsumeCount, 200},
        {5, &GameStatistical::dressChangeCount, 10},
        {6, &GameStatistical::liveWinCount, 10},
        {7, &GameStatistical::themeCount, 10},
        {8, &GameStatistical::momentsCutCount, 1},
        {9, &GameStatistical::momentsLikeCount, 3},
    };
    for (const Rule& rule : kRules)
        if (rule.taskID == taskID) {
            value = stats.*rule.counter;
            cap = rule.cap;
            return true;
        }
    return false;
}

void SignInDataManager::InitDailyTasks() {
    RewardTaskData& tasks = BindRewardTaskData();
    const std::string today = Today();
    // Makes the call repeatable: the list is drawn once per UTC day, and later calls that day keep
    // progress and claims.
    if (tasks.lastTaskDate == today) return;

    PersistentDataJson& d = Record();
    if (!d.gameStatistical) d.gameStatistical = std::make_shared<GameStatistical>();
    d.gameStatistical->Clean();
    tasks.taskDataList = std::make_shared<TaskList>();
    tasks.rewardType = 0;
    // The date is stored before the table is looked at, so a missing or empty table leaves the day
    // without tasks and later calls that day do not try again.
    tasks.lastTaskDate = today;

    const auto& table = GlobalExcelData::dailyTaskData;
    if (!table || table->items.empty()) return;
    const int n = static_cast<int>(table->items.size());
    const int k = std::min(kTasksPerDay, n);
    std::vector<int> positions(static_cast<size_t>(n));
    std::iota(positions.begin(), positions.end(), 0);
    eng::World* world = eng::World::Current();
    for (int i = 0; i < k; ++i) {
        // A partial shuffle: position i is swapped with one from i onwards, so no row is drawn
        // twice. With n = 5, i = 0 and j = 3 the order becomes {3, 1, 2, 0, 4} and row 3 is taken.
        // Without a world the first k rows are used in table order.
        int j = world ? world->random().Range(i, n) : i;
        std::swap(positions[static_cast<size_t>(i)], positions[static_cast<size_t>(j)]);
        const DailyTaskExcelItem& row =
            table->items[static_cast<size_t>(positions[static_cast<size_t>(i)])];
        auto task = std::make_shared<TaskData>();
        task->taskID = row.id;
        // A target past the counter's cap could never be reached, and one below 1 would
        // be done before the player did anything.
        int target = std::max(row.TaskNumber, 1);
        int counter = 0;
        int cap = 0;
        // For row 2, whose cap is 10, a TaskNumber of 15 becomes 10 and a TaskNumber of 0 becomes
        // 1.
        if (TaskCounter(row.id, *d.gameStatistical, counter, cap)) target = std::min(target, cap);
        if (target != row.TaskNumber)
            eng::Log::Warning("SignInDataManager: DailyTask " + std::to_string(row.id) +
                              " target " + std::to_string(row.TaskNumber) + " read as " +
                              std::to_string(target));
        task->taskMaxValue = target;
        tasks.taskDataList->push_back(std::move(task));
    }
}

void SignInDataManager::UpdateAllTaskProgress() {
    RewardTaskData& tasks = BindRewardTaskData();
    PersistentDataJson& d = Record();
    if (!d.gameStatistical) d.gameStatistical = std::make_shared<GameStatistical>();
    for (const auto& task : Tasks(tasks)) {
        // A claimed task keeps the value it was claimed with.
        if (!task || task->isClaimed) continue;
        int counter = 0;
        int cap = 0;
        // Bounded by the cap, not by the task's own target: a target of 5 with a counter of 8 and
        // a cap of 10 stores 8. A task without a rule keeps its old value.
        if (TaskCounter(task->taskID, *d.gameStatistical, counter, cap))
            task->taskValue = std::min(counter, cap);
    }
}

std::shared_ptr<SignInDataManager::TaskData> SignInDataManager::GetTaskDataByIndex(int index) {
    TaskList& list = Tasks(BindRewardTaskData());
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<size_t>(index)];
}

std::shared_ptr<SignInDataManager::TaskData> SignInDataManager::GetTaskData(int taskID) {
    for (const auto& task : Tasks(BindRewardTaskData()))
        if (task && task->taskID == taskID) return task;
    return nullptr;
}

bool SignInDataManager::IsTaskCompleted(int index) {
    std::shared_ptr<TaskData> task = GetTaskDataByIndex(index);
    return task && Completed(*task);
}

bool SignInDataManager::ClaimTaskReward(int index) {
    std::shared_ptr<TaskData> task = GetTaskDataByIndex(index);
    // The isClaimed test lets a task be claimed once; the caller should hand out the reward only
    // on true.
    if (!task || task->isClaimed || !Completed(*task)) return false;
    task->isClaimed = true;
    return true;
}

// Goes by progress alone: true when each task has reached its target, whether or not isClaimed is
// set. An empty list or a null entry gives false.
bool SignInDataManager::IsAllTasksClaimed() {
    const TaskList& list = Tasks(BindRewardTaskData());
    if (list.empty()) return false;
    for (const auto& task : list)
        if (!task || !Completed(*task)) return false;
    return true;
}

bool SignInDataManager::IsAllTasksRewarded() {
    // InitDailyTasks puts rewardType back to 0 with each new day's list.
    return BindRewardTaskData().rewardType == 1;
}

void SignInDataManager::SetAllTasksRewarded() {
    BindRewardTaskData().rewardType = 1;
}

// Counts each task that has reached its target, including those already claimed.
int SignInDataManager::GetUnclaimedCompletedCount() {
    int count = 0;
    for (const auto& task : Tasks(BindRewardTaskData()))
        if (task && Completed(*task)) ++count;
    return count;
}

// True when something is left to take: either a completed task not yet claimed, or the bonus once
// all tasks are claimed. A null entry rules out the bonus but does not hide a completed task after
// it.
bool SignInDataManager::IsAllTasksUnclaimed() {
    const TaskList& list = Tasks(BindRewardTaskData());
    bool allClaimed = true;
    for (const auto& task : list) {
        if (!task) {
            allClaimed = false;
            continue;
        }
        if (Completed(*task) && !task->isClaimed) return true;
        if (!task->isClaimed) allClaimed = false;
    }
    // Without tasks there is no bonus to take.
    return !list.empty() && allClaimed && !IsAllTasksRewarded();
}

// Two passes, because each event carries the total of claimed tasks. The state sent is 1 for
// claimed, 2 for completed but unclaimed, and 0 for unfinished.
void SignInDataManager::AnalyticsTaskReward() {
    const TaskList& list = Tasks(BindRewardTaskData());
    int claimed = 0;
    for (const auto& task : list)
        if (task && task->isClaimed) ++claimed;
    const std::string count = std::to_string(claimed);
    for (const auto& task : list) {
        if (!task) continue;
        const int state = task->isClaimed ? 1 : Completed(*task) ? 2 : 0;
        AnalyticsController::Analyticsactivity_reward(count, std::to_string(task->taskID), state);
    }
}

// --- configuration ---

int SignInDataManager::GetRewardDressId(int card) {
    const auto& globals = GlobalExcelData::globalExcelData;
    const std::string text = globals ? globals->GetParam2(kSignInRewardsKey) : std::string();
    // Cards count from 0, so card 0 takes the first piece. The piece points into text, which
    // therefore has to stay alive until it is parsed.
    std::optional<std::string_view> part =
        card >= 0 ? PartAt(text, card) : std::optional<std::string_view>();
    std::optional<int> id = part ? OutfitText::ParseValue(*part) : std::nullopt;
    if (!id) {
        eng::Log::Warning("SignInDataManager: \"signinRewards\" has no piece for card " +
                          std::to_string(card) + ": \"" + text + "\"");
        return 0;
    }
    return *id;
}

int SignInDataManager::GetDailyRewardsAmount() {
    const auto& globals = GlobalExcelData::globalExcelData;
    const std::string text = globals ? globals->GetParam1(kDailyRewardsKey) : std::string();
    // The whole parameter has to parse as one number. A result of 0 can mean a configured zero or
    // a failed parse; only the failure logs a warning.
    std::optional<int> amount = OutfitText::ParseValue(text);
    if (!amount) {
        eng::Log::Warning("SignInDataManager: \"dailyRewards\" is not a whole number: \"" + text +
                          "\"");
        return 0;
    }
    return *amount;
}
