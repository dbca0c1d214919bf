/*
 * Lights one object while its z offset from the camera falls in a fixed window, calling SetActive
 * only when the answer changes.
 */
#include "game/world/road_set_light_controller.h"

#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"

namespace game {

void RoadSetLightController::Start() {
    if (streetLight2) streetLight2->SetActive(false);
}

void RoadSetLightController::Update() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || gm->isGamePaused || gm->gameOver || !gm->gameCameraTransform || !streetLight2) return;
    const float d = transform().position().z - gm->gameCameraTransform->position().z;
    // With the default 150, a set 149 ahead or 59 behind is lit, while one 60 behind is not.
    const bool on = lightsVisibleDistance > d && d > -60;
    if (on == enableTheLights) return;
    enableTheLights = on;
    streetLight2->SetActive(on);
}

}  // namespace game
