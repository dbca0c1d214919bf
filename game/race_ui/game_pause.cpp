#include "game/race_ui/game_pause.h"

#include "engine/core/runtime.h"
#include "engine/core/singleton.h"
#include "game/core/game_manager.h"
#include "game/driving/camera_controller.h"

namespace game {

void GamePause::Awake() {
    if (!engine::ClaimSingleton(instance, this, false)) return;
}

void GamePause::OnDestroy() {
    if (instance == this) instance.Reset();
}

void GamePause::Start() { StartRoutine(Countdown()); }

engine::Routine GamePause::Countdown() {
    co_await engine::WaitForRealSeconds{countdownSeconds};
    Resume();
}

void GamePause::Resume() {
    GameManager& gm = *GameManager::instance;
    engine::Time::SetTimeScale(1);
    gm.isGamePaused = false;
    if (gm.gameStarted) return;
    gm.gameStarted = true;
    gm.gameStartedTime = engine::Time::time();
}

void GamePause::CameraToggle() {
    CameraController* camera = CameraController::instance.get();
    if (!camera) return;
    switch (GameManager::instance->cameraType) {
        case CameraTypeId::FirstPerson: camera->TopDownCamera(); break;
        case CameraTypeId::TopDown: camera->ThirdPersonCamera(); break;
        default: camera->FirstPersonCamera(); break;
    }
}

void GamePause::UserNotInteractSooLong() {}
void GamePause::AssignControls() {}
void GamePause::SaveTheUserIntermediateProgress() {}

}  // namespace game
