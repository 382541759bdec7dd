// The dress-up screen on the real packed content: opening it in home mode (template, doll,
// tabs, the first grid), and switching slot tabs, a grid refresh of a full slot reusing
// the pooled cells in place.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "game/data/GuideManager.h"
#include "game/data/PersistentDataManager.h"
#include "game/dress/DressManager.h"
#include "game/dress/DressPanel.h"
#include "game/main/FrameComponents.h"
#include "game/main/GameBoot.h"
#include "game/resources/Loader.h"
#include "game/resources/ResourceManager.h"
#include "game/tables/GlobalExcelData.h"

namespace {

// The canvases of the game scene: the manager's own, the popup layer and the loading layer
// with the input blocker.
constexpr const char* kScene = R"({"roots": [
  {"name": "Canvas", "rect": {}, "components": [{"Canvas": {"sortingOrder": 0}},
    {"CanvasScaler": {}}, {"UiManager": {"matchMode": "Vertical"}}]},
  {"name": "UICanvas", "rect": {}, "components": [{"Canvas": {"sortingOrder": 10}},
    {"CanvasScaler": {}}]},
  {"name": "LoadCanvas", "rect": {}, "components": [{"Canvas": {"sortingOrder": 30}},
    {"CanvasScaler": {}}], "children": [{"name": "NoMask",
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
    "components": [{"Image": {"color": "#00000001"}}]}]}]})";

class Stage {
public:
    Stage() : world_(std::make_unique<eng::World>()) {
        eng::StaticReset::ResetAll();
        world_->MakeCurrent();
        world_->AddHook(eng::FramePhase::PreUpdate, [] { ResourceManager::instance()->Update(); });
        world_->AddHook(eng::FramePhase::LateUpdate,
                        [] { ResourceManager::instance()->LateUpdate(); });
        world_->app().packagedDataPath = BENCH_PACKAGED_DATA_DIR;
        world_->resources().SetRoot(std::string(BENCH_PACKAGED_DATA_DIR) + "/Resources");
        GameBoot::Install();
        FrameComponents::Register();
        Loader::SetAppRoot([] { return false; });
        GlobalExcelData::LoadConfigDataTable();
        GameBoot::LoadSceneFromText(kScene, "bench scene");
        PersistentDataManager::Instance()->Init();
        GuideManager::Instance()->moduleStep = GuideManager::kLastStep + 1;
        DressManager::Instance()->Init();
        world_->StepFrames(20, 1.0 / 60.0);
    }
    void Step() { world_->Step(1.0 / 60.0); }

private:
    std::unique_ptr<eng::World> world_;
};

void BM_OpenDressPanel(benchmark::State& state) {
    Stage stage;
    for (auto _ : state) {
        DressPanel::Ins()->SetShow(0);
        stage.Step();
        state.PauseTiming();
        DressPanel::Live()->Hide();
        stage.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDressPanel)->Unit(benchmark::kMillisecond);

// Hair (slot 2, the fullest) and tops (slot 3), back and forth: every switch refreshes a
// full grid.
void BM_SwitchSlotTab(benchmark::State& state) {
    Stage stage;
    DressPanel* panel = DressPanel::Ins();
    panel->SetShow(0);
    stage.Step();
    bool hair = false;
    for (auto _ : state) {
        hair = !hair;
        panel->OnTypeClick(hair ? 2 : 3);
        stage.Step();
    }
    state.counters["cells"] = static_cast<double>(panel->grid.dressItems.size());
}
BENCHMARK(BM_SwitchSlotTab)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
