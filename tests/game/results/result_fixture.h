#pragma once
#include <functional>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/core/controller.h"
#include "game/core/game_manager.h"
#include "game/driving/car_controller.h"
#include "game/race_ui/game_pause.h"
#include "game/results/game_over.h"
#include "game/scenes/game_scenes.h"
#include "game/support/game_harness.h"

// The real game booted headless and switched into a race scene of the chosen mode, so that a
// test can set the race's measures and open its result screen.
struct ResultFixture {
    GameHarness h;

    game::GameManager& gm() { return *game::GameManager::instance; }
    game::GameOver& screen() { return *game::GameOver::instance; }
    game::CONTROLLER& xp() { return game::CONTROLLER::Get(); }

    // `setup` runs on the global state before the race scene is built.
    // Without `traffic` the road is empty.
    void Enter(int mode, int location = 0, const std::function<void(game::GameManager&)>& setup = {},
               bool traffic = false) {
        h.Boot();
        gm().currentScene = game::SceneName::GameScene;
        h.Seconds(0.4f);
        gm().userLastSelectedGameMode = mode;
        gm().userLastSelectedLocation = location;
        gm().oneWay = true;
        if (setup) setup(gm());
        h.runtime->LoadSceneImmediate(game::kRaceScenes[size_t(location)]);
        if (!traffic) engine::SceneObject::Destroy(engine::SceneObject::Find("TrafficManager"));
        h.Frames(2);
        // A chase or challenge race waits under its start pop-up until the player's OK.
        if (mode == game::Chase || mode == game::Challenge)
            if (h.RunUntil([this] { return gm().popUp; }, 0.1f)) game::GamePause::instance->ChallengePopupOkButtonAction();
    }
    // The race's measures and its cash as the car leaves them when it opens the result.
    void Race(float km, float highSpeedSeconds, int overtakes, int raceCash, int score = 0) {
        gm().userTravelledDistance = km;
        gm().totalHighSpeedDuration = highSpeedSeconds;
        gm().totalOvertakes = overtakes;
        gm().totalCashEarnedInThisRace = raceCash;
        gm().userScore = score;
        // Over, and its result opened by the test: the car stops counting and opens nothing.
        gm().gameOver = true;
        if (game::CarController* car = game::CarController::instance.get()) {
            car->gameOverPopupShown = true;
            car->updatedScoreAfterGameOVer = true;
            // The distance set here is no slow drive: no are-you-there prompt pauses the result.
            car->idleFromDistance = -1;
        }
    }
    void Seconds(float s) { h.Seconds(s); }
    float car_x() { return game::CarController::instance ? game::CarController::instance->transform().position().x : 0; }
    std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }
};
