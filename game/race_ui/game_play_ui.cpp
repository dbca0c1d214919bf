#include "game/race_ui/game_play_ui.h"

#include "engine/core/singleton.h"

namespace game {

void GamePlayUI::Awake() { engine::ClaimSingleton(instance, this, false); }

void GamePlayUI::OnDestroy() {
    if (instance == this) instance.Reset();
}

void GamePlayUI::UpdateGameUI() {}
void GamePlayUI::DisplayScore(int, float) {}
void GamePlayUI::DisplayScoreTopDownCamera(float) {}
void GamePlayUI::TopDownViewUserOverTakeMiddle() {}
void GamePlayUI::ShowGamePlayRewardedPopUp() {}
void GamePlayUI::LooseTheRewardedChanceInGamePlay() {}
void GamePlayUI::ChaseCompletedUIAnim(int) {}
void GamePlayUI::PreviewMapAllign(int) {}
void GamePlayUI::HandAnimation() {}

}  // namespace game
