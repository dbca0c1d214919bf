// The per-frame loop: speed, steering, snow sway, oncoming lanes and recycling.
#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"
#include "game/world/traffic_manager.h"

namespace game {

namespace {

bool IsEmergency(TrafficManager::VehicleType t) {
    return t == TrafficManager::VehicleType::Ambulance || t == TrafficManager::VehicleType::PoliceCar;
}

// A vehicle below this weight sways on snow, and SteerSameDirectionVehicle then leaves its yaw to
// SwayOnSnow.
constexpr float kSnowLightWeight = 15;

}  // namespace

void TrafficManager::Update() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || gm->isGamePaused || gm->stopGameMovements || !trafficVehiclesCreated) return;
    if (isMultiplayerMode && !gm->canStartRace) return;
    const float dt = engine::Time::deltaTime();
    const float cameraZ = CameraZ();
    for (int i = 0; i < VehicleCount(); ++i) {
        if (!dynamicVehicle[size_t(i)]) continue;
        MoveVehicle(i, *gm, dt, cameraZ);
    }
}

// The order matters: IntegrateSpeed sets the speed, the two overrides may then force it to the
// minimum, and SteerSameDirectionVehicle spends the result on movement. Recycling comes last
// because it needs the new position.
void TrafficManager::MoveVehicle(int i, GameManager& gm, float dt, float cameraZ) {
    const size_t v = size_t(i);
    if (upwardDrive[v]) ProcessTrafficVehicleInput(i);
    IntegrateSpeed(i, dt);
    engine::Transform& t = *dynamicVehicle[v];
    const bool heldOpponents = IsMode(Chase) || IsMode(CareerRace) || isMultiplayerMode;
    if (!heldOpponents && upwardDrive[v] && t.position().z - cameraZ > TARFFIC_SLOWDOWN_DISTANCE)
        acceleration[v] = minAcceleration[v];
    if (IsCareerRival(i) && !gm.gameStarted) acceleration[v] = minAcceleration[v];

    if (upwardDrive[v]) SteerSameDirectionVehicle(i, dt, Location() == Snow);
    else MoveOncomingVehicle(i, dt, gm);

    dynamicVehicleDistanceFromCamera[v] = t.position().z - cameraZ;
    CheckForOppositeLaneFrontLightBlink(i);
    if (IsMode(CareerRace))
        for (int s = 0; s <= gm.careerRaceModeNumberOfOpponents; ++s) UpdateCareerRaceModeVehicles(s);
    if (IsMode(Chase) && engine::Time::time() > vehiclesCreatedTime + 0.5f) SetAndUpdateTargetForChase(targetIndex);
    CheckForRecycling(i, cameraZ);
}

// Here acceleration[v] is the current speed, bounded by minAcceleration[v] and maxAcceleration[v],
// while accelerationFactor[v] is the gain per second.
void TrafficManager::IntegrateSpeed(int i, float dt) {
    const size_t v = size_t(i);
    float& speed = acceleration[v];
    const float top = maxAcceleration[v];
    switch (trafficVehicleStatus[v]) {
        case VehicleMovementStatus::Accel:
            speed += accelerationFactor[v] * dt;
            dynamicVehicleBrakeLightStatus[v] = 0;
            break;
        case VehicleMovementStatus::Brake:
            // Braking sheds the top speed once per second, and twice as fast while still above 20.
            // With top 30, dt 0.1 and speed 25, the first line gives 22 and the second 19.
            speed -= top * dt;
            if (speed > 20) speed -= top * dt;
            // Judged before the clamp below, so the brake light goes out in the same frame the
            // speed gets down to its minimum.
            dynamicVehicleBrakeLightStatus[v] = speed > minAcceleration[v] ? 1 : 0;
            break;
        case VehicleMovementStatus::NoAccel:
            speed -= top / minimumSpeedReachingDuration * dt;
            dynamicVehicleBrakeLightStatus[v] = 0;
            break;
        default:
            break;
    }
    if (speed > top) speed = top;
    if (speed <= minAcceleration[v]) speed = minAcceleration[v];
}

