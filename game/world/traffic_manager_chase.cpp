// Chase targets: the fast cars the player must catch, one target at a time.
#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/math/format.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "game/core/game_manager.h"
#include "game/race_ui/game_play_ui.h"
#include "game/world/traffic_manager.h"

namespace game {

// Keeps a chase going: sets how many catches the level needs, gives target cars their speed, and
// tracks the gap between player and target. SetUpChase has to run before tracking starts, because
// it resets the catch count and the goal that each update compares. An update copies the target's
// position to the game manager and the markers, and a gap below zero counts as a catch and moves
// targetIndex to another car. Lane weaving for the target and career rivals, and the clearing of
// presentation objects other modes don't use, are handled here too.
int TrafficManager::ChaseTargetCount(int chaseLevel) {
    if (chaseLevel < 4) return 2;
    if (chaseLevel < 7) return 3;
    return 4;
}

void TrafficManager::SetUpChase() {
    GameManager& gm = *GameManager::instance;
    gm.numberOfSuccessfulChases = 0;
    gm.numberOfChaseTargets = ChaseTargetCount(gm.chaseModeLevelNumber);
}

// The cap stops growth at level 25. Level 5 gives base 35 and a draw of 35 to 54, while level 25
// and above draw 55 to 74, since the integer range leaves out its upper end.
float TrafficManager::SetMaxAccelerationForRealChaseCar() const {
    const int level = GameManager::instance ? GameManager::instance->chaseModeLevelNumber : 0;
    const int base = std::min(level + 30, 55);
    return float(engine::Random::Range(base, base + 20));
}

// Called for a slow vehicle blocking a chase target or career rival. It raises the ceiling and the
// rate together, leaving the current acceleration value to catch up.
void TrafficManager::ChaseTargetCarForwardCommunicationToGoFaster(int vehicle) {
    if (!IsValidVehicle(vehicle)) return;
    maxAcceleration[size_t(vehicle)] = 35;
    accelerationFactor[size_t(vehicle)] = 35 / topSpeedReachingDuration;
}

void TrafficManager::SetChaseCarBodyColor(int vehicle) {
    // The number advances before the null checks, so a car without a renderer still uses up one of
    // the twelve colours.
    chaseCarColorNumber = (chaseCarColorNumber + 1) % 12;
    engine::Renderer* body = dynamicVehicleBodyRenderer[size_t(vehicle)].get();
    GameManager* gm = GameManager::instance.get();
    if (body && gm && body->material()) body->material()->SetColor(gm->chaseCarsColorCodees[size_t(chaseCarColorNumber)]);
}

void TrafficManager::GiveChaseTargetSpeed(int vehicle, float extraAccelerationFactor) {
    const size_t v = size_t(vehicle);
    maxAcceleration[v] = SetMaxAccelerationForRealChaseCar();
    dynamicVehicleTimeToReposition[v] = 0;
    // The rate is derived from the ceiling drawn just above, so that draw must come first. A
    // ceiling of 45 with a duration of 5 and an extra of 6 gives 15.
    accelerationFactor[v] = maxAcceleration[v] / topSpeedReachingDuration + extraAccelerationFactor;
    dynamicVehicleOvertakeScanTimeInterval[v] = SetOverTakeScanInterval(maxAcceleration[v]);
}

void TrafficManager::SetAndUpdateTargetForChase(int target) {
    if (!IsValidVehicle(target) || !dynamicVehicle[size_t(target)]) return;
    GameManager& gm = *GameManager::instance;
    const size_t t = size_t(target);
    const engine::Vector3 front = dynamicVehicleFrontLimit[t] ? dynamicVehicleFrontLimit[t]->position()
                                                              : dynamicVehicle[t]->position();
    gm.targetTrafficPosition = front;
    if (targetPointer) targetPointer->SetPosition(dynamicVehicle[t]->position() + engine::Vector3(0, 3.5f, 0));
    if (targetFinishLineTransform) targetFinishLineTransform->SetPosition({0, 0.3f, front.z});
    // Measured front to front along z: positive while the target leads, negative once the player's
    // front has passed it.
    targetDistance = front.z - gm.userCarFrontLimitPosition.z;
    if (targetDistance_TopDownTransform)
        targetDistance_TopDownTransform->SetPosition({front.x, 3.3f, gm.userCarFrontLimitPosition.z + 25});
    if (targetDistance_TopDown_Text) {
        std::string shown = engine::Format::Fixed(targetDistance, 0);
        if (shown != targetDistance_TopDown_Text->text) targetDistance_TopDown_Text->text = std::move(shown);
    }
    // canDisableArrow remembers the last state, so the objects are switched only when the gap
    // crosses 99.
    const bool hide = targetDistance < 99;
    if (hide != canDisableArrow) {
        canDisableArrow = hide;
        if (arrow) arrow->gameObject().SetActive(!hide);
        if (targetDistance_TopDownTransform) targetDistance_TopDownTransform->gameObject().SetActive(!hide);
    }

    // The second test stops counting once the goal is met, even if the player stays ahead of the
    // last target.
    if (targetDistance >= 0 || gm.numberOfSuccessfulChases >= gm.numberOfChaseTargets) return;
    ++gm.numberOfSuccessfulChases;
    if (GamePlayUI* hud = GamePlayUI::instance.get()) hud->ChaseCompletedUIAnim(gm.numberOfSuccessfulChases);
    if (gm.numberOfSuccessfulChases >= gm.numberOfChaseTargets) return;
    int next = -1;
    // Starting at 40 rules out cars at that distance or nearer, so the next target needs a real
    // lead.
    float farthest = 40;
    for (int i = 0; i < VehicleCount(); ++i) {
        const size_t v = size_t(i);
        if (dynamicVehicleType[v] != VehicleType::ChaseCar || !upwardDrive[v]) continue;
        if (dynamicVehicleDistanceFromCamera[v] > farthest) {
            farthest = dynamicVehicleDistanceFromCamera[v];
            next = i;
        }
    }
    // With no chase car far enough ahead, any of the first twenty indices may be drawn; a fleet of
    // 12 gives 0 to 11.
    if (next < 0) next = engine::Random::Range(0, std::min(20, VehicleCount()));
    targetIndex = next;
    GiveChaseTargetSpeed(next, 6);
}

void TrafficManager::DrawWaveOffset(int vehicle) {
    if (!IsChaseTarget(vehicle) && !IsCareerRival(vehicle)) return;
    const size_t v = size_t(vehicle);
    const float now = engine::Time::time();
    // More than 0.6 seconds must pass between draws, so a car holds each offset for a while
    // instead of jittering every call.
    if (now - lastWaveTiming[v] <= 0.6f) return;
    static constexpr float kOffsets[3] = {-0.6f, 0, 0.6f};
    expectedXpos[v] = laneXValue[size_t(laneNumber[v])] + kOffsets[engine::Random::Range(0, 3)];
    lastWaveTiming[v] = now;
}

void TrafficManager::PrepareChaseAndCareerPresentation() {
    GameManager* gm = GameManager::instance.get();
    if (gm && Location() == MountainNight && targetDistance_TopDown_Text)
        targetDistance_TopDown_Text->color = engine::Color(0.945f, 0.6941f, 0.0862f, 1);
    if (!IsMode(Chase)) {
        for (auto* go : {&targetPointer_GO, &targetFinishLineTransform_GO, &targetDistance_TopDownTransform_GO,
                         &targetDistance_TopDown_Text_GO})
            if (*go) engine::SceneObject::Destroy(go->get());
    }
    if (!IsMode(CareerRace)) {
        playerPos_Go = nullptr;
        playerPosMat_Array.clear();
    }
}

}  // namespace game
