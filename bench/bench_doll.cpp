// The doll on the real packed content: building and dressing one in a full outfit (assets
// already cached, as on every screen after the first), and one frame of a screen with four
// animated, dressed dolls (animation, pose, quads, the software renderer).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/doll/DollManager.h"
#include "tools/dollgallery/DollStage.h"

namespace {

// Every slot filled, both layers included.
const std::string kFullOutfit =
    "4#100204#-1#-1#100502#100601#-1#100803#100903#101001#101102#101203#101301#101402#101501#"
    "101601#101702#101803#101907#102005#102102#102202#102302#102402#102502#102602";

void Dress(DollView& doll) {
    doll.ClearAllSlot();
    doll.BodyColorID(1);
    doll.WearOn("24301001", true);
    doll.WearOnForDress(kFullOutfit);
}

void BM_BuildAndDressDoll(benchmark::State& state) {
    dollstage::DollStage stage(BENCH_PACKAGED_DATA_DIR, 64, 64);
    auto* holder = stage.Holder("Holder", {0, 0});
    {
        auto warm = DollManager::Instance()->CreateDollDress(holder, true);
        Dress(*warm);
    }
    for (auto _ : state) {
        auto doll = DollManager::Instance()->CreateDollDress(holder, true);
        Dress(*doll);
        benchmark::DoNotOptimize(doll->skeleton());
        state.PauseTiming();
        for (int i = holder->childCount() - 1; i >= 0; --i)
            eng::GameObject::Destroy(holder->GetChild(i)->gameObject());
        stage.Step();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildAndDressDoll)->Unit(benchmark::kMillisecond);

void BM_FrameWithFourAnimatedDolls(benchmark::State& state) {
    dollstage::DollStage stage(BENCH_PACKAGED_DATA_DIR, 1080, 1920);
    stage.Backdrop({1, 0.95f, 0.97f, 1});
    std::vector<std::shared_ptr<DollView>> dolls;
    for (int i = 0; i < 4; ++i) {
        auto* holder = stage.Holder("Holder" + std::to_string(i),
                                    {-405.0f + 270.0f * static_cast<float>(i), -300});
        auto doll = DollManager::Instance()->CreateDollDress(holder, true);
        Dress(*doll);
        doll->SetScale(0.585f);
        DollManager::Instance()->PlayAnimationOnceLoop(doll.get(),
                                                       "dance" + std::to_string(i % 3 + 1));
        dolls.push_back(doll);
    }
    stage.Step();
    // 0: the frame as the game runs it headless (the draw list is built, pixels only on
    // request); 1: the pixels drawn too, as a screenshot or a window shows them.
    const bool drawn = state.range(0) != 0;
    for (auto _ : state) {
        if (drawn)
            benchmark::DoNotOptimize(stage.Draw().pixels.data());
        else
            stage.Step();
    }
}
BENCHMARK(BM_FrameWithFourAnimatedDolls)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
