#include "game/race_ui/challenge_mode_ui_controller.h"

namespace game {

void ChallengeModeUIcontroller::UpdateGameUI() {}
void ChallengeModeUIcontroller::CameraChallengeModeUI() {}

}  // namespace game
