// The sign-in popup mid-calendar (one card claimed, two to make up, tasks in each state) and
// the task popup with every task done, drawn headless; the pictures land in the build tree
// (out/daily/) for a look by eye.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/render/Presenter.h"
#include "game/daily/SignPanel.h"
#include "game/daily/TaskPanel.h"
#include "game/data/GameStatistical.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/data/SignInDataManager.h"
#include "game/dress/DressManager.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/support/game/FrameSceneFixture.h"

namespace {

using Task = SignInDataManager::TaskData;

// Draws each popup with the software renderer at 1080 by 1920 and saves it as a PNG. The
// constructor creates the presenter, loads the packaged data, fixes the clock at 6 March 2024 and
// makes the output folder. Each test then fills the record, shows its panel and calls Save, which
// steps frames before the shot. Nothing compares the pixels: a test fails only if the picture
// can't be saved.
class DailyShotsTest : public testsupport::FrameSceneTest {
protected:
    DailyShotsTest() {
        presenter =
            eng::render::Presenter::Create(*world, eng::render::BackendKind::Software, 1080, 1920);
        world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
        GlobalExcelData::LoadConfigDataTable();
        eng::DateTime t(2024, 3, 6, 10, 0, 0, eng::DateTimeKind::Utc);
        wall().SetUtcMicros((t - eng::DateTime::UnixEpoch()).Ticks() / 10);
        PersistentDataManager::Instance()->Init();
        GuideManager::Instance()->moduleStep = GuideManager::kLastStep + 1;
        DressManager::Instance()->Init();
        StepFrames(30);
        std::filesystem::create_directories(dir);
    }
    static PersistentDataJson& record() { return PersistentDataManager::Instance()->Data(); }
    void SetTasks(const std::vector<Task>& list) {
        SignInDataManager::Instance()->InitDailyTasks();
        auto& tasks = *record().rewardTaskData->taskDataList;
        tasks.clear();
        for (const Task& task : list) tasks.push_back(std::make_shared<Task>(task));
    }
    void Save(const std::string& name) {
        StepFrames(30);  // the opening state
        std::string error;
        ASSERT_TRUE(presenter->SaveScreenshot(dir + "/" + name + ".png", error)) << error;
    }
    eng::render::Presenter* presenter = nullptr;
    // Beside the packaged data folder, not inside it, so the pictures don't mix with the content.
    const std::string dir = std::string(PACKAGED_DATA_DIR) + "/../out/daily";
};

TEST_F(DailyShotsTest, SignInMidCalendar) {
    record().signInFirstLoginDate = "2024-03-01";
    *record().signInClaimedIndices = {1};
    // One row in each state: task 3 is under way at 40 of 100, task 1 is done at 2 of 2 but
    // unclaimed, and task 4 is claimed. The first two get their progress from the counters below.
    SetTasks({{3, 0, 100, false}, {1, 0, 2, false}, {4, 0, 200, true}});
    record().gameStatistical->liveGiftValue = 40;
    record().gameStatistical->rentalDressCount = 2;
    SignPanel::Ins()->SetShow();
    Save("sign_panel");
}

TEST_F(DailyShotsTest, TasksAllDone) {
    // 34 days before the fixture's date, well past the ten-day calendar.
    record().signInFirstLoginDate = "2024-02-01";
    // Two tasks are claimed; the third is completed by the win counter below, 3 of 3, and stays
    // unclaimed.
    SetTasks({{8, 1, 1, true}, {9, 3, 3, true}, {2, 0, 3, false}});
    record().gameStatistical->pkWinCount = 3;
    TaskPanel::Ins()->SetShow();
    Save("task_panel");
}

}  // namespace
