// Cost of one headless frame of the real race scene: the player's car, the traffic, the road
// sets, the race screens, contacts and the camera, in a free ride that never ends. One
// iteration is one frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/runtime.h"
#include "game/support/steady_race.h"

namespace {

void BM_RaceFrame(benchmark::State& state) {
    SteadyRace race;
    for (auto _ : state) race.Frames(1);
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMillisecond);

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
    for (auto _ : state) race.Frames(1);
    for (size_t i = 0; i < steps.size(); ++i)
        state.counters[steps[i].name] = benchmark::Counter(seconds[i] * 1e6 / double(state.iterations()));
}
BENCHMARK(BM_RaceFrameSteps)->Unit(benchmark::kMillisecond);

}  // namespace
