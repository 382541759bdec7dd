// Save and load of the save record at three sizes: a typical player of a few months, a
// long-time player (every list and map filled to the sizes years of play reach: all
// pieces owned, rentals, thirty saved looks, every suit's collection, three full ranking
// boards and the outfit-of-the-day boards) and a large record (two hundred saved looks).
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>

#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/data/JsonRecord.h"
#include "game/data/PersistentDataManager.h"
#include "game/tables/GlobalExcelData.h"

namespace {

struct Profile {
    int pieces, rentals, looks, suits;
};
constexpr Profile kTypical{400, 40, 6, 15};
constexpr Profile kLongTime{2500, 300, 30, 80};
constexpr Profile kLarge{2000, 300, 200, 80};
constexpr int kEventThemes = 30;
constexpr int kBoardRows = 100;

std::shared_ptr<DressRoleData> Outfit(int seed) {
    auto outfit = std::make_shared<DressRoleData>();
    outfit->hairColorID = std::to_string(seed % 5);
    for (int slot = 1; slot <= 26; ++slot)
        outfit->dressData().insert_or_assign(slot, slot == 1 ? 2 : 100000 + seed * 26 + slot);
    return outfit;
}

template <class Row>
void FillBoard(std::vector<std::shared_ptr<Row>>& rows, bool withRewards) {
    for (int i = 1; i <= kBoardRows; ++i) {
        auto row = std::make_shared<Row>();
        row->id = i == kBoardRows ? 0 : i;
        row->rank = i;
        row->avatar = std::to_string(i % 20 + 1);
        row->name = i == kBoardRows ? "我" : "Rival " + std::to_string(i);
        row->score = 5000 - i * 37;
        if constexpr (requires { row->rewards; })
            if (withRewards) {
                row->rewards->emplace_back(1, 100 * i);
                row->rewards->emplace_back(2, i);
            }
        rows.push_back(std::move(row));
    }
}

PersistentDataJson Player(const Profile& size) {
    PersistentDataJson r;
    r.lastLoginTime = "2024-01-01";
    r.playerName = "Longtime Player 长期玩家";
    r.diamond = 123456;
    r.trophy = 789;
    r.signInFirstLoginDate = "2023-01-01";
    r.consecutiveLoginDays = 300;
    r.maxConsecutiveLoginDays = 365;
    r.gameStatistical = std::make_shared<GameStatistical>();
    for (int id = 1; id <= kEventThemes; ++id) r.LowProbabilityList->insert_or_assign(id, 40 + id);
    *r.giftList = {12, 40, 7, 3, 1};
    for (int day = 0; day < 10; ++day) {
        r.signInDayIndices->push_back(day);
        r.signInClaimedIndices->push_back(day);
    }
    r.rewardTaskData = std::make_shared<SignInDataManager::RewardTaskData>();
    r.rewardTaskData->lastTaskDate = "2024-01-01";
    for (int t = 1; t <= 3; ++t) {
        auto task = std::make_shared<SignInDataManager::TaskData>();
        task->taskID = t;
        task->taskMaxValue = 5;
        r.rewardTaskData->taskDataList->push_back(task);
    }
    for (int i = 0; i < size.pieces; ++i) r.unlockDressIDList->push_back(100001 + i);
    for (int i = 0; i < 200; ++i) r.unlockNewDressIDList->push_back(100001 + i * 7);
    r.rentalDressExpireDict = std::make_shared<PersistentDataJson::ExpiryMap>();
    for (int i = 0; i < size.rentals; ++i)
        r.rentalDressExpireDict->insert_or_assign(200001 + i, 1704067200LL + i * 60);
    r.homeDressRoleDataJson = Outfit(0);
    r.dressRoleDataArray = std::make_shared<PersistentDataJson::LookList>();
    for (int i = 0; i < size.looks; ++i) r.dressRoleDataArray->push_back(Outfit(i + 1));
    r.rankListDic = std::make_shared<PersistentDataJson::RankBoards>();
    for (int id = 1; id <= 3; ++id) {
        auto board = std::make_shared<RankRecords::RankListData>();
        board->id = id;
        board->endTime = 1704240000;
        board->playerRank = 12;
        board->playerScore = 4321;
        FillBoard(*board->rankDataList, true);
        r.rankListDic->insert_or_assign(id, board);
    }
    r.ootdRankListDic = std::make_shared<PersistentDataJson::OotdBoards>();
    for (int id = 1; id <= 2; ++id) {
        auto board = std::make_shared<OOTDRankRecords::OOTDRankListData>();
        board->id = id;
        FillBoard(*board->rankDataList, false);
        r.ootdRankListDic->insert_or_assign(id, board);
    }
    r.collectItemDataList = std::make_shared<PersistentDataJson::Collections>();
    for (int id = 1; id <= size.suits; ++id) {
        auto suit = std::make_shared<CollectRecords::CollectItemData>();
        suit->id = id;
        suit->suitType = id % 3;
        for (int p = 0; p < 26; ++p)
            suit->rewardList->insert_or_assign(100000 + id * 26 + p, p % 2);
        r.collectItemDataList->insert_or_assign(id, suit);
    }
    r.abTest = "A";
    return r;
}

// The tables Init reads, made in memory.
void Tables() {
    auto globals = std::make_shared<GlobalsExcelData>();
    globals->items.push_back({{}, "defaultCion", "100", "", ""});
    globals->items.push_back({{}, "defaultGift", "1#2#3#4#5", "", ""});
    globals->items.push_back({{}, "Default_dressup", "1#100001#100002", "", ""});
    globals->Init();
    GlobalExcelData::globalExcelData = globals;
    auto themes = std::make_shared<EventThemeExcelData>();
    for (int id = 1; id <= kEventThemes; ++id) themes->items.emplace_back().id = id;
    themes->Init();
    GlobalExcelData::eventThemeData = themes;
    auto tasks = std::make_shared<DailyTaskExcelData>();
    for (int id = 1; id <= 9; ++id) {
        auto& row = tasks->items.emplace_back();
        row.id = id;
        row.TaskNumber = id;
    }
    tasks->Init();
    GlobalExcelData::dailyTaskData = tasks;
}

// A world with the tables Init reads and the record stored under its key.
struct SaveWorld {
    explicit SaveWorld(const Profile& p) {
        eng::StaticReset::ResetAll();
        eng::Log::SetMinLevel(eng::LogLevel::Warning);
        world = std::make_unique<eng::World>();
        world->MakeCurrent();
        Tables();
        PersistentDataManager::SetGameDataReadyHook([] {});
        world->prefs().SetString(PersistentDataManager::kPrefsKey, JsonRecord::Write(Player(p)));
    }
    ~SaveWorld() {
        world.reset();
        eng::StaticReset::ResetAll();
    }
    std::unique_ptr<eng::World> world;
};

void BM_Save(benchmark::State& state, Profile p) {
    SaveWorld w(p);
    PersistentDataManager* manager = PersistentDataManager::Instance();
    manager->Init();
    for (auto _ : state) {
        ++manager->Data().diamond;
        manager->Save();
    }
    state.counters["bytes"] =
        static_cast<double>(w.world->prefs().GetString(PersistentDataManager::kPrefsKey).size());
}
BENCHMARK_CAPTURE(BM_Save, Typical, kTypical);
BENCHMARK_CAPTURE(BM_Save, LongTime, kLongTime);
BENCHMARK_CAPTURE(BM_Save, Large, kLarge);

// The load at the data boot: read the stored text, fill in, refresh the day and the tasks.
void BM_LoadWithInit(benchmark::State& state, Profile p) {
    SaveWorld w(p);
    PersistentDataManager* manager = PersistentDataManager::Instance();
    int day = 0;
    for (auto _ : state) {
        // Alternate the stored day so every pass also runs the new-day branch.
        manager->Init();
        benchmark::DoNotOptimize(manager->Data().diamond);
        state.PauseTiming();
        manager->Data().lastLoginTime = (++day % 2) ? "2023-12-31" : "2024-01-01";
        manager->Save();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_LoadWithInit, Typical, kTypical);
BENCHMARK_CAPTURE(BM_LoadWithInit, LongTime, kLongTime);
BENCHMARK_CAPTURE(BM_LoadWithInit, Large, kLarge);

// A save as it reaches the disk: the record written and the frame's commit to an SQLite
// store file.
void BM_SaveAndCommitToFile(benchmark::State& state, Profile p) {
    SaveWorld w(p);
    char folder[] = "/tmp/bench-save-XXXXXX";
    if (!::mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string path = std::string(folder) + "/prefs.db";
    std::string text = w.world->prefs().GetString(PersistentDataManager::kPrefsKey);
    w.world->SetPrefs(eng::Prefs::Open(path));
    w.world->prefs().SetString(PersistentDataManager::kPrefsKey, text);
    PersistentDataManager* manager = PersistentDataManager::Instance();
    manager->Init();
    for (auto _ : state) {
        ++manager->Data().diamond;
        manager->Save();
        w.world->prefs().Commit();
    }
    w.world->SetPrefs(std::make_unique<eng::Prefs>());
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}
BENCHMARK_CAPTURE(BM_SaveAndCommitToFile, LongTime, kLongTime);

}  // namespace

BENCHMARK_MAIN();
