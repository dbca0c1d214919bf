#pragma once
#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

namespace game {

// The first race's three driving steps beside the pedals, on the HUD's accelerate-brake-tilt
// reference: hold the accelerator, press the brake, tilt to steer. Each tip shows in turn until
// the player does what it says; a step done sets its flag and is stored, and a later race starts
// from the first step not done. The HUD removes the reference, and this with it, once the steps
// are behind the player.
class OnboardingAccelerateBrakeTilt : public engine::Component {
public:
    enum Step { Accelerate, Brake, Tilt, Done };
    // How far the phone leans, as the tilt control reads it, before the tilt step counts.
    static constexpr float kTiltDone = 0.25f;

    std::array<engine::Ref<engine::SceneObject>, 3> stepTip_GO;
    int step = Accelerate;

    void Start() override;
    void Update() override;

private:
    bool StepDoneNow() const;
    void ShowStep();
};

// Adds the component and its three tips to the HUD's reference beside the pedals.
void BuildOnboardingAccelerateBrakeTilt(engine::SceneObject& reference);

}  // namespace game