// Turns the gap between expectedXpos and the current x into a heading and moves along it. A lane
// change therefore needs no more than a new expectedXpos; the vehicle crosses over during the
// following frames.
void TrafficManager::SteerSameDirectionVehicle(int i, float dt, bool snow) {
    const size_t v = size_t(i);
    engine::Transform& t = *dynamicVehicle[v];
    engine::Vector3 p = t.position();
    const float speed = acceleration[v];
    const float xSteer = expectedXpos[v] - p.x;
    // This dead zone keeps the turn from changing sign from frame to frame around the target.
    if (std::fabs(xSteer) < 0.1f) {
        t.SetPosition({p.x, p.y, p.z + speed * dt});
        DrawWaveOffset(i);
        if (snow && dynamicVehicleWeight[v] < kSnowLightWeight && speed > 20) SwayOnSnow(i, dt);
        return;
    }
    if (std::fabs(xSteer) < 0.33f && dynamicVehicleOnOvertake[v]) ReleaseOvertake(i);

    const float required = std::clamp(xSteer / laneWidth, -1.0f, 1.0f);
    const float cap = maxAcceleration[v] < 42 ? 12.0f : 16.0f;
    const float rate = std::min(dynamicVehicleOvertakingSteeringValue[v] * dynamicVehicleOvertakeSteerSpeed[v], cap);
    dynamicVehicleMaximumSteering[v] = rate;
    float& angle = dynamicVehicleCurrentSteeringAngle[v];
    angle += (required > 0 ? 1.0f : -1.0f) * rate * dt;
    // The allowed angle shrinks with the remaining gap, which straightens the vehicle as it nears
    // its lane. Half a lane off at rate 12, required is 0.5 and the limit 6 degrees; a quarter of
    // a lane off, it is 3.
    const float limit = std::fabs(required * rate);
    angle = std::clamp(angle, -limit, limit);
    if (!(snow && dynamicVehicleWeight[v] < kSnowLightWeight))
        t.SetEulerAngles({0, angle * weightBasedSwing[v], 0});
    if (dynamicVehicleBodyTransform[v]) dynamicVehicleBodyTransform[v]->SetLocalEulerAngles({0, 0, angle * 0.5f});
    // Splitting the step by sine and cosine keeps the distance covered at speed * dt however sharp
    // the turn.
    const float step = speed * dt;
    t.SetPosition({p.x + step * std::sin(angle * DEG2RAD), p.y, p.z + step * std::cos(angle * DEG2RAD)});
}

// Light vehicles sway on snow; the direction flips only once, as the yaw first reads past 10
// on the engine's 0..360 scale.
void TrafficManager::SwayOnSnow(int i, float dt) {
    const size_t v = size_t(i);
    float& phase = dynamicVehicleDriftAngle[v];
    // The phase is in degrees and moves by 75 a second, so one full sway takes 360 / 75 = 4.8
    // seconds and swings the yaw 5 degrees to either side.
    phase += (dynamicVehicleDriftDirection[v] == 1 ? 75.0f : -75.0f) * dt;
    const float yaw = 5 * std::sin(phase * 3.14f / 180);
    dynamicVehicle[v]->SetEulerAngles({0, yaw, 0});
    const float readBack = std::fmod(yaw + 360.0f, 360.0f);
    if (dynamicVehicleDriftDirection[v] == 1 && readBack > 10) dynamicVehicleDriftDirection[v] = 0;
    else if (dynamicVehicleDriftDirection[v] == 0 && readBack < -10) dynamicVehicleDriftDirection[v] = 1;
}

void TrafficManager::MoveOncomingVehicle(int i, float dt, const GameManager& gm) {
    const size_t v = size_t(i);
    engine::Transform& t = *dynamicVehicle[v];
    engine::Vector3 p = t.position();
    const int lane = laneNumber[v];
    const float laneSpeed = lane == 0 ? lane0VehicleMaxSpeed : lane1VehicleMaxSpeed;
    // Oncoming vehicles run towards lower z, pinned to the lane's x, at a speed taken from the
    // lane and not from acceleration[v]. With userCarAcceleration at 30, another 21 is added.
    t.SetPosition({laneXValue[size_t(lane)], p.y, p.z - dt * (laneSpeed + 0.7f * gm.userCarAcceleration)});
}

// Clears the overtaking slot shared by all vehicles as well as this one's own state, so call it
// just for a vehicle with dynamicVehicleOnOvertake set; otherwise another vehicle's slot would be
// lost.
void TrafficManager::ReleaseOvertake(int i) {
    dynamicVehicleIndicatorStatus[size_t(i)] = 0;
    dynamicVehicleOnOvertake[size_t(i)] = false;
    someOneIsOvertaking = false;
    overtakingVehicleIndex = -1;
}

