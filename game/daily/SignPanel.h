#pragma once
// The sign-in popup while the ten-day calendar runs: the calendar bar, the time left, the
// four reward-day cards (days 1, 4, 6, 9) and the day's tasks with the all-tasks bonus.
// It keeps nothing of its own: every opening rebuilds its views from SignInDataManager.
//   SignPanel::Ins()->SetShow();
#include <memory>
#include <vector>

#include "game/daily/TaskItem.h"
#include "game/resources/AssetsPath.h"
#include "game/ui/UiItemBase.h"
#include "game/ui/UiScreen.h"

class SignPanel : public UiScreen<SignPanel> {
public:
    static constexpr const char* LoadPath = AssetsPath::SignPanel;
    static constexpr UiLayer kLayer = UiLayer::Up;
    static constexpr const char* kAdPlace = "dailyTask";
    static constexpr int kCards = 4;

    // One reward-day card.
    class SignItem : public UiItemBase {
    public:
        SignItem(int day, int dressId) : day_(day), dressId_(dressId) {}
        void Init(eng::GameObject* root) override;
        void Refresh();
        void ClaimSignDay();
        void OnVideoBtnClick();
        void MakeUpSignDay();
        int day() const { return day_; }
        int dressId() const { return dressId_; }

    private:
        // The piece, its reward popup and the save, after the day was taken.
        void Grant();
        int day_;
        int dressId_;
    };

    std::vector<std::unique_ptr<SignItem>> signItems;
    std::vector<std::unique_ptr<TaskItem>> taskItems;

    void Init(eng::GameObject* root) override;
    void SetShow();
    void RefreshTasks();
    void ClaimDailyRewards();
    void OnCloseBtnClick();
};
