#pragma once
#include "engine/core/component.h"

namespace game {

// The challenge race's own read-outs on "Canvas/ChallengeModeGameUI": timer, target progress,
// mission panel.
class ChallengeModeUIcontroller : public engine::Component {
public:
    // Called by the car on every frame of a challenge race while it feeds the HUD.
    void UpdateGameUI();
    // Re-lays the panels for the current camera view.
    void CameraChallengeModeUI();
};

}  // namespace game
