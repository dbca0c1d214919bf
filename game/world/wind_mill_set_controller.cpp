#include "game/world/wind_mill_set_controller.h"

#include "engine/core/transform.h"
#include "game/core/game_manager.h"

namespace game {

// Each set counts itself in or out, so one set out of range no longer clears the fans of
// another that is in range.
void WindMillSetController::Update() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !gm->gameCameraTransform) return;
    const float d = transform().position().z - gm->gameCameraTransform->position().z;
    SetInRange(d > -fanRotatingMinimumDistance && d < fanRotatingMinimumDistance);
    gm->canRotateWindFan = gm->firstWindMillSetFound = setsInRange_ > 0;
}

void WindMillSetController::OnDisable() {
    SetInRange(false);
    if (GameManager* gm = GameManager::instance.get(); gm && setsInRange_ == 0)
        gm->canRotateWindFan = gm->firstWindMillSetFound = false;
}

void WindMillSetController::SetInRange(bool inRange) {
    if (inRange == inRange_) return;
    inRange_ = inRange;
    setsInRange_ += inRange ? 1 : -1;
}

}  // namespace game
