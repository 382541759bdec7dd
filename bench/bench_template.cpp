// Cost of instantiating a screen-sized template: 200 objects (rows of a list with images,
// texts and buttons under a canvas), then of loading its prototype from JSON.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/templates/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace {

using nlohmann::json;

// A root, 39 rows (an image, a label, a button with its icon, a hidden badge) and a footer
// with three tabs: 200 objects.
std::string ScreenJson() {
    json rows = json::array();
    for (int i = 0; i < 39; ++i) {
        // The number keeps the names distinct, because each button gives its targetGraphic as a
        // path that starts at the row: row7 uses row7/btn/icon.
        std::string row = "row" + std::to_string(i);
        // Rows hang 40 units apart, so row 2 sits at y = -80. Each one adds five objects: the row
        // itself, label, btn, icon and badge.
        rows.push_back(
            {{"name", row},
             {"rect", {{"anchoredPosition", {0, -40.0 * i}}, {"sizeDelta", {1000, 36}}}},
             {"components", {{{"Image", {{"color", "#202020FF"}}}}}},
             {"children",
              {{{"name", "label"},
                {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {-20, 0}}}},
                {"components",
                 {{{"Text", {{"text", "Row"}, {"fontSize", 24}, {"alignment", "MiddleLeft"}}}}}}},
               {{"name", "btn"},
                {"rect", {{"anchoredPosition", {440, 0}}, {"sizeDelta", {100, 36}}}},
                {"components", {"Image", {{"Button", {{"targetGraphic", row + "/btn/icon"}}}}}},
                {"children",
                 {{{"name", "icon"},
                   {"rect", {{"sizeDelta", {30, 30}}}},
                   {"components", {{{"Image", {{"raycastTarget", false}}}}}}}}}},
               {{"name", "badge"}, {"active", false}, {"rect", {{"sizeDelta", {20, 20}}}}}}}});
    }
    json tabs = json::array();
    for (const char* tab : {"tab1", "tab2", "tab3"})
        tabs.push_back({{"name", tab},
                        {"rect", {{"sizeDelta", {300, 80}}}},
                        {"components", {"Image", "Toggle"}}});
    // The footer goes into the same array as the rows, so the root gets 40 children. The total is
    // 1 + 39 * 5 + 1 + 3 = 200; adding or dropping an object here makes the check in
    // BM_InstantiateTemplate200 stop that run.
    rows.push_back({{"name", "footer"},
                    {"rect", {{"anchoredPosition", {0, -900}}}},
                    {"components", {"CanvasGroup", "ToggleGroup"}},
                    {"children", tabs}});
    json doc = {{"name", "Screen"},
                {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"sizeDelta", {0, 0}}}},
                {"children", rows}};
    return doc.dump();
}

void BM_InstantiateTemplate200(benchmark::State& state) {
    eng::World world;
    world.MakeCurrent();
    std::string error;
    auto tmpl = eng::Template::FromJson(ScreenJson(), "Bench/Screen.json", nullptr, error);
    // The item count reported below assumes 200 objects, so a template of another size ends the
    // run. When the text loads but the count differs, error can be empty, and the fixed message is
    // used.
    if (!tmpl || tmpl->objectCount() != 200) {
        state.SkipWithError(error.empty() ? "template is not 200 objects" : error.c_str());
        return;
    }
    auto* canvasGo = eng::GameObject::CreateWith<eng::RectTransform>("Canvas");
    canvasGo->AddComponent<eng::Canvas>();
    for (auto _ : state) {
        eng::GameObject* root = tmpl->Instantiate(canvasGo->transform());
        benchmark::DoNotOptimize(root);
        // Removal is kept out of the timing. The flush follows each Destroy so that instances do
        // not pile up under the canvas and change the cost of later iterations.
        state.PauseTiming();
        eng::GameObject::Destroy(root);
        world.FlushDestroyed();
        state.ResumeTiming();
    }
    // Items are objects, not templates: 1,000 iterations count as 200,000 items.
    state.SetItemsProcessed(state.iterations() * 200);
}
BENCHMARK(BM_InstantiateTemplate200)->Unit(benchmark::kMicrosecond);

void BM_LoadTemplate200(benchmark::State& state) {
    // Made once, so the loop times FromJson and the release of its result, not the building of the
    // text.
    const std::string text = ScreenJson();
    for (auto _ : state) {
        std::string error;
        auto tmpl = eng::Template::FromJson(text, "Bench/Screen.json", nullptr, error);
        benchmark::DoNotOptimize(tmpl);
    }
}
BENCHMARK(BM_LoadTemplate200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
