#include "game/data/SignInDataManager.h"

#include <numeric>

#include "engine/core/DateTime.h"
#include "engine/core/World.h"
#include "game/data/PersistentDataManager.h"
#include "game/tables/GlobalExcelData.h"

SignInDataManager::RewardTaskData& SignInDataManager::BindRewardTaskData() {
    PersistentDataJson& d = PersistentDataManager::Instance()->Data();
    if (!d.rewardTaskData) d.rewardTaskData = std::make_shared<RewardTaskData>();
    return *d.rewardTaskData;
}

void SignInDataManager::InitDailyTasks() {
    RewardTaskData& tasks = BindRewardTaskData();
    const std::string today = eng::DateTime::UtcNow().ToString("yyyy-MM-dd");
    if (tasks.lastTaskDate == today) return;

    PersistentDataJson& d = PersistentDataManager::Instance()->Data();
    if (!d.gameStatistical) d.gameStatistical = std::make_shared<GameStatistical>();
    d.gameStatistical->Clean();
    tasks.taskDataList = std::make_shared<std::vector<std::shared_ptr<TaskData>>>();
    tasks.rewardType = 0;
    tasks.lastTaskDate = today;

    const auto& table = GlobalExcelData::dailyTaskData;
    if (!table || table->items.empty()) return;
    const int n = static_cast<int>(table->items.size());
    const int k = std::min(kTasksPerDay, n);
    std::vector<int> positions(static_cast<size_t>(n));
    std::iota(positions.begin(), positions.end(), 0);
    eng::World* world = eng::World::Current();
    for (int i = 0; i < k; ++i) {
        int j = world ? world->random().Range(i, n) : i;
        std::swap(positions[static_cast<size_t>(i)], positions[static_cast<size_t>(j)]);
        const DailyTaskExcelItem& row =
            table->items[static_cast<size_t>(positions[static_cast<size_t>(i)])];
        auto task = std::make_shared<TaskData>();
        task->taskID = row.id;
        task->taskMaxValue = row.TaskNumber;
        tasks.taskDataList->push_back(std::move(task));
    }
}

bool SignInDataManager::IsAllTasksClaimed() {
    const RewardTaskData& tasks = BindRewardTaskData();
    if (!tasks.taskDataList || tasks.taskDataList->empty()) return false;
    for (const auto& task : *tasks.taskDataList)
        if (!task || task->taskValue < task->taskMaxValue) return false;
    return true;
}

bool SignInDataManager::IsCycleEnded() {
    const auto& start = PersistentDataManager::Instance()->Data().signInFirstLoginDate;
    if (!start || start->empty()) return false;
    auto first = eng::DateTime::ParseExact(*start, "yyyy-MM-dd");
    if (!first) return false;
    const int days = (eng::DateTime::UtcNow().Date() - first->Date()).Days();
    return days >= kCycleDays;
}
