// Frame-loop cost of a scene of race size (see support/race_sized_scene.h); one iteration is
// one frame, so the time column is the time per frame.
#include <benchmark/benchmark.h>

#include "engine/core/runtime.h"
#include "engine/host/engine_runtime.h"
#include "support/race_sized_scene.h"

namespace {

void BM_FrameLoop(benchmark::State& state) {
    engine::EngineRuntime rt;
    BuildRaceSizedScene();
    rt.StepFrames(10, 1.0f / 60);
    for (auto _ : state) rt.Step(1.0f / 60);
}
BENCHMARK(BM_FrameLoop)->Unit(benchmark::kMillisecond);

}  // namespace
