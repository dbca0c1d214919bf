// Cost of one headless frame of the real race scene: the player's car, the traffic, the road
// sets, the race screens, contacts and the camera, in a free ride that never ends. One
// iteration is one frame.
#include <benchmark/benchmark.h>

#include "game/support/steady_race.h"

namespace {

void BM_RaceFrame(benchmark::State& state) {
    SteadyRace race;
    for (auto _ : state) race.Frames(1);
}
BENCHMARK(BM_RaceFrame)->Unit(benchmark::kMillisecond);

}  // namespace
