#include "game/results/game_over.h"

#include "engine/core/singleton.h"

namespace game {

void GameOver::Awake() { engine::ClaimSingleton(instance, this, false); }

void GameOver::OnDestroy() {
    if (instance == this) instance.Reset();
}

void GameOver::MissionCompleted() {}
void GameOver::MissionFailed() {}
void GameOver::TimeOut() {}
void GameOver::SuccessfullyChased() {}
void GameOver::Crashed() {}

}  // namespace game
