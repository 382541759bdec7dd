// The cold start of the game to the title taking input, on this build tree's packed data,
// as the executable builds it for a headless run of a new install: the outside services'
// stand-ins, the features' links, the 22 config tables, the scene template read and made
// (its archives opened and its assets read on the way), and the 13 frames up to the
// canvas measurement (0.2 s) and the title's show. The process start and the PNG at exit
// are not in it (scripts/bench times the whole process).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "engine/core/StaticReset.h"
#include "game/home/StartPanel.h"

namespace {

// The build writes the packed data next to the bench folder: <build>/data.
std::string DataFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "data").string();
}

void BM_BootToTitle(benchmark::State& state) {
    const std::string data = DataFolder();
    const std::filesystem::path store =
        std::filesystem::temp_directory_path() / ("bench-boot-" + std::to_string(::getpid()));
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::remove_all(store);  // a new install each time
        eng::StaticReset::ResetAll();
        StartPanel::random = 0;
        AppOptions options;
        options.headless = true;
        options.frames = 13;
        options.seed = 1;
        options.dataDir = store.string();
        options.packagedDir = data;
        if (std::string why = GameApp::CheckOptions(options); !why.empty()) {
            state.SkipWithError(why.c_str());
            return;
        }
        state.ResumeTiming();

        auto app = std::make_unique<GameApp>(options);
        app->world().StepFrames(13);
        if (StartPanel::random == 0) {
            state.SkipWithError("the title did not show in 13 frames");
            return;
        }

        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
    std::filesystem::remove_all(store);
}
BENCHMARK(BM_BootToTitle)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
