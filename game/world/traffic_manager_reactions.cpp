// What the traffic does about the player: the horn, contacts, crashes and respawn points.
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/world/traffic_manager.h"

namespace game {

namespace {
constexpr float kHornInterval = 3, kContactInterval = 3;
}

// Stores the player's lane on each call but answers the horn at most once in 3 seconds. Sounding
// it in an oncoming lane returns before lastHornedTime is set and so does not start the wait;
// finding nobody ahead does.
void TrafficManager::GoFastOrGiveWay() {
    GameManager& gm = *GameManager::instance;
    const int lane = GetVehicleLaneNumber(gm.userCarPosition.x);
    gm.userCarLaneNumber = lane;
    const float now = engine::Time::time();
    if (!(now - lastHornedTime > kHornInterval)) return;
    if (!gm.oneWay && lane <= 1) return;
    lastHornedTime = now;
    int addressed = -1;
    // The list runs from the rear of the lane, so the first vehicle beyond the player is the
    // nearest one.
    for (int w : LaneList(lane)) {
        if (dynamicVehicle[size_t(w)]->position().z > gm.userCarPosition.z) {
            addressed = w;
            break;
        }
    }
    if (addressed < 0) return;
    const size_t v = size_t(addressed);
    if (acceleration[v] >= 30 || dynamicVehicleOnOvertake[v]) return;
    // Moving over is tried first; the vehicle gets a higher top speed only if it is still in the
    // lane afterwards.
    CheckForLongDriveGapInAdjacentLanes(addressed, lane, 50);
    if (laneNumber[v] == lane && maxAcceleration[v] < 22) SetNewMaxAcceleration(addressed);
}

void TrafficManager::SetNewMaxAcceleration(int vehicle) {
    if (!IsValidVehicle(vehicle)) return;
    const size_t v = size_t(vehicle);
    if (dynamicVehicleWeight[v] >= 35) return;
    maxAcceleration[v] = float(engine::Random::Range(22, 30));
    // Twice the usual gain: top 24 with a duration of 6 seconds gives 8 per second, enough to go
    // from 0 to 24 in 3 seconds.
    accelerationFactor[v] = 2 * maxAcceleration[v] / topSpeedReachingDuration;
}

void TrafficManager::CollisionHappened(std::string_view vehicleName, float x, float y, float z) {
    const int i = GetTrafficVehicleNumber(vehicleName);
    if (!IsValidVehicle(i) || !dynamicVehicle[size_t(i)]) return;
    GameManager& gm = *GameManager::instance;
    const size_t v = size_t(i);
    lastCollidedTrafficVehicleIndexWithUserCar = i;
    const engine::Vector3 p = dynamicVehicle[v]->position();
    if (std::fabs(x - p.x) < 1.5f && dynamicVehicleWeight[v] >= 12 && gm.majorCollision)
        gm.postCollisionCameraCrash = true;

    const float now = engine::Time::time();
    // A major collision stops here, after the camera flag and the last-hit index are stored. So
    // does a contact within 3 seconds of the vehicle's last counted one.
    if (gm.majorCollision || !(now - trafficVehicleCollisionHappenedTime[v] > kContactInterval)) return;
    trafficVehicleCollisionHappenedTime[v] = now;
    // At a player speed of 100 the factor is 1.5. The next IntegrateSpeed cuts the result back to
    // the top speed, which the call below may raise first.
    acceleration[v] *= float(gm.userCarSpeed) / 200 + 1;
    // Behind the vehicle's middle: compared with the vehicle's own z, so it holds all along the road.
    const bool behindMiddle =
        z - p.z < (dynamicVehicleSize[v].z - 0.02f) * 0.85f * 0.5f - dynamicVehicleCenter[v].z;
    if (gm.userCarLastCollisionSide == CollisionSide::Front || (isMultiplayerMode && behindMiddle))
        AccelerateAtBeyondMaxSpeedOnCollision(i, x, y, z);
    if (Clip clip = HornClipFor(dynamicVehicleType[v]); clip && SoundManager::instance)
        SoundManager::instance->PlayTrafficVehicleHornSound(clip);
}

void TrafficManager::AccelerateAtBeyondMaxSpeedOnCollision(int vehicle, float, float, float z) {
    if (!IsValidVehicle(vehicle)) return;
    GameManager& gm = *GameManager::instance;
    const size_t v = size_t(vehicle);
    engine::Transform& t = *dynamicVehicle[v];
    const engine::Vector3 p = t.position();
    // Puts the vehicle's rear just ahead of the player's front, taking z as the middle of the
    // player's car. With lengths 4 and 5 and a centre at 0 this is 2 + 2.125 = 4.125; the lead
    // adds 4 more at the player's top speed.
    const float clear = gm.userCarLength * 0.5f + dynamicVehicleSize[v].z * 0.85f * 0.5f - dynamicVehicleCenter[v].z;
    const float lead = gm.topCarMaxSpeed > 0 ? gm.userCarAcceleration / gm.topCarMaxSpeed * 4 : 0;
    t.SetPosition({p.x, p.y, z + clear + lead});
    // In multiplayer, repeated hits take a top speed of 10 to 20 and then 40, where the doubling
    // ends because 40 is no longer below 30.
    if (maxAcceleration[v] < 30) {
        maxAcceleration[v] = isMultiplayerMode ? maxAcceleration[v] * 2 : 30;
        accelerationFactor[v] = maxAcceleration[v] / topSpeedReachingDuration;
    }
}

void TrafficManager::StopLastCollidedTrafficVehicle() {
    const int i = lastCollidedTrafficVehicleIndexWithUserCar;
    if (!IsValidVehicle(i)) return;
    acceleration[size_t(i)] = 10;
    GameManager::instance->postCollisionBackwardForce = upwardDrive[size_t(i)] ? 0.0f : 10.0f;
}

TrafficManager::Clip TrafficManager::HornClipFor(VehicleType type) const {
    // A horn array that is too short yields an empty clip, which CollisionHappened tests for
    // before it plays anything.
    auto clip = [&](int index) {
        return index < int(trafficVehicleHornsArray.size()) ? trafficVehicleHornsArray[size_t(index)] : Clip();
    };
    switch (type) {
        case VehicleType::Car:
        case VehicleType::Ambulance:
        case VehicleType::PoliceCar: return clip(engine::Random::Range(0, 6));
        case VehicleType::Bus: return clip(6);
        case VehicleType::Truck: return clip(7);
        case VehicleType::Van: return clip(8);
        default: return {};
    }
}

// Walks the lane from its rear for a vehicle just ahead of the camera with room in front of it.
engine::Vector3 TrafficManager::RebirthWalk(int lane, engine::Vector3 point) {
    const float cameraZ = CameraZ();
    // With the camera at 100 and vehicles at 95, 108, 115 and 140, the first is behind and
    // skipped, 108 has a gap of just 7, and 115 has 25, so the point lands at 125. Without a match
    // the caller's point stands.
    for (int w : LaneList(lane)) {
        const float z = dynamicVehicle[size_t(w)]->position().z;
        if (z - cameraZ > 20) break;
        if (z <= cameraZ) continue;
        const int f = dynamicVehicleForwardIndex[size_t(w)];
        if (f == -1 || dynamicVehicle[size_t(f)]->position().z - z > 20) {
            point.z = z + 10;
            break;
        }
    }
    rebirthPosition = point;
    return point;
}

engine::Vector3 TrafficManager::GetRebirthPositionForOneway() {
    GameManager& gm = *GameManager::instance;
    // The clamp keeps the selected car's number within 0..kCarCount - 1 before it is used as an
    // index.
    const float y = gm.carHeightAdjust[size_t(std::clamp(gm.userLastSelectedCar, 0, kCarCount - 1))];
    return RebirthWalk(1, {laneXValue[1], y, CameraZ() + 10});
}

// Without a match the point defaults to lane 2, 10 ahead of the camera, as on a one-way road.
engine::Vector3 TrafficManager::GetRebirthPositionForTwoway() {
    GameManager& gm = *GameManager::instance;
    const float y = gm.carHeightAdjust[size_t(std::clamp(gm.userLastSelectedCar, 0, kCarCount - 1))];
    return RebirthWalk(2, {laneXValue[2], y, CameraZ() + 10});
}

}  // namespace game
