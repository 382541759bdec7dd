/*
 * Shows the day's tasks and their bonus, built anew on each opening; Open runs first because the
 * rows read the task data it prepares.
 */
#include "game/daily/TaskPanel.h"

#include "game/daily/DailyPopup.h"

void TaskPanel::Init(eng::GameObject* root) {
    UiBase::Init(root);
    OnClick("closeBtn", &TaskPanel::OnCloseBtnClick);
    OnClick("taskPanel/rewardBan/check", &TaskPanel::ClaimDailyRewards);
}

void TaskPanel::SetShow() {
    DailyPopup::Open(*this);
    taskItems = DailyPopup::MakeTaskRows(*this, [] {
        if (TaskPanel* panel = TaskPanel::Live()) panel->Hide();
    });
    RefreshTasks();
}

void TaskPanel::RefreshTasks() {
    TaskItem::RefreshBonus(*this);
}

// The bonus view is redrawn even when nothing was paid.
void TaskPanel::ClaimDailyRewards() {
    TaskItem::ClaimBonus();
    RefreshTasks();
}

void TaskPanel::OnCloseBtnClick() {
    Hide();
}
