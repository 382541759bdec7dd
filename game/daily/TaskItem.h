#pragma once
// One row of the daily tasks in the sign-in and task popups, and the all-tasks bonus both
// popups share. A row reads its task by its position in the list; its button claims the
// task's diamonds once it is done, else closes the popup and leaves for the feature that
// advances it.
//   auto row = std::make_unique<TaskItem>(i, [] { SignPanel::Ins()->Hide(); });
//   row->Init(panel->Child("taskPanel/panel")->transform()->GetChild(i)->gameObject());
#include <functional>
#include <string>

#include "game/ui/UiItemBase.h"

class UiKit;
struct DailyTaskExcelItem;

class TaskItem : public UiItemBase {
public:
    static constexpr const char* kSource = "daily_task";
    static constexpr int kDiamondKind = 1001;

    TaskItem(int index, std::function<void()> closePopup)
        : index_(index), closePopup_(std::move(closePopup)) {}

    void Init(eng::GameObject* root) override;
    // A row without a task, or whose task has no table row, stays as laid out.
    void Refresh();
    void OnTaskButtonClick();
    int index() const { return index_; }

    // Where an unfinished task of this kind leaves for; false when it opens nothing (an
    // unknown kind, or a feature not built yet) and the home screen stays.
    static bool GoToTask(int taskType);
    static void ReturnHome();
    static void EnterLiveShow();
    // The task table's row of a task id, or none.
    static const DailyTaskExcelItem* TaskRow(int taskID);

    // The bonus part under "taskPanel/rewardBan" of either popup.
    static void RefreshBonus(const UiKit& panel);
    // The all-tasks bonus: diamonds, reward popup, flag, events, save. False and no
    // change when the tasks are not all done or the bonus was taken.
    static bool ClaimBonus();

private:
    int index_;
    std::function<void()> closePopup_;
};
