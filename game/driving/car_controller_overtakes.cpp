// Overtakes: a vehicle that leaves the overtake box behind the car, close beside it, at high
// speed counts, and passes in quick succession build a combo.
#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/driving/car_controller.h"
#include "game/world/traffic_manager.h"

namespace game {

namespace {

constexpr float kDoubleOvertakeSeconds = 0.1f;
constexpr float kDoubleOvertakeScore = 2500;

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
    if (now - lastOverTakeHappenedTime < overtakeComboTiming) {
        ++gm.overtakeCombos;
        const int mode = gm.userLastSelectedGameMode;
        if (mode != GameModeId::FreeRide && mode != GameModeId::CareerRace) {
            gm.canDecrementComboSlider = true;
            comboSliderValue = gm.comboSliderValue = overtakeComboTiming;
        }
        challengeMaxCombo = std::max(challengeMaxCombo, gm.overtakeCombos);
        if (now - lastOverTakeHappenedTime < kDoubleOvertakeSeconds) {
            localScore += kDoubleOvertakeScore;
            runTimeEventHappened = true;
            runtimeEventType = 0;
        }
    }
    if (gm.maxComboCap > float(overTakeComboBonus)) overTakeComboBonus = gm.overtakeCombos * 100;
    if (tag == "Truck") ++gm.trafficVechicleTruckCount;
    localScore += float(overTakeComboBonus);
    lastOverTakeHappenedTime = now;
    if (SoundManager* sound = SoundManager::instance.get()) sound->PlayNearMissSound(nearMiss);
}

void CarController::DecrementComboSlider() {
    GameManager& gm = *GameManager::instance;
    if (gm.canDecrementComboSlider) {
        comboSliderValue -= engine::Time::deltaTime();
        if (comboSliderValue <= 0) gm.canDecrementComboSlider = false;
    }
    gm.comboSliderValue = comboSliderValue;
}

}  // namespace game
