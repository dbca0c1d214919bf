/*
 * Lets the first controller to start settle the matter on GameManager; later ones follow it, and
 * each destroys its particle holder when the answer is no.
 */
#include "game/world/fire_crackers_controller.h"

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"

namespace game {

void FireCrackersController::Start() {
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    if (!gm->firstFireCrackerLoaded) {
        gm->firstFireCrackerLoaded = true;
        // Rolls run from 0 to 99, so 49 in 100 pass; a flag already set skips the roll.
        if (!gm->canfireCrackersPlayInThisSession && engine::Random::Range(0, 100) > 50)
            gm->canfireCrackersPlayInThisSession = true;
    }
    if (!gm->canfireCrackersPlayInThisSession && particleHolder) engine::SceneObject::Destroy(particleHolder.get());
}

}  // namespace game
