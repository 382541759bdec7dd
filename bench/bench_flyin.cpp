// One frame of the reward fly-in with three coin groups in flight (30 coins tweening,
// crediting as they land), on the packed templates of this build tree's data folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "engine/ui/UiSystem.h"
#include "game/fly/ClickPar.h"
#include "game/main/FrameComponents.h"
#include "game/main/GameBoot.h"
#include "game/resources/Loader.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/GlobalExcelData.h"

namespace {

// The build writes the packed data next to the bench folder: <build>/data.
std::string DataFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (exe.parent_path().parent_path() / "data").string();
}

const char* kScene = R"({"roots": [
  {"name": "Canvas", "rect": {}, "components": [{"Canvas": {}}, {"CanvasScaler": {}}, "UiManager"]},
  {"name": "UICanvas", "rect": {}, "components": [{"Canvas": {"sortingOrder": 10}}, {"CanvasScaler": {}}]},
  {"name": "LoadCanvas", "rect": {}, "components": [{"Canvas": {"sortingOrder": 30}}, {"CanvasScaler": {}}],
   "children": [{"name": "NoMask", "rect": {}}]},
  {"name": "ClickPar", "rect": {}, "components": [{"Canvas": {"sortingOrder": 25}}, "ClickPar"]}]})";

void BM_FrameWithThreeFlyIns(benchmark::State& state) {
    eng::StaticReset::ResetAll();
    auto world = std::make_unique<eng::World>();
    world->MakeCurrent();
    const std::string data = DataFolder();
    world->app().packagedDataPath = data;
    world->resources().SetRoot(data + "/Resources");
    world->AddHook(eng::FramePhase::PreUpdate, [] { ResourceManager::instance()->Update(); });
    world->AddHook(eng::FramePhase::LateUpdate, [] { ResourceManager::instance()->LateUpdate(); });
    GameBoot::Install();
    FrameComponents::Register();
    Loader::SetAppRoot([] { return false; });
    GlobalExcelData::LoadConfigDataTable();
    GameBoot::LoadSceneFromText(kScene, "bench scene");
    world->Step();
    ClickPar* par = ClickPar::Ins();
    if (!par) {
        state.SkipWithError("no fly-in layer: is the packed data at <build>/data?");
        return;
    }
    auto keepThreeFlying = [par] {
        int flying = 0;
        for (auto& g : par->CoinAniItem) flying += g->isuse ? 1 : 0;
        for (; flying < 3; ++flying)
            par->ShowCoinAni(flying % 2, {200, 300, 0}, {900, 1800, 0}, 25, {});
    };
    keepThreeFlying();
    for (auto _ : state) {
        world->Step(1.0 / 60);
        keepThreeFlying();
    }
    world.reset();
    eng::StaticReset::ResetAll();
}
BENCHMARK(BM_FrameWithThreeFlyIns)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
