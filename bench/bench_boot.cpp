// The cold start of the game to its first screen, on this build tree's packed data: the 22
// config tables read, the scene template read and made (its archives opened and its
// assets read on the way), and the frames up to the canvas measurement (0.2 s). The
// outside services' stand-ins and the PNG at exit are not in it (the whole process is
// timed by scripts/bench).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "game/main/GameBoot.h"
#include "game/tables/GlobalExcelData.h"
#include "game/ui/UiManager.h"

namespace {

// The build writes the packed data next to the bench folder: <build>/data.
std::string DataFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "data").string();
}

void BM_BootToFirstScreen(benchmark::State& state) {
    const std::string data = DataFolder();
    for (auto _ : state) {
        state.PauseTiming();
        eng::StaticReset::ResetAll();
        auto world = std::make_unique<eng::World>();
        world->MakeCurrent();
        world->app().packagedDataPath = data;
        world->resources().SetRoot(data + "/Resources");
        state.ResumeTiming();

        GlobalExcelData::LoadConfigDataTable();
        GameBoot::Install();
        if (!GameBoot::LoadGameScene()) {
            state.SkipWithError("no scene: is the packed data at <build>/data?");
            return;
        }
        world->StepFrames(13);
        UiManager* ui = UiManager::_instance.get();
        benchmark::DoNotOptimize(ui ? ui->panelScale : 0.f);

        state.PauseTiming();
        world.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BootToFirstScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
