// The feed's start-up on the real moment table for a player with 200 own posts, each a
// full outfit with six stickers: reading them back, bucketing the table's recipes and
// sampling both feeds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/data/JsonRecord.h"
#include "game/data/PersistentDataManager.h"
#include "game/moments/MomentsManager.h"
#include "game/tables/GlobalExcelData.h"

namespace {

using Post = MomentsManager::Post;

std::string OwnPosts(int count) {
    std::vector<Post> posts;
    for (int i = count - 1; i >= 0; --i) {
        auto post = std::make_shared<MomentsRecords::MomentsData>();
        post->id = i;
        post->sizePath = i % 3;
        post->bgPath = 112;
        post->posePath = 1002;
        std::string outfit = "5";
        for (int slot = 2; slot <= 26; ++slot)
            outfit += "#" + std::to_string(100000 + slot * 100 + 1);
        post->dressPath = outfit;
        auto info = std::make_shared<MomentsRecords::MomentsInfo>();
        info->isPlayer = true;
        info->likeCount = 90;
        info->likeCountMax = 100;
        info->tagPath = "1#3";
        info->startTime = 1704067200 - i * 3600;
        info->likeAddFlag = 3;
        info->likeCounts = std::make_shared<std::vector<int>>(23, 0);
        post->momentsInfo = info;
        post->moveDataList =
            std::make_shared<std::vector<std::shared_ptr<MomentsRecords::MomentsMoveData>>>();
        for (int e = 0; e < 7; ++e) {
            auto element = std::make_shared<MomentsRecords::MomentsMoveData>();
            element->index = e;
            element->id = e == 0 ? 0 : 2000 + e;
            element->pos = std::to_string(e * 1500 - 4000) + "#" + std::to_string(e * 900 - 2000);
            element->scale = 100 + e * 5;
            post->moveDataList->push_back(element);
        }
        posts.push_back(post);
    }
    return JsonRecord::Write(posts);
}

void BM_MomentsInit(benchmark::State& state) {
    eng::StaticReset::ResetAll();
    auto world = std::make_unique<eng::World>();
    world->MakeCurrent();
    world->resources().SetRoot(std::string(BENCH_PACKAGED_DATA_DIR) + "/Resources");
    eng::Log::SetMinLevel(eng::LogLevel::Error);
    GlobalExcelData::LoadConfigDataTable();
    PersistentDataManager::Instance()->Init();
    const std::string stored = OwnPosts(static_cast<int>(state.range(0)));
    world->prefs().SetString(MomentsManager::kPlayerMomentsKey, stored);
    for (auto _ : state) {
        MomentsManager::SetInstance(nullptr);
        MomentsManager::Instance()->Init();
        benchmark::DoNotOptimize(MomentsManager::Instance()->momentsDataList.data());
    }
    state.counters["own posts"] =
        static_cast<double>(MomentsManager::Instance()->momentsDataList3.size());
    state.counters["stored kB"] = static_cast<double>(stored.size()) / 1024.0;
}
BENCHMARK(BM_MomentsInit)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
