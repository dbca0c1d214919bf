// Cost of one headless frame of the real race scene: the player's car, the traffic, the road
// sets, the race screens, contacts and the camera, in a free ride that never ends. One
// iteration is one frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/render/render_frame.h"
#include "game/support/steady_race.h"

namespace {

// The render record is asked for after each frame, as a window's backend does.
void BM_RaceFrame(benchmark::State& state) {
    SteadyRace race;
    for (auto _ : state) {
        race.Frames(1);
        benchmark::DoNotOptimize(engine::RenderFrame::Get().items.data());
    }
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMillisecond);

// Headless, where nobody asks for the record.
void BM_RaceFrameHeadless(benchmark::State& state) {
    SteadyRace race;
    for (auto _ : state) race.Frames(1);
}
BENCHMARK(BM_RaceFrameHeadless)->Unit(benchmark::kMillisecond);

// Where a race frame's time goes: each step of the frame schedule timed on its own, reported as
// microseconds per frame.
void BM_RaceFrameSteps(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    SteadyRace race;
    std::vector<engine::FrameStep> steps = race.h.runtime->schedule();
    std::vector<double> seconds(steps.size());
    std::vector<engine::FrameStep> timed;
    for (size_t i = 0; i < steps.size(); ++i) {
        timed.push_back({steps[i].name, [run = steps[i].run, &total = seconds[i]] {
                             const auto start = Clock::now();
                             run();
                             total += std::chrono::duration<double>(Clock::now() - start).count();
                         }});
    }
    race.h.runtime->SetSchedule(timed);
    double record = 0;  // the record asked for after the frame, as a window does
    for (auto _ : state) {
        race.Frames(1);
        const auto start = Clock::now();
        benchmark::DoNotOptimize(engine::RenderFrame::Get().items.data());
        record += std::chrono::duration<double>(Clock::now() - start).count();
    }
    const double perFrame = 1e6 / double(state.iterations());
    for (size_t i = 0; i < steps.size(); ++i)
        state.counters[steps[i].name] = benchmark::Counter(seconds[i] * perFrame);
    state.counters["render record"] = benchmark::Counter(record * perFrame);
}
BENCHMARK(BM_RaceFrameSteps)->Unit(benchmark::kMillisecond);

}  // namespace
