#pragma once
#include <functional>

#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"
#include "game/driving/car_controller.h"
#include "game/race_ui/game_pause.h"
#include "game/scenes/game_scenes.h"
#include "game/support/game_harness.h"

// The real game booted headless and switched straight into a race scene with the car and
// settings a test chooses.
struct RaceFixture {
    RaceFixture() = default;
    explicit RaceFixture(GameHarness::Options options) : h(options) {}

    GameHarness h;

    game::GameManager& gm() { return *game::GameManager::instance; }
    game::CarController& car() { return *game::CarController::instance; }

    // `setup` runs on the global state before the race scene is built. Without `traffic` the
    // road is empty, so that no contact disturbs what a test measures.
    void Enter(int carIndex, const std::function<void(game::GameManager&)>& setup = {}, int location = 0,
               bool traffic = false, const std::function<void()>& beforeStart = {}) {
        h.Boot();
        gm().currentScene = game::SceneName::GameScene;  // no landing-screen switch
        h.Seconds(0.6f);  // device tier (0.3 s) and the settings panel's start-up choices (0.5 s)
        gm().userLastSelectedCar = carIndex;
        gm().userLastSelectedLocation = location;
        gm().userLastSelectedGameMode = game::GameModeId::FreeRide;
        gm().oneWay = true;
        if (setup) setup(gm());
        h.runtime->LoadSceneImmediate(game::kRaceScenes[size_t(location)]);
        if (!traffic) engine::SceneObject::Destroy(engine::SceneObject::Find("TrafficManager"));
        if (beforeStart) beforeStart();
        h.Frames(1);
    }
    // A multiplayer race whose readiness report went out and whose start the server gave, so
    // the car drives on after the countdown (no effect in other modes).
    void StartedByServer() { car().canStartMultiplayerGame = false; }
    // Presses OK on a chase or challenge start pop-up, as the player would, once it is up.
    bool ConfirmStartPopup() {
        if (!h.RunUntil([this] { return gm().popUp; }, 0.1f)) return false;
        game::GamePause::instance->ChallengePopupOkButtonAction();
        return true;
    }
    void Seconds(float s) { h.Seconds(s); }
    void Frames(int n) { h.Frames(n); }
    engine::Transform& carTransform() { return game::CarController::instance->transform(); }
};
