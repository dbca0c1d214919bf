// From asking for the race scene to the end of its first frame, in a game already booted: the
// wait between the garage's last tap and the first race frame. One iteration is one load.
#include <benchmark/benchmark.h>

#include <memory>

#include "game/core/game_manager.h"
#include "game/scenes/game_scenes.h"
#include "game/support/game_harness.h"

namespace {

void BM_RaceSceneLoad(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<GameHarness>();
        h->Boot();
        game::GameManager& gm = *game::GameManager::instance;
        gm.currentScene = game::SceneName::GameScene;
        h->Seconds(0.4f);
        gm.userLastSelectedCar = 3;
        gm.userLastSelectedLocation = game::Green;
        gm.userLastSelectedGameMode = game::GameModeId::FreeRide;
        state.ResumeTiming();
        h->runtime->LoadSceneImmediate(game::kRaceScenes[game::Green]);
        h->Frames(1);
        state.PauseTiming();
        h.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RaceSceneLoad)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
