#pragma once
// The task popup once the sign-in calendar has ended: the sign-in popup without its
// calendar, the day's tasks and the all-tasks bonus only.
//   TaskPanel::Ins()->SetShow();
#include <memory>
#include <vector>

#include "game/daily/TaskItem.h"
#include "game/resources/AssetsPath.h"
#include "game/ui/UiScreen.h"

class TaskPanel : public UiScreen<TaskPanel> {
public:
    static constexpr const char* LoadPath = AssetsPath::TaskPanel;
    static constexpr UiLayer kLayer = UiLayer::Up;

    std::vector<std::unique_ptr<TaskItem>> taskItems;

    void Init(eng::GameObject* root) override;
    void SetShow();
    void RefreshTasks();
    void ClaimDailyRewards();
    void OnCloseBtnClick();
};
