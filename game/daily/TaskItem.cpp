/*
 * Shows one daily task and acts on its button, and also draws and pays the bonus for the whole
 * set. Besides the close callback a row keeps only its index; progress and claim flags are looked
 * up in SignInDataManager at each use, texts and amounts in the task table. A done task is claimed
 * in the data manager first and paid afterwards. An unfinished one closes the popup and moves on
 * through static functions, since the row itself may be gone by then.
 */
#include "game/daily/TaskItem.h"

#include <algorithm>
#include <any>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/i18n/Localization.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/MusicManager.h"
#include "game/data/CommonData.h"
#include "game/data/CurrencyData.h"
#include "game/data/PersistentDataManager.h"
#include "game/data/SignInDataManager.h"
#include "game/events/EventCenter.h"
#include "game/home/HomeNav.h"
#include "game/home/MainPanel.h"
#include "game/overlays/LoadingPanel.h"
#include "game/reward/RewardPanel.h"
#include "game/services/AnalyticsController.h"
#include "game/tables/GlobalExcelData.h"

namespace {

constexpr const char* kBan = "taskPanel/rewardBan/";

// A view missing from the layout is skipped. 3 of 4 fills 0.75, and 6 of 4 is held at 1.
void Fill(eng::Image* image, int value, int max) {
    if (!image) return;
    // A stored target of 0 counts as reached.
    image->SetFillAmount(max > 0 ? std::clamp(static_cast<float>(value) / max, 0.f, 1.f) : 1.f);
}

void SetText(eng::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void ShowDiamondReward(int amount) {
    RewardPanel::Ins()->SetShow(
        3, CommonData::PopupArgs{{std::vector<int>{TaskItem::kDiamondKind},
                                  std::vector<int>{amount}, std::string(TaskItem::kSource)}});
}

// The home screen goes only where the slot is filled; until then it stays.
template <class... A>
bool Ready(const NavSlot<A...>& slot) {
    if (slot.Installed()) return true;
    eng::Log::Info(std::string("TaskItem: ") + slot.name() + " is not built yet");
    return false;
}

void HideHome() {
    if (MainPanel* home = MainPanel::Live()) home->Hide();
}

}  // namespace

// Null both when the table is not loaded and when the id is not in it. The pointer leads into the
// table, so it is valid only as long as the table's rows stay in place.
const DailyTaskExcelItem* TaskItem::TaskRow(int taskID) {
    const auto& table = GlobalExcelData::dailyTaskData;
    if (!table) return nullptr;
    for (const auto& row : table->items)
        if (row.id == taskID) return &row;
    return nullptr;
}

void TaskItem::Init(eng::GameObject* root) {
    UiItemBase::Init(root);
    OnClick("btn1", &TaskItem::OnTaskButtonClick);
}

void TaskItem::Refresh() {
    auto task = SignInDataManager::Instance()->GetTaskDataByIndex(index_);
    const DailyTaskExcelItem* row = task ? TaskRow(task->taskID) : nullptr;
    if (!row) return;
    const bool done = task->taskValue >= task->taskMaxValue;
    Fill(At<eng::Image>("slider"), task->taskValue, task->taskMaxValue);
    // The row's language number, written as text, is the translation key.
    SetText(At<eng::Text>("Text"), eng::Localization::Translate(std::to_string(row->Language)));
    SetText(At<eng::Text>("ban/Text"), std::to_string(row->rewardsAmount));
    SetText(At<eng::Text>("slider/Text"),
            std::to_string(task->taskValue) + "/" + std::to_string(task->taskMaxValue));
    // A task at 2/5 shows btn1 with its Image; at 5/5 the Image goes and check appears; once
    // claimed, btn1 and check give way to over.
    SetChildActive("btn1", !task->isClaimed);
    SetChildActive("over", task->isClaimed);
    SetChildActive("btn1/Image", !done);
    SetChildActive("check", done && !task->isClaimed);
}

void TaskItem::OnTaskButtonClick() {
    SignInDataManager* model = SignInDataManager::Instance();
    auto task = model->GetTaskDataByIndex(index_);
    const DailyTaskExcelItem* row = task ? TaskRow(task->taskID) : nullptr;
    if (!row) return;
    // Stops here so that a claimed task neither pays again nor sends the player away.
    if (task->isClaimed) return;
    if (model->IsTaskCompleted(index_)) {
        // The claim comes before the payment: if the data manager refuses, no diamonds are added
        // and nothing is reported.
        if (!model->ClaimTaskReward(index_)) return;
        const int amount = row->rewardsAmount;
        CurrencyData::Instance()->Add(CurrencyType::Diamond, amount);
        // Reported after Add, so the balance already includes the reward: 100 diamonds plus 20
        // reports 120.
        AnalyticsController::Analyticsitem_get("gem", kSource, 1, amount,
                                               CurrencyData::Instance()->Diamond());
        ShowDiamondReward(amount);
        Refresh();
        // Not saved here: the next save writes it, at the latest on focus loss.
        EventCenter::Broadcast(FunctionType::UpdateRedDot);
        return;
    }
    const int type = row->TaskType;
    // The row is destroyed with the popup: nothing of it is read past here.
    std::function<void()> close = std::move(closePopup_);
    // Called through the local because closing may destroy this row, and a function object must
    // not be destroyed while it runs. GoToTask is static and needs only the copied type.
    if (close) close();
    GoToTask(type);
}

// Every destination's slot is tested before the home screen is hidden, so a false result leaves
// the home screen as it was. Some kinds share a destination: 1 and 5 both open the dress panel.
bool TaskItem::GoToTask(int taskType) {
    switch (taskType) {
        case 1:
        case 5:
            if (!Ready(HomeNav::OpenDressPanel)) return false;
            HideHome();
            HomeNav::OpenDressPanel(0, &TaskItem::ReturnHome);
            return true;
        case 2:
            if (!Ready(HomeNav::OpenPKChoose)) return false;
            HideHome();
            HomeNav::OpenPKChoose();
            return true;
        case 3:
        case 6:
            if (!Ready(HomeNav::OpenLiveShow)) return false;
            // Hiding the home screen is left to EnterLiveShow, which the loading panel gets as a
            // callback.
            LoadingPanel::Ins()->SetShow(&TaskItem::EnterLiveShow, nullptr);
            return true;
        case 4:
            if (!Ready(HomeNav::OpenCollectPanel)) return false;
            HideHome();
            HomeNav::OpenCollectPanel();
            return true;
        case 7:
            if (!Ready(HomeNav::OpenPKEvents)) return false;
            HideHome();
            HomeNav::OpenPKEvents();
            return true;
        case 8:
        case 9:
            if (!Ready(HomeNav::OpenMomentsPanel)) return false;
            HideHome();
            HomeNav::OpenMomentsPanel(0, false);
            return true;
        default:
            return false;
    }
}

void TaskItem::ReturnHome() {
    MainPanel::Ins()->SetShow();
}

void TaskItem::EnterLiveShow() {
    HideHome();
    // The stage is read from the save data at this point, not when the task button was tapped.
    HomeNav::OpenLiveShow(PersistentDataManager::Instance()->Data().liveStageId);
}

// Serves both popups because each keeps its bonus part under the same kBan path. It only reads the
// data manager, so it can follow a claim that was paid as well as one that was refused.
void TaskItem::RefreshBonus(const UiKit& panel) {
    SignInDataManager* model = SignInDataManager::Instance();
    const bool allDone = model->IsAllTasksClaimed();
    if (allDone) MusicManager::Instance()->PlaySound("tip");
    const auto& globals = GlobalExcelData::globalExcelData;
    // Without the globals table the text is blanked, not left as the layout has it.
    SetText(panel.At<eng::Text>(std::string(kBan) + "ban/Text"),
            globals ? globals->GetParam1(SignInDataManager::kDailyRewardsKey) : std::string());
    const bool over = model->IsAllTasksRewarded();
    panel.SetChildActive(std::string(kBan) + "over", over);
    // The claim button shows in one state only: all tasks claimed and the bonus not yet taken.
    // Afterwards over replaces it.
    panel.SetChildActive(std::string(kBan) + "check", allDone && !over);
    const int count = model->GetUnclaimedCompletedCount();
    Fill(panel.At<eng::Image>(std::string(kBan) + "slider"), count,
         SignInDataManager::kTasksPerDay);
    SetText(panel.At<eng::Text>(std::string(kBan) + "slider/Text"),
            std::to_string(count) + "/" + std::to_string(SignInDataManager::kTasksPerDay));
}

bool TaskItem::ClaimBonus() {
    SignInDataManager* model = SignInDataManager::Instance();
    // The button shows only then; a second tap must not pay twice.
    if (!model->IsAllTasksClaimed() || model->IsAllTasksRewarded()) return false;
    const int amount = SignInDataManager::GetDailyRewardsAmount();
    CurrencyData::Instance()->Add(CurrencyType::Diamond, amount);
    AnalyticsController::Analyticsitem_get("gem", kSource, 1, amount,
                                           CurrencyData::Instance()->Diamond());
    ShowDiamondReward(amount);
    // The flag is set before the broadcasts, so a listener that asks about the bonus finds it
    // taken, and before Save, so that the flag is there to be written.
    model->SetAllTasksRewarded();
    EventCenter::Broadcast(FunctionType::UpdateDiamond);
    EventCenter::Broadcast(FunctionType::UpdateRedDot);
    PersistentDataManager::Instance()->Save();
    return true;
}
