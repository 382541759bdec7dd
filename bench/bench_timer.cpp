// Frame cost of the game timer with a thousand pending tasks, none due or a share due.
#include <benchmark/benchmark.h>

#include "engine/core/StaticReset.h"
#include "engine/core/World.h"
#include "game/time/Timer.h"
#include "game/util/Delegate.h"

namespace {

void BM_TimerTick(benchmark::State& state) {
    const int due = static_cast<int>(state.range(0));
    eng::StaticReset::ResetAll();
    {
        eng::World world;
        world.MakeCurrent();
        int runs = 0;
        const Action hit = Action::Lambda([&runs] { ++runs; });
        // A zero interval is due on every frame; the rest lie far ahead.
        for (int i = 0; i < 1000; ++i) Timer::SetInterval(i < due ? 0.0f : 1e6f, hit, false, 0);
        world.Step();  // starts the node
        for (auto _ : state) world.Step(1.0 / 60.0);
        benchmark::DoNotOptimize(runs);
        state.counters["due"] = due;
    }
    eng::StaticReset::ResetAll();
}
BENCHMARK(BM_TimerTick)->Arg(0)->Arg(100)->Arg(1000);

// The frame alone, for comparison: the world with no timer node.
void BM_EmptyFrame(benchmark::State& state) {
    eng::StaticReset::ResetAll();
    eng::World world;
    world.MakeCurrent();
    for (auto _ : state) world.Step(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame);

}  // namespace

BENCHMARK_MAIN();
