#pragma once
// The sign-in calendar and the daily tasks: the model behind the sign-in and task popups
// and the home screen's sign-in dot.
//
// The calendar runs once per install for ten UTC days, 0 to 9, from the day it is first
// asked about; days 1, 4, 6 and 9 carry a piece (Globals "signinRewards"). The tasks are
// three "DailyTask" rows dealt anew each UTC day, driven by the ten daily counters of
// GameStatistical. Everything lives in the save record; nothing here saves (the callers do).
//   SignInDataManager* s = SignInDataManager::Instance();
//   if (s->GetDayState(1) == SignInState::PendingClaim && s->DoClaimReward(1)) { grant; save; }
//
// Main thread only.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "game/util/SingleTon.h"

class GameStatistical;

// The state of one calendar day.
enum class SignInState { PendingClaim = 0, Claimed = 1, MakeUp = 2, Unavailable = 3 };

class SignInDataManager : public SingleTon<SignInDataManager> {
public:
    // One daily task.
    struct TaskData {
        int taskID = 0;
        int taskValue = 0;     // progress, 0 at the draw
        int taskMaxValue = 0;  // the target: the row's TaskNumber at the draw, within reach
        bool isClaimed = false;

        template <class Self, class Visit>
        static void Fields(Self& s, Visit& v) {
            v("taskID", s.taskID);
            v("taskValue", s.taskValue);
            v("taskMaxValue", s.taskMaxValue);
            v("isClaimed", s.isClaimed);
        }
    };

    // Today's tasks, in the save record's rewardTaskData.
    struct RewardTaskData {
        std::optional<std::string> lastTaskDate = std::string();  // UTC "yyyy-MM-dd" of the draw
        int rewardType = 0;  // 1 once the all-tasks bonus was taken today
        std::shared_ptr<std::vector<std::shared_ptr<TaskData>>> taskDataList =
            std::make_shared<std::vector<std::shared_ptr<TaskData>>>();

        template <class Self, class Visit>
        static void Fields(Self& s, Visit& v) {
            v("lastTaskDate", s.lastTaskDate);
            v("rewardType", s.rewardType);
            v("taskDataList", s.taskDataList);
        }
    };

    static constexpr int kTasksPerDay = 3;
    static constexpr int kCycleDays = 10;
    static constexpr int kLastDay = kCycleDays - 1;
    // The calendar days that carry a piece, in the order of the "signinRewards" ids.
    static constexpr int kRewardDays[] = {1, 4, 6, 9};
    static constexpr const char* kSignInRewardsKey = "signinRewards";
    static constexpr const char* kDailyRewardsKey = "dailyRewards";
    static constexpr const char* kDatePattern = "yyyy-MM-dd";

    // --- calendar (every query but IsCycleEnded starts the calendar first) ---

    // Starts the calendar today when the stored start date is empty or unreadable.
    void EnsureCycle();
    // Whole UTC days from the start date to today; never below 0.
    int GetTotalDaysSinceFirstLogin();
    // The total days, at most 9.
    int GetCurrentDayIndexInCycle();
    // The calendar has a readable start date and today is 10 or more days after it.
    // Never starts the calendar.
    bool IsCycleEnded();
    bool IsDayClaimed(int day);
    // Days after today are Unavailable, a taken day Claimed, an earlier one MakeUp, today
    // PendingClaim. A day outside 0 to 9 is Unavailable.
    SignInState GetDayState(int day);
    // Takes today's reward (a PendingClaim day); false and no change otherwise. The taken
    // days stay in ascending order.
    bool DoClaimReward(int day);
    // Takes a missed day's reward (a MakeUp day); false and no change otherwise.
    bool DoMakeUpSign(int day);
    // From now to the end of the tenth day; zero once that is past.
    eng::TimeSpan GetRemainingTimeToCycleEnd();
    // "{0}d {1}h": the whole days and the hours of the remaining time.
    std::string GetCountdownText();

    // --- tasks (index = position in today's list) ---

    // The daily draw: on a new UTC date the ten daily counters are cleared, and three
    // distinct "DailyTask" rows (fewer when the table is shorter) are dealt in random
    // order. The same date again changes nothing.
    void InitDailyTasks();
    // Progress of every unclaimed task from its counter, held at the task's cap. A claimed
    // task keeps its value.
    void UpdateAllTaskProgress();
    std::shared_ptr<TaskData> GetTaskDataByIndex(int index);
    // The first task with that id, or none.
    std::shared_ptr<TaskData> GetTaskData(int taskID);
    bool IsTaskCompleted(int index);
    // Marks a completed, unclaimed task as claimed; the caller grants the diamonds.
    bool ClaimTaskReward(int index);
    // Today's list is not empty and every task reached its target, claimed or not.
    bool IsAllTasksClaimed();
    // The all-tasks bonus was taken today.
    bool IsAllTasksRewarded();
    void SetAllTasksRewarded();
    // The completed tasks, claimed or not (the popups show it over 3).
    int GetUnclaimedCompletedCount();
    // The home screen's sign-in dot: a completed task waits to be claimed, or every task is
    // claimed and the bonus waits. No tasks, no dot.
    bool IsAllTasksUnclaimed();
    // One "activity_reward" event per task: the claimed count, the task id and its state
    // (1 claimed, 2 completed and waiting, 0 otherwise). The app root sends it on focus loss.
    void AnalyticsTaskReward();

    // The counter that drives a task id and the most it counts; false for an id no counter
    // drives (such a task never progresses).
    static bool TaskCounter(int taskID, const GameStatistical& stats, int& value, int& cap);

    // --- configuration ---

    // The piece of reward card 0 to 3 (days 1, 4, 6, 9) from "signinRewards"; 0 when the
    // list has no whole number there (logged).
    static int GetRewardDressId(int card);
    // The all-tasks bonus in diamonds, "dailyRewards" as decimal text; 0 when it is not
    // a whole number (logged).
    static int GetDailyRewardsAmount();

private:
    // The save record's own task record (made when the record has none).
    RewardTaskData& BindRewardTaskData();
    // The stored start date, when it reads as a date.
    static std::optional<eng::DateTime> StartDate();
    // Adds the day to the taken days, keeping them ascending.
    static void AddClaimedDay(int day);
};
