#pragma once
// A world with the test tables loaded, short achievement ids and helpers to set the UTC
// day, store a record and count the reports the game services received.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/StaticReset.h"
#include "engine/platform/StandIns.h"
#include "game/data/JsonRecord.h"
#include "game/data/PersistentDataManager.h"
#include "game/services/GameServicesManager.h"
#include "game/tables/GlobalExcelData.h"
#include "tests/support/TestTables.h"
#include "tests/support/WorldFixture.h"

namespace savetest {

inline constexpr const char* kAchievements =
    R"({"daysPlayed":["day1","day2","day3","day4","day5"],"loginStreak":["streak1","streak2"],)"
    R"("diamondsEarned":["gem+1","gem+2","gem+3"],"trophiesEarned":["cup+1","cup+2","cup+3"],)"
    R"("diamondsSpent":["gem-1","gem-2","gem-3"]})";

class SaveRecordTest : public testsupport::WorldTest {
protected:
    SaveRecordTest() { Boot(); }

    // What a launch of the game sets up before the data boot.
    void Boot() {
        testsupport::LoadTestTables();
        world->resources().AddText(GameServicesManager::kSettingsName, kAchievements);
    }

    // A new process on the same store: committed preferences survive, nothing else does.
    void Relaunch() {
        world->prefs().Commit();
        eng::StaticReset::ResetAll();
        Boot();
    }

    // Signs in to the game services so that achievement reports go out.
    void SignIn() {
        GameServicesManager::InitGameServices();
        Step();
        ASSERT_TRUE(GameServicesManager::IsAuthenticated());
        log().Clear();
    }

    eng::platform::CallLog& log() { return eng::platform::StandIns().log(); }

    // Steps reported to achievement ids starting with `prefix`, summed.
    int Reported(const std::string& prefix) {
        int total = 0;
        for (const auto& c : log().Calls("gameServices", "IncrementAchievement")) {
            std::string id = c.args[0].get<std::string>();
            if (id.rfind(prefix, 0) == 0) total += c.args[1].get<int>();
        }
        return total;
    }
    int ReportCount() { return static_cast<int>(log().Calls("gameServices").size()); }

    void SetUtc(int year, int month, int day, int hour = 0, int minute = 0, int second = 0) {
        eng::DateTime t(year, month, day, hour, minute, second, eng::DateTimeKind::Utc);
        wall().SetUtcMicros((t - eng::DateTime::UnixEpoch()).Ticks() / 10);
    }

    void Store(const PersistentDataJson& record) {
        world->prefs().SetString(PersistentDataManager::kPrefsKey, JsonRecord::Write(record));
    }
    void StoreText(const std::string& text) {
        world->prefs().SetString(PersistentDataManager::kPrefsKey, text);
    }
    std::string Stored() { return world->prefs().GetString(PersistentDataManager::kPrefsKey); }

    PersistentDataManager& manager() { return *PersistentDataManager::Instance(); }
    PersistentDataJson& data() { return manager().Data(); }
};

}  // namespace savetest
