// Cost of one steady headless frame of the menus: the landing screen and the garage of a
// returning player, each settled before timing. One iteration is one frame.
#include <benchmark/benchmark.h>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"
#include "game/core/load_scene_controller.h"
#include "game/scenes/game_scenes.h"
#include "game/support/game_harness.h"

namespace {

bool SceneShown(const char* name) {
    return engine::SceneManager::ActiveSceneName() == name && !engine::SceneObject::Find(game::kLoadingScreenPath);
}

void BM_MenuFrameLanding(benchmark::State& state) {
    GameHarness h;
    h.store.SetInt("OBS", 1);  // past the first-run guide
    h.Boot();
    if (!h.RunUntil([] { return SceneShown(game::kLandingScene) && engine::SceneObject::Find("MainMenuUI"); })) {
        state.SkipWithError("the landing screen did not open");
        return;
    }
    h.Seconds(5);  // the entry animations finished
    for (auto _ : state) h.Frames(1);
}
BENCHMARK(BM_MenuFrameLanding)->Unit(benchmark::kMillisecond);

void BM_MenuFrameGarage(benchmark::State& state) {
    GameHarness h;
    h.store.SetInt("userCoins", 5000);
    h.store.SetInt("OBS", 1);
    h.Boot();
    h.Seconds(3);
    game::GameManager::instance->currentScene = game::SceneName::Garage;
    engine::SceneObject::Find("LoadScene")->GetComponent<game::LoadSceneController>()->LoadLevel(game::kGarageScene);
    if (!h.RunUntil([] { return SceneShown(game::kGarageScene); })) {
        state.SkipWithError("the garage did not open");
        return;
    }
    h.Seconds(5);
    for (auto _ : state) h.Frames(1);
}
BENCHMARK(BM_MenuFrameGarage)->Unit(benchmark::kMillisecond);

}  // namespace
