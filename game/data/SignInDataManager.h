#pragma once
// The sign-in calendar and the daily tasks. So far only what the save record and its
// start-up use: the task records stored in the save, the daily draw and the two questions
// the popup queue asks. The calendar screens and the claims come with their feature.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/util/SingleTon.h"

class SignInDataManager : public SingleTon<SignInDataManager> {
public:
    // One daily task.
    struct TaskData {
        int taskID = 0;
        int taskValue = 0;     // progress, 0 at the draw
        int taskMaxValue = 0;  // the target: the row's TaskNumber at the draw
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

    // The daily draw: on a new UTC date the ten daily counters are cleared, and three
    // distinct "DailyTask" rows (fewer when the table is shorter) are dealt in random
    // order. The same date again changes nothing.
    void InitDailyTasks();
    // Today's list is not empty and every task reached its target, claimed or not.
    bool IsAllTasksClaimed();
    // The calendar has a readable start date and today is 10 or more days after it.
    // Never starts the calendar.
    bool IsCycleEnded();

private:
    // The save record's own task record (made when the record has none).
    RewardTaskData& BindRewardTaskData();
};
