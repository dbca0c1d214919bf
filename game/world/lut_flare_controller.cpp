/*
 * Scales the vignette canvas with the throttle, frame by frame. Update takes a weight from
 * CameraFactor, derives a target scale and moves the current scale part of the way there, so the
 * transform itself holds the animation state.
 */
#include "game/world/lut_flare_controller.h"

#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/core/transform.h"
#include "game/world/scenery_clock.h"

namespace game {

float LUT_FlareController::CameraFactor(int cameraType, int car) {
    switch (cameraType) {
        case FirstPerson: return 1.7f;
        case TopDown: return 1.5f;
        case ThirdPerson: return 1.8f + 0.05f * float(car);
        default: return 0;
    }
}

void LUT_FlareController::Start() {
    if (canvasVignite) canvasVignite->SetLocalScale({1, 1, 1});
}

void LUT_FlareController::Update() {
    GameManager* gm = GameManager::instance.get();
    if (!canvasVignite || SceneryFrozen()) return;
    if (gm->userLastSelectedGameMode == Multiplayer && !gm->canStartRace) return;
    const float k = CameraFactor(gm->cameraType, gm->userLastSelectedCar);
    if (k == 0) return;
    const float target = initialCanvasVigniteScale + gm->accel * k;
    const float dt = engine::Time::deltaTime();
    // A dt of 0.02 closes 6% of the gap; the cap at 1 stops a long frame from overshooting the
    // target.
    const float blend = dt < 0 ? 0.0f : std::min(3 * dt, 1.0f);
    const float scale = canvasVignite->localScale().x;
    const float next = scale + (target - scale) * blend;
    canvasVignite->SetLocalScale({next, next, 1});
}

}  // namespace game
