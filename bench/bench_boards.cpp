// The leaderboards on the real packed tables: a ranking duel's score onto a 100-row board
// (every rival's chance and gain, the sort and the ranks with their reward pairs), and one
// pass of the outfit-of-the-day board's drift.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/data/PersistentDataManager.h"
#include "game/ootd/OOTDRankManager.h"
#include "game/pk/RankManager.h"
#include "game/tables/GlobalExcelData.h"

namespace {

class Boards {
public:
    Boards() : world_(std::make_unique<eng::World>()) {
        eng::StaticReset::ResetAll();
        world_->MakeCurrent();
        // The player's-name term is not loaded here; its warning is not what is measured.
        eng::Log::SetMinLevel(eng::LogLevel::Error);
        world_->resources().SetRoot(std::string(BENCH_PACKAGED_DATA_DIR) + "/Resources");
        GlobalExcelData::LoadConfigDataTable();
        PersistentDataManager::Instance()->Init();
        RankManager::Instance()->Init();
        OOTDRankManager::Instance()->Init();
    }
    ~Boards() { eng::StaticReset::ResetAll(); }

private:
    std::unique_ptr<eng::World> world_;
};

void BM_RankListChange(benchmark::State& state) {
    Boards boards;
    RankManager* rank = RankManager::Instance();
    const int board = rank->GetRankingStartDataList().front();
    for (auto _ : state) rank->RankListChange(board, 10);
}
BENCHMARK(BM_RankListChange);

void BM_OOTDDrift(benchmark::State& state) {
    Boards boards;
    OOTDRankManager* ootd = OOTDRankManager::Instance();
    for (auto _ : state) ootd->RankListChange();
}
BENCHMARK(BM_OOTDDrift);

}  // namespace

BENCHMARK_MAIN();
