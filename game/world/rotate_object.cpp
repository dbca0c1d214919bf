/*
 * Spins an object about y from a random start angle, at a speed drawn once in Awake.
 */
#include "game/world/rotate_object.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/world/scenery_clock.h"

namespace game {

void RotateObject::Awake() {
    speed = engine::Random::Range(-60.0f, 60.0f) - 140;
    transform().Rotate({0, engine::Random::Range(0.0f, 90.0f), 0});
}

void RotateObject::Update() {
    GameManager* gm = GameManager::instance.get();
    // SceneryFrozen is true when there is no GameManager, so it must be tested before gm is used.
    if (SceneryFrozen() || !gm->canRotateWindFan || !gm->gameStarted) return;
    transform().Rotate({0, speed * engine::Time::deltaTime(), 0});
}

}  // namespace game
