// Driving decisions of same-direction vehicles: follow, brake, overtake, hurry the slow.
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/core/game_manager.h"
#include "game/world/traffic_manager.h"

namespace game {

namespace {

// Decides, per call, whether a vehicle accelerates, brakes, coasts or changes lane.
// ProcessTrafficVehicleInput measures the gaps to the player and to the vehicle linked ahead, then
// tries its rules in order, and most matches return at once. The forwardVehicle members are
// scratch values for the vehicle being processed, so LaneChangeWanted makes sense only after they
// have been measured. Lane changes are handed to the gap search, and the attempt time is stamped
// whether or not a lane was found.
constexpr float kPlayerCloseAhead = 40, kPlayerCloseSideways = 3, kBrakeBehindPlayerMinimum = 7;
constexpr float kFreeRoad = 50, kOvertakeMinimumGap = 20, kFollowingGap = 25, kNoLaneChangeGap = 6;
constexpr float kLaneChangeTopSpeed = 16.67f, kLaneChangeWeightLimit = 25;
constexpr float kHurryTopSpeed = 30;

}  // namespace

// The result is in seconds, compared with the time since the last attempt. A top speed of 40 gives
// 0.2, or 0.1 in a career race; 30 gives 30 and 14 gives 40. The multiplayer value of an hour all
// but rules out overtaking.
float TrafficManager::SetOverTakeScanInterval(float topSpeed) const {
    if (isMultiplayerMode) return 3600;
    if (topSpeed > 30) return IsMode(CareerRace) ? 0.1f : 0.2f;
    if (topSpeed > 14) return 30;
    return 40;
}

bool TrafficManager::CanStartLaneChange(int vehicle) const {
    const size_t v = size_t(vehicle);
    const float d = dynamicVehicleDistanceFromCamera[v];
    return d > dynamicVehicleOvertakeMinScanDistance[v] && d < dynamicVehicleOvertakeMaxScanDistance[v] &&
           !dynamicVehicleOnOvertake[v] && !someOneIsOvertaking && dynamicVehicleWeight[v] < kLaneChangeWeightLimit;
}

// Everything of a lane change but the gap window: speed, interval, room rules, and a vehicle
// ahead that is not faster.
bool TrafficManager::LaneChangeWanted(int vehicle) const {
    const size_t v = size_t(vehicle);
    // With no vehicle ahead both differences are 0, so the last clause holds and the other
    // conditions decide.
    return maxAcceleration[v] > kLaneChangeTopSpeed &&
           engine::Time::time() - dynamicVehicleLastOvertakeAttempt[v] > dynamicVehicleOvertakeScanTimeInterval[v] &&
           CanStartLaneChange(vehicle) &&
           (forwardVehicleDifferenceInMaxAcceleration >= 1 || forwardVehicleAccelerationDifference <= 0);
}

void TrafficManager::ProcessTrafficVehicleInput(int vehicle) {
    GameManager& gm = *GameManager::instance;
    const size_t v = size_t(vehicle);
    const engine::Vector3 p = dynamicVehicle[v]->position();
    const float now = engine::Time::time();
    const bool career = IsMode(CareerRace);

    // These defaults stand for an empty road: 300 lies beyond the free road limit of 50.
    forwardVehicleDistance = 300;
    forwardVehicleDifferenceInMaxAcceleration = 0;
    forwardVehicleAccelerationDifference = 0;
    distanceToUserCar = gm.userCarPosition.z - p.z;
    xDiffToUserCar = std::fabs(gm.userCarPosition.x - p.x);
    const int f = dynamicVehicleForwardIndex[v];
    if (f != -1) {
        const size_t fi = size_t(f);
        forwardVehicleDistance = dynamicVehicle[fi]->position().z - p.z;
        forwardVehicleDifferenceInMaxAcceleration = maxAcceleration[v] - maxAcceleration[fi];
        // Positive means the vehicle ahead is currently the faster one.
        forwardVehicleAccelerationDifference = acceleration[fi] - acceleration[v];
        const int o = overtakingVehicleIndex;
        // A vehicle cutting in may not be the linked neighbour yet still be close in front. It
        // then replaces the measured gap, and the zero difference lets the following rule brake
        // for it.
        if (someOneIsOvertaking && o != -1 && o != vehicle && acceleration[v] > 28) {
            const engine::Vector3 op = dynamicVehicle[size_t(o)]->position();
            if (std::fabs(p.x - op.x) < 3 && op.z - p.z > 0 && op.z - p.z < 25) {
                forwardVehicleDistance = op.z - p.z;
                forwardVehicleAccelerationDifference = 0;
            }
        }
    }
    dynamicVehicleOvertakingSteeringValue[v] = speedVsSteerFactor * acceleration[v];

    // A career vehicle that does not brake for the player still follows the vehicle ahead of
    // it (the rules below), or it would drive through that vehicle and out of its lane's order.
    if (distanceToUserCar > 0 && distanceToUserCar < kPlayerCloseAhead && xDiffToUserCar < kPlayerCloseSideways) {
        bool brakeForPlayer = true;
        if (career) {
            const int lane = laneNumber[v];
            if (now - dynamicVehicleLastOvertakeAttempt[v] > 4 && !someOneIsOvertaking && !dynamicVehicleOnOvertake[v] &&
                gm.userCarAcceleration < 18) {
                gm.userCarLaneNumber = GetVehicleLaneNumber(gm.userCarPosition.x);
                CheckForLongDriveGapInAdjacentLanes(vehicle, lane, 20);
                dynamicVehicleLastOvertakeAttempt[v] = now;
            }
            if (laneNumber[v] != lane) return;  // dodging: the measures above were of the lane it left
            // With the player 10 ahead at 15 and this vehicle at 25, it brakes. With the player 20
            // ahead it does not, and carries on to the following rules.
            brakeForPlayer = distanceToUserCar > 2 && distanceToUserCar < 15 && xDiffToUserCar < 3 &&
                             gm.userCarAcceleration < acceleration[v];
        }
        if (brakeForPlayer) {
            trafficVehicleStatus[v] = VehicleMovementStatus::Brake;
            // Allows a lower speed than usual behind the player; the free road rule below restores
            // the normal minimum.
            minAcceleration[v] = kBrakeBehindPlayerMinimum;
            return;
        }
    }

    if (forwardVehicleDistance > kFreeRoad && trafficVehicleStatus[v] != VehicleMovementStatus::Accel) {
        trafficVehicleStatus[v] = VehicleMovementStatus::Accel;
        minAcceleration[v] = isMultiplayerMode ? 7.5f : 8.5f;
        return;
    }

    const bool mayChangeLane = LaneChangeWanted(vehicle) && (!career || IsCareerRival(vehicle));
    if (forwardVehicleDistance >= kOvertakeMinimumGap && forwardVehicleDistance <= overtakeInitiatingDistance &&
        LaneChangeWanted(vehicle)) {
        // Ordinary career traffic leaves here with its status unchanged, so in this gap range it
        // neither overtakes nor starts braking.
        if (career && !IsCareerRival(vehicle)) return;
        CheckForLongDriveGapInAdjacentLanes(vehicle, laneNumber[v], forwardVehicleDistance);
        dynamicVehicleLastOvertakeAttempt[v] = now;
        return;
    }

    if (forwardVehicleDistance < kFollowingGap && forwardVehicleAccelerationDifference <= 0) {
        // Checked before the status becomes Brake, so the vehicle ahead is hurried once per
        // braking phase rather than on each call.
        if (trafficVehicleStatus[v] != VehicleMovementStatus::Brake && maxAcceleration[v] > kHurryTopSpeed && f != -1 &&
            maxAcceleration[size_t(f)] < kHurryTopSpeed) {
            if (IsCareerRival(vehicle) || IsChaseTarget(vehicle)) ChaseTargetCarForwardCommunicationToGoFaster(f);
            else SetNewMaxAcceleration(f);
        }
        // Must precede the lane search: a successful change sets the status to Accel, which would
        // otherwise be overwritten.
        trafficVehicleStatus[v] = VehicleMovementStatus::Brake;
        if (forwardVehicleDistance > kNoLaneChangeGap && mayChangeLane) {
            CheckForLongDriveGapInAdjacentLanes(vehicle, laneNumber[v], forwardVehicleDistance);
            dynamicVehicleLastOvertakeAttempt[v] = now;
        }
        return;
    }

    // Faster vehicles release the brake earlier. At a gap of 30 a top speed of 40 resumes, while
    // one of 25 has to wait until the gap exceeds 35.
    if (forwardVehicleDistance > 20 && (forwardVehicleDistance > 35 || maxAcceleration[v] > 30) &&
        trafficVehicleStatus[v] == VehicleMovementStatus::Brake) {
        trafficVehicleStatus[v] = VehicleMovementStatus::Accel;
    } else if (!IsCareerRival(vehicle) && !IsChaseTarget(vehicle) && !isMultiplayerMode) {
        trafficVehicleStatus[v] = VehicleMovementStatus::NoAccel;
    }
}

void TrafficManager::CheckForOppositeLaneFrontLightBlink(int vehicle) {
    const size_t v = size_t(vehicle);
    if (upwardDrive[v]) return;
    GameManager& gm = *GameManager::instance;
    // With the player at positive x the flag keeps its last value, as it does for vehicles beyond
    // the far limit.
    if (gm.userCarXPosition > 0) return;
    const float ahead = dynamicVehicleDistanceFromCamera[v];
    if (ahead <= oppositeLaneBlinkLightDistance) canBlinkFrontLight[v] = false;
    else if (ahead <= oppositeLaneNearByLimitDistance) canBlinkFrontLight[v] = true;
}

}  // namespace game
