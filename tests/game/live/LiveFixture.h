#pragma once
// A world with the game's own tables and save record for the live show's model, with
// the achievement roles under short ids, the tutorial finished (unless a test starts it)
// and recording stand-ins for the tutorial's links.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/StandIns.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/live/LiveLinks.h"
#include "game/live/LiveManager.h"
#include "game/services/GameServicesManager.h"
#include "game/services/PellixController.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/support/WorldFixture.h"
#include "tests/support/game/ServiceReports.h"

namespace livetest {

constexpr const char* kAchievements =
    R"({"liveFirstShow":["first"],"liveStreak":["streak"],"liveWins3":["wins3"],)"
    R"("liveWins10":["wins10"],"liveDiamonds":["gems1","gems2"]})";

// Records what the show asks of the tutorial's links, standing in for the tutorial.
struct GuideRecorder {
    struct GuideCall {
        int step;
        float delay;
    };
    std::vector<GuideCall> guideCalls;
    bool guideShown = false;
    int maskHides = 0;

    void InstallGuideLinks() {
        LiveLinks::ContinueGuide.Install([this](int step, float delay) {
            guideCalls.push_back({step, delay});
        });
        LiveLinks::IsGuideShow.Install([this] { return guideShown; });
        LiveLinks::HideGuideMask.Install([this] {
            guideShown = false;
            ++maskHides;
        });
    }
};

class LiveTest : public testsupport::WorldTest, public GuideRecorder {
protected:
    LiveTest() {
        world->resources().SetRoot(std::string(PACKAGED_DATA_DIR) + "/Resources");
        GlobalExcelData::LoadConfigDataTable();
        world->resources().AddText(GameServicesManager::kSettingsName, kAchievements);
        PersistentDataManager::Instance()->Init();
        PellixController::Init();
        GameServicesManager::InitGameServices();
        guide().moduleStep = GuideManager::kLastStep + 1;
        InstallGuideLinks();
        Step();
        log().Clear();
    }

    static LiveManager& live() { return *LiveManager::Instance(); }
    static GuideManager& guide() { return *GuideManager::Instance(); }
    static PersistentDataJson& record() { return PersistentDataManager::Instance()->Data(); }
    static GameStatistical& stats() { return *record().gameStatistical; }
    static eng::platform::CallLog& log() { return eng::platform::StandIns().log(); }

    static std::vector<std::string> Reports() { return testsupport::AchievementReports(); }
    static std::vector<std::string> Events(const std::string& name) {
        return testsupport::AnalyticsEvents(name);
    }

    // Replaces one Globals row's params for the rest of the test.
    static void SetGlobal(const std::string& key, const std::string& param1,
                          const std::string& param2 = "") {
        auto copy = std::make_shared<GlobalsExcelData>();
        copy->items = GlobalExcelData::globalExcelData->items;
        for (GlobalsExcelItem& row : copy->items)
            if (row.ID == key) {
                row.param1 = param1;
                row.param2 = param2;
            }
        copy->Init();
        GlobalExcelData::globalExcelData = std::move(copy);
    }

    // The gifts sent this show, by gift id.
    static void Sent(std::vector<int> counts) {
        counts.resize(LiveManager::kGiftCount, 0);
        live().giftList = std::move(counts);
    }
};

}  // namespace livetest
