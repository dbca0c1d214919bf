/*
 * Moves a train along its local x axis with a random start, side and speed, then turns it round at
 * either end and holds it there for the standby time.
 */
#include "game/world/train_manager.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/world/scenery_clock.h"

namespace game {

void TrainManager::Start() {
    if (engine::Random::Range(0, 2) == 0) {
        transform().SetLocalEulerAngles({0, 180, 0});
        trainDirectionMultiplier = -1;
    }
    trainAcceleration = engine::Random::Range(10.0f, 25.0f);
    engine::Vector3 p = transform().localPosition();
    transform().SetLocalPosition({engine::Random::Range(-300.0f, 300.0f), p.y, p.z});
}

void TrainManager::Update() {
    if (SceneryFrozen()) return;
    const float now = engine::Time::time();
    if (!moveTrain) {
        if (now - lastTrainReachedTheEnd >= TRAIN_STANDBY_TIME) moveTrain = true;
        return;
    }
    engine::Vector3 p = transform().localPosition();
    if (std::fabs(p.x) >= 350) {
        lastTrainReachedTheEnd = now;
        moveTrain = false;
        // Steps back inside the limit, so 350.4 becomes 348.4; a train still at 350 or more after
        // its rest would turn round again.
        p.x -= trainDirectionMultiplier * 2;
        engine::Vector3 e = transform().localEulerAngles();
        transform().SetLocalEulerAngles({e.x, e.y + 180, e.z});
        trainAcceleration = engine::Random::Range(10.0f, 25.0f);
        trainDirectionMultiplier = -trainDirectionMultiplier;
    }
    // The turning frame also gets here, already using the new direction and speed; the wait starts
    // on the next update.
    p.x += trainAcceleration * engine::Time::deltaTime() * trainDirectionMultiplier;
    transform().SetLocalPosition(p);
}

}  // namespace game
