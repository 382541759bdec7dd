// Loading the config tables at start-up, on the real content, and one row lookup.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "game/tables/GlobalExcelData.h"

namespace {

// The packed tables of the build: <build>/data/Resources beside <build>/bench/, unless
// GAME_TABLES_DIR names another folder.
std::string TablesDir() {
    if (const char* dir = std::getenv("GAME_TABLES_DIR")) return dir;
    std::error_code ec;
    // The link resolves to the running binary, so the folder does not depend on the working
    // directory. If reading it fails, exe is empty and the result is the relative path
    // data/Resources.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "data" / "Resources").string();
}

bool Load(eng::World& world) {
    // LoadConfigDataTable takes no world, so this one is made current and given its resource root
    // before the call.
    world.MakeCurrent();
    world.resources().SetRoot(TablesDir());
    GlobalExcelData::LoadConfigDataTable();
    // An empty dressup table stands for a failed load; the other tables are not checked. The test
    // also guarantees that BM_RowLookup has a last row to read.
    return !GlobalExcelData::dressupData->items.empty();
}

void BM_LoadConfigDataTable(benchmark::State& state) {
    eng::World world;
    if (!Load(world)) {
        state.SkipWithError("the packed tables were not found (set GAME_TABLES_DIR)");
        return;
    }
    for (auto _ : state) {
        // The first load, inside Load, is not timed; each iteration repeats the whole load in the
        // same world.
        GlobalExcelData::LoadConfigDataTable();
        benchmark::DoNotOptimize(GlobalExcelData::ootdRankExcelData.get());
    }
}
BENCHMARK(BM_LoadConfigDataTable)->Unit(benchmark::kMicrosecond);

void BM_RowLookup(benchmark::State& state) {
    eng::World world;
    if (!Load(world)) {
        state.SkipWithError("the packed tables were not found (set GAME_TABLES_DIR)");
        return;
    }
    const auto& dress = *GlobalExcelData::dressupData;
    const int id = dress.items.back().id;
    for (auto _ : state) benchmark::DoNotOptimize(dress.GetSlotID(id));
}
BENCHMARK(BM_RowLookup);

}  // namespace

BENCHMARK_MAIN();
