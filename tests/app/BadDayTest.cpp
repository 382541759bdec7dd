// The game started on a bad day: a store another process holds, a record too deep to read.
// The player's record survives and the game still starts.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "engine/storage/Prefs.h"
#include "game/data/PersistentDataManager.h"
#include "tests/support/LockingProcess.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

constexpr const char* kRecordKey = "PersistentData";

// Runs the game headless, then reads the save record as the first feature to need it does.
int RunHeadless(const std::string& dataDir) {
    AppOptions o;
    o.headless = true;
    o.frames = 20;
    o.seed = 5;
    o.startTimeUtc = 1709287200;
    o.dataDir = dataDir;
    GameApp app(o);
    int code = app.Run();
    PersistentDataManager::Instance()->Init();
    PersistentDataManager::Instance()->Save();
    app.world().prefs().Commit();
    return code;
}

void StoreText(const std::string& path, const std::string& text) {
    auto p = eng::Prefs::Open(path);
    p->SetString(kRecordKey, text);
    ASSERT_TRUE(p->Commit());
}

TEST(BadDayTest, AStoreHeldByAnotherProcessKeepsTheRecordAndTheGameStarts) {
    testsupport::TempDir dir;
    const std::string store = dir / "prefs.db";
    const std::string record = R"({"playerName":"Held","diamond":321})";
    StoreText(store, record);
    {
        testsupport::LockingProcess other(store);
        ASSERT_TRUE(other.locked());
        testsupport::LogCapture logs;
        // The game plays on in memory, but a headless run that met it says so.
        EXPECT_EQ(RunHeadless(dir.path()), 3);
        EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "is busy"));
    }
    auto p = eng::Prefs::Open(store);
    EXPECT_EQ(p->GetString(kRecordKey), record);
    EXPECT_FALSE(p->HasKey("PersistentData_unreadable_latest"));
    EXPECT_FALSE(std::filesystem::exists(store + ".unreadable-1"));
}

// The store is opened before the first frame; what it logs counts like any later error,
// so the same damage always ends a headless run the same way.
TEST(BadDayTest, ADamagedStoreAtStartEndsAHeadlessRunWithTheErrorCode) {
    for (int run = 0; run < 2; ++run) {
        testsupport::TempDir dir;
        {
            std::ofstream f(dir / "prefs.db", std::ios::binary);
            f << std::string(4096, 'x');
        }
        testsupport::LogCapture logs;
        EXPECT_EQ(RunHeadless(dir.path()), 3) << "run " << run;
        EXPECT_TRUE(logs.Contains(eng::LogLevel::Error, "unreadable-1"));
    }
}

TEST(BadDayTest, ARecordDeeperThanTheBoundIsKeptAndTheGameStarts) {
    testsupport::TempDir dir;
    const std::string store = dir / "prefs.db";
    std::string deep = R"({"playerName":)";
    for (int i = 0; i < 50000; ++i) deep += "{\"a\":";
    deep += "1" + std::string(50000, '}') + "}";
    StoreText(store, deep);
    {
        testsupport::LogCapture logs;
        EXPECT_EQ(RunHeadless(dir.path()), 0);
    }
    auto p = eng::Prefs::Open(store);
    std::string kept = p->GetString(p->GetString("PersistentData_unreadable_latest"));
    EXPECT_TRUE(kept == deep) << kept.substr(0, 80);
}

}  // namespace
