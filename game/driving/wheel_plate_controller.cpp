/*
 * In the race scene, destroys the rim's brake parts at start; in other scenes it leaves them and
 * only drops its references at the end.
 */
#include "game/driving/wheel_plate_controller.h"

#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"

namespace game {

void WheelPlateController::Start() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || gm->currentScene != SceneName::GameScene) return;
    if (brakePlateCircle) engine::SceneObject::Destroy(brakePlateCircle.get());
    if (brakeShoe) engine::SceneObject::Destroy(brakeShoe.get());
}

void WheelPlateController::OnDestroy() {
    brakeShoe.Reset();
    brakePlateCircle.Reset();
}

}  // namespace game
