#pragma once
#include "game/core/game_manager.h"

namespace game {

// Props stand still while the game is paused and once the race is over.
inline bool SceneryFrozen() {
    GameManager* gm = GameManager::instance.get();
    return !gm || gm->isGamePaused || gm->gameOver;
}

}  // namespace game
