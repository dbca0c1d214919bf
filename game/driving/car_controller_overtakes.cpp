// Overtakes: a vehicle that leaves the overtake box behind the car, close beside it, at high
// speed counts, and passes in quick succession build a combo.
#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/driving/car_controller.h"
#include "game/race_ui/game_play_ui.h"
#include "game/world/traffic_manager.h"

namespace game {

namespace {

constexpr float kDoubleOvertakeSeconds = 0.1f;
constexpr float kDoubleOvertakeScore = 2500;
// Seconds a challenge's clock gains for a pass and for a double pass.
constexpr float kOvertakeSeconds_Challenge = 0.1f;
constexpr float kDoubleOvertakeSeconds_Challenge = 0.3f;
constexpr int kLeft = 0, kMiddle = 1, kRight = 2;

bool ShowsOvertakePopUps(int mode) {
    return mode == GameModeId::Challenge || mode == GameModeId::Endless || mode == GameModeId::Chase ||
           mode == GameModeId::TimeTrial;
}

}  // namespace

void CarController::CrossedUserCar(float x, float z, const std::string& tag) {
    GameManager& gm = *GameManager::instance;
    const float now = engine::Time::time();
    if (gm.totalOvertakes >= 2 && now - lastOverTakeHappenedTime >= overtakeComboTiming) {
        gm.overtakeCombos = 1;
        overTakeComboBonus = 0;
        eventCombos = 0;
    }
    const float boxZ = overTakeMonitorTransform ? overTakeMonitorTransform->position().z : transform().position().z;
    const float carX = transform().position().x;
    if (!(z < boxZ && gm.HIGH_SPEED_MARK < float(gm.userCarSpeed) && std::fabs(carX - x) < closeOverTakeDistance)) return;
    gm.lastOverTookVehicleLaneNumber = TrafficManager::GetVehicleLaneNumber(x);
    ++gm.totalOvertakes;
    const int mode = gm.userLastSelectedGameMode;
    if (now - lastOverTakeHappenedTime < overtakeComboTiming) {
        ++gm.overtakeCombos;
        if (mode != GameModeId::FreeRide && mode != GameModeId::CareerRace) {
            gm.canDecrementComboSlider = true;
            comboSliderValue = gm.comboSliderValue = overtakeComboTiming;
        }
        challengeMaxCombo = std::max(challengeMaxCombo, gm.overtakeCombos);
        if (now - lastOverTakeHappenedTime < kDoubleOvertakeSeconds) {
            localScore += kDoubleOvertakeScore;
            runTimeEventHappened = true;
            runtimeEventType = 0;
            ShowOvertakePopUp(kMiddle, mode == GameModeId::Challenge ? kDoubleOvertakeSeconds_Challenge : kDoubleOvertakeScore);
        }
    }
    if (gm.maxComboCap > float(overTakeComboBonus)) overTakeComboBonus = gm.overtakeCombos * 100;
    ShowOvertakePopUp(x < carX ? kLeft : kRight,
                      mode == GameModeId::Challenge ? kOvertakeSeconds_Challenge : float(overTakeComboBonus));
    if (tag == "Truck") ++gm.trafficVechicleTruckCount;
    localScore += float(overTakeComboBonus);
    lastOverTakeHappenedTime = now;
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayNearMissSound(nearMiss);
}

// The score pop-up of a pass; the middle one is the double pass, which the top-down view
// also marks between the two lanes (not in a challenge, where it only adds seconds).
void CarController::ShowOvertakePopUp(int position, float value) {
    const GameManager& gm = *GameManager::instance;
    GamePlayUI* hud = GamePlayUI::instance.get();
    if (!hud || !ShowsOvertakePopUps(gm.userLastSelectedGameMode)) return;
    if (gm.cameraType != CameraTypeId::TopDown) {
        hud->DisplayScore(position, value);
        return;
    }
    if (position == kMiddle && gm.userLastSelectedGameMode != GameModeId::Challenge) hud->TopDownViewUserOverTakeMiddle();
    hud->DisplayScoreTopDownCamera(value);
}

}  // namespace game
