/*
 * Turns an object about y by speed times frame time, from a random start angle, halting while
 * SceneryFrozen holds.
 */
#include "game/world/rotate_object_y.h"

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/world/scenery_clock.h"

namespace game {

void RotateObjectY::Awake() { transform().Rotate({0, engine::Random::Range(0.0f, 90.0f), 0}); }

void RotateObjectY::Update() {
    if (SceneryFrozen()) return;
    transform().Rotate({0, speed * engine::Time::deltaTime(), 0});
}

}  // namespace game
