/*
 * Opens either daily popup and builds its task rows. Open brings the day's tasks up to date in
 * SignInDataManager, and the rows read them from there when they refresh, so Open has to run
 * before MakeTaskRows.
 */
#include "game/daily/DailyPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/audio/MusicManager.h"
#include "game/data/SignInDataManager.h"
#include "game/services/AnalyticsController.h"
#include "game/ui/UiBase.h"

namespace DailyPopup {

void Open(UiBase& panel) {
    panel.Show();
    AnalyticsController::Analyticspopup_show(kPopupType);
    MusicManager::Instance()->PlaySound("popUp");
    panel.SetPanelAni(kOpenState);
    SignInDataManager::Instance()->InitDailyTasks();
    SignInDataManager::Instance()->UpdateAllTaskProgress();
}

std::vector<std::unique_ptr<TaskItem>> MakeTaskRows(const UiBase& panel,
                                                    const std::function<void()>& close) {
    std::vector<std::unique_ptr<TaskItem>> rows;
    eng::GameObject* list = panel.Child("taskPanel/panel");
    if (!list) return rows;
    eng::Transform* t = list->transform();
    // The child's position doubles as the task index, so the layout decides how many rows there
    // are; each row takes its own copy of the close callback.
    for (int i = 0; i < t->childCount(); ++i) {
        auto row = std::make_unique<TaskItem>(i, close);
        row->Init(t->GetChild(i)->gameObject());
        row->Refresh();
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace DailyPopup