void TrafficManager::CheckForRecycling(int i, float cameraZ) {
    GameManager& gm = *GameManager::instance;
    if (gm.gameOver || gm.reBirth) return;
    const size_t v = size_t(i);
    // The time test holds an emergency vehicle back until the wait drawn in DrawRecycledSpeed is
    // over. Other vehicles have 0 there and pass at once.
    if (cameraZ - dynamicVehicle[v]->position().z > REPOSITION_DISTANCE &&
        engine::Time::time() >= dynamicVehicleTimeToReposition[v])
        RecycleVehicle(i, cameraZ);
}

void TrafficManager::RecycleVehicle(int i, float cameraZ) {
    const size_t v = size_t(i);
    engine::Transform& t = *dynamicVehicle[v];
    if (isMultiplayerMode) t.gameObject().SetActive(false);

    int lane;
    // A one-way road is filled in turn through lanes 0 to 3. On a two-way road the direction picks
    // the pair, 2 or 3 for same-direction vehicles and 0 or 1 for oncoming ones, as the integer
    // range leaves out its upper end.
    if (OneWay()) {
        lane = linearLaneNumber;
        linearLaneNumber = (linearLaneNumber + 1) % 4;
    } else {
        lane = upwardDrive[v] ? engine::Random::Range(2, 4) : engine::Random::Range(0, 2);
    }
    t.SetEulerAngles({0, upwardDrive[v] ? 0.0f : 180.0f, 0});

    canBlinkFrontLight[v] = false;
    const int last = lanesLastVehicleIndex[size_t(lane)];
    const float lastZ = last >= 0 && dynamicVehicle[size_t(last)] ? dynamicVehicle[size_t(last)]->position().z : cameraZ;
    const float base = lastZ + 40 + densitySpacing;
    // With the lane's last vehicle at 500 and densitySpacing 10, base is 550 and a career race
    // uses 750. The other modes also keep the new place at least NO_TRAFFIC_DISTANCE ahead of the
    // camera.
    const float z = IsMode(CareerRace) ? base + 200 : std::max(base, cameraZ + NO_TRAFFIC_DISTANCE);

    expectedXpos[v] = laneXValue[size_t(lane)];
    if (IsEmergency(dynamicVehicleType[v])) siereneStatus[v] = engine::Random::Range(0, 2);
    // A vehicle can fall behind in the middle of an overtake; without this the shared slot would
    // stay taken.
    if (dynamicVehicleOnOvertake[v]) ReleaseOvertake(i);
    dynamicVehicleLastOvertakeAttempt[v] = engine::Time::time();

    t.SetPosition({laneXValue[size_t(lane)], 0, z});
    if (last < 0 || z > lastZ) lanesLastVehicleIndex[size_t(lane)] = i;

    // laneNumber[v] must still name the old lane during the list removal and the handover of the
    // lane's front, so it is overwritten after them.
    UnlinkVehicle(i);
    FindAndRemoveTrafficVehicleFromItsLaneList(i, laneNumber[v]);
    if (laneNumber[v] != lane) HandOverLaneFront(i, laneNumber[v]);
    AddLaneVehiclesList(lane, i);
    laneNumber[v] = lane;
    trafficVehicleStatus[v] = VehicleMovementStatus::Accel;
    trafficVehicleCollisionHappenedTime[v] = -1;
    DrawRecycledSpeed(i);
}

void TrafficManager::DrawRecycledSpeed(int i) {
    const size_t v = size_t(i);
    if (IsEmergency(dynamicVehicleType[v]) && !IsMode(TimeTrial) && !IsMode(CareerRace)) {
        maxAcceleration[v] = float(engine::Random::Range(30, 50));
        dynamicVehicleTimeToReposition[v] = engine::Time::time() + engine::Random::Range(180.0f, 300.0f);
    } else {
        maxAcceleration[v] = float(engine::Random::Range(10, 19));
        dynamicVehicleTimeToReposition[v] = 0;
    }
    if (dynamicVehicleType[v] == VehicleType::ChaseCar) SetChaseCarBodyColor(i);
    // This gain would take a vehicle from 0 to its top speed in topSpeedReachingDuration, but a
    // recycled one starts at the top speed.
    accelerationFactor[v] = maxAcceleration[v] / topSpeedReachingDuration;
    acceleration[v] = maxAcceleration[v];
    dynamicVehicleOvertakeScanTimeInterval[v] = SetOverTakeScanInterval(maxAcceleration[v]);
}

}  // namespace game
