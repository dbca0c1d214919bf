/*
 * Walks a new player through three driving steps, showing one tip at a time. Start skips the steps
 * already flagged, Update waits for the current one to be performed, then flags it, stores it and
 * moves on, and ShowStep switches the tips.
 */
#include "game/race_ui/onboarding_accelerate_brake_tilt.h"

#include <cmath>

#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/driving/car_controller.h"

namespace game {

namespace {

int& StepFlag(GameManager& gm, int step) {
    if (step == OnboardingAccelerateBrakeTilt::Accelerate) return gm.onBoardingAccelerateButton_int;
    if (step == OnboardingAccelerateBrakeTilt::Brake) return gm.onBoardingBrakeButton_int;
    return gm.onboardingTiltAction_int;
}

}  // namespace

// With flags 1, 1, 0 it stops at Tilt.
void OnboardingAccelerateBrakeTilt::Start() {
    GameManager& gm = *GameManager::instance;
    while (step < Done && StepFlag(gm, step) == 1) ++step;
    ShowStep();
}

void OnboardingAccelerateBrakeTilt::ShowStep() {
    // At Done no index matches, so all the tips are hidden.
    for (size_t i = 0; i < stepTip_GO.size(); ++i)
        if (stepTip_GO[i]) stepTip_GO[i]->SetActive(int(i) == step);
    // Nothing to watch once the last step is done.
    if (step == Done) SetEnabled(false);
}

bool OnboardingAccelerateBrakeTilt::StepDoneNow() const {
    const GameManager& gm = *GameManager::instance;
    switch (step) {
        case Accelerate: return gm.accelerationButtonPressed;
        case Brake: return gm.brakeButtonPressed;
        // A lean either way counts: -0.3 passes, exactly 0.25 doesn't.
        case Tilt: return std::fabs(CarController::TiltX()) > kTiltDone;
        default: return false;
    }
}

void OnboardingAccelerateBrakeTilt::Update() {
    if (!StepDoneNow()) return;
    StepFlag(*GameManager::instance, step) = 1;
    if (PlayerPrefsHandler* prefs = PlayerPrefsHandler::instance.get()) {
        if (step == Accelerate) prefs->SetAccelerationButtonControlForOnboardingInstruction(1);
        else if (step == Brake) prefs->SetBrakeOnboardingInstruction(1);
        else prefs->SetTiltAccelerationOnboardingInstruction(1);
    }
    ++step;
    ShowStep();
}

}  // namespace game
