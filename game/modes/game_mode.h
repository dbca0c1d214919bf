#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace game {

// The garage's mode picker on "FX_Canvas/GameModeUI": only what the garage's walk calls of it.
// Each mode choice stores the mode and sets the garage's next (and back) step.
class GameMode : public engine::Component {
public:
    engine::Ref<engine::RectTransform> gameModePanel_Transform;
    engine::Ref<engine::RectTransform> careerMode_Transform;       // the challenge map panel
    engine::Ref<engine::RectTransform> careerRaceMode_Transform;   // the career map panel

    void CareerButtonAction();
    void EndlessButtonAction();
    void ChaseButtonAction();
    void TimeTrialButtonAction();
    void FreeRideButtonAction();
    void CareerRaceButtonAction();
    // The multiplayer card needs the server's multiplayer configuration, which is not fetched
    // yet: it says so and selects nothing.
    void MultiplayerButtonAction();
    void TimeTrialBuyButtonAction();
    void ChaseModeBuyButtonAction();
    void GameModePanelSlideIn_Out();
    void GameModePanelSlideOut();
    void CloudsSlideIn() {}
    void CloudsSlideOut() {}
    void SceneInformationSlideOut() {}

private:
    void SelectMode(int mode, int nextStep, int backStep);
    void BuyMode(int mode);
};

// "GameModeUI" under the garage's effects canvas.
GameMode& BuildGameModePicker(engine::Transform& fxCanvas);

}  // namespace game
