#pragma once
#include "engine/core/component.h"

namespace game {

// Hold handlers of the on-screen drive buttons: each sets its GameManager flag while held.
class ButtonManager : public engine::Component {
public:
    void AccelerationButtonPressed();
    void AccelerationButtonReleased();
    void BrakeButtonPressed();
    void BrakeButtonReleased();
    void HornButtonPressed();
    void HornButtonReleased();
    void LeftButtonPressed();
    void LeftButtonReleased();
    void RightButtonPressed();
    void RightButtonReleased();
};

}  // namespace game

namespace game {
// The race's on-screen drive controls on "Canvas/GamePlay_UI", shown for the control scheme.
void BuildDriveControls();
}  // namespace game
