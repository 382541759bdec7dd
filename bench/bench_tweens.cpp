// Cost of the tween pass: 200 running tweens (moves, scales, value tweens and sequences)
// advanced by one frame, alone and inside whole frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

// 50 nodes with four tweens each: a yoyo move, a yoyo scale with overshoot, a restarting
// value tween with an update callback, and a looping sequence (rotation, interval,
// callback).
void TweenMix(std::vector<float>& values) {
    values.assign(50, 0.0f);
    for (int i = 0; i < 50; ++i) {
        auto* go = eng::GameObject::Create("node");
        eng::Transform* t = go->transform();
        eng::Tweens::MoveLocal(t, {100, 200, 0}, 1.0f).SetLoops(-1, eng::LoopType::Yoyo);
        eng::Tweens::Scale(t, 1.2f, 0.5f)
            .SetLoops(-1, eng::LoopType::Yoyo)
            .SetEase(eng::Ease::OutBack);
        float* v = &values[static_cast<size_t>(i)];
        eng::Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.7f, go)
            .SetLoops(-1, eng::LoopType::Restart)
            .OnUpdate([] {});
        eng::Sequence s = eng::Tweens::NewSequence();
        s.Append(eng::Tweens::RotateLocal(t, 90, 0.3f))
            .AppendInterval(0.1f)
            .AppendCallback([] {})
            .SetLoops(-1);
    }
}

void BM_TweenFrame200(benchmark::State& state) {
    eng::World world;
    world.MakeCurrent();
    std::vector<float> values;
    TweenMix(values);
    world.Step(1.0 / 60);
    for (auto _ : state) {
        eng::TweenManager::Of(world).Tick();
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = eng::Tweens::ActiveCount();
}
BENCHMARK(BM_TweenFrame200);

// The same tweens inside whole frames, for the share of the frame driver.
void BM_WorldFrameWith200Tweens(benchmark::State& state) {
    eng::World world;
    world.MakeCurrent();
    std::vector<float> values;
    TweenMix(values);
    for (auto _ : state) {
        world.Step(1.0 / 60);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = eng::Tweens::ActiveCount();
}
BENCHMARK(BM_WorldFrameWith200Tweens);

}  // namespace

BENCHMARK_MAIN();
