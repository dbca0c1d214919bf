/*
 * Keeps a fixed set of cars driving along four lanes without end. Start sizes one array per car
 * property, all indexed by the same car number, and CreateCar fills them; Update then hands each
 * car to DriveCar, which speeds it up, moves it and sends it back once it is too far out. Cars are
 * reused, not created or destroyed, after Start.
 */
#include "game/world/landing_traffic_manager.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"

namespace game {

namespace {
bool InGarage() {
    GameManager* gm = GameManager::instance.get();
    return gm && gm->currentScene == SceneName::Garage;
}
}  // namespace

void LandingTrafficManager::Start() {
    GameManager* gm = GameManager::instance.get();
    if (InGarage()) {
        // Must be set before the lane loop below, which takes its starting z from here.
        spwaningZPosition = 90;
        repositionZPositionBuffer = 90;
        repositionAt = -80;
    }
    for (int lane = 0; lane < 4; ++lane) {
        lastCreatedZPosition[size_t(lane)] = -spwaningZPosition;
        // CreateCar gives the cars of a lane this same top speed and the same acceleration, so
        // their gaps hold while they drive.
        maxAccelerationForParticularLane[size_t(lane)] = engine::Random::Range(8.0f, 15.0f);
    }
    densitySpacing = 100 - trafficDensity;
    const size_t n = size_t(totalTrafficVehicles);
    dynamicVehicle.assign(n, {});
    drivingDirectionMultiplier.assign(n, 1);
    acceleration.assign(n, 0);
    accelerationFactor.assign(n, 0);
    maxAcceleration.assign(n, 0);
    laneNumber.assign(n, 0);
    canMoveTheVehicle.assign(n, true);
    trafficVehicleRepositionedTime.assign(n, 0);
    const bool inRoom = gm && (gm->inGlobalRoom || gm->inPrivateRoom);
    // CreateCar picks one of four models, so with fewer the road stays empty; the arrays are sized
    // by then, and Update skips their null entries.
    if (trafficVehicles.size() < 4) return;
    for (int i = 0; i < totalTrafficVehicles; ++i) CreateCar(i, inRoom);
}

void LandingTrafficManager::CreateCar(int i, bool inRoom) {
    const size_t v = size_t(i);
    const int lane = randomLaneIndex = engine::Random::Range(0, 4);
    lastCreatedZPosition[size_t(lane)] += 20;
    engine::SceneObject* car = engine::Instantiate(trafficVehicles[size_t(engine::Random::Range(0, 4))]);
    if (inRoom && multiplayerLobby_Transform) car->transform().SetParent(multiplayerLobby_Transform.get());
    // In the garage the cars drive on the manager's own road, laid out behind the shown car.
    else if (InGarage()) car->transform().SetParent(&transform());
    car->SetName("TrafficVehicle_" + std::to_string(i));
    const bool oncoming = !oneWay && lane < 2;
    drivingDirectionMultiplier[v] = oncoming ? -1.0f : 1.0f;
    car->transform().SetLocalEulerAngles({0, oncoming ? 180.0f : 0.0f, 0});
    // With a start of -90 and a spacing of 20, car 2, if first in its lane, gets -90 + 20 + 40 =
    // -30, which becomes 30 for an oncoming car.
    car->transform().SetLocalPosition({laneXValue[size_t(lane)], trafficVehicleHeight,
                                       (lastCreatedZPosition[size_t(lane)] + densitySpacing * float(i)) * drivingDirectionMultiplier[v]});
    car->transform().SetLocalScale({VEHICLE_SCALE, VEHICLE_SCALE, VEHICLE_SCALE});
    dynamicVehicle[v] = &car->transform();
    laneNumber[v] = lane;
    canMoveTheVehicle[v] = true;
    acceleration[v] = 0;
    maxAcceleration[v] = maxAccelerationForParticularLane[size_t(lane)];
    accelerationFactor[v] = maxAcceleration[v] / topSpeedReachingDuration;
}

void LandingTrafficManager::Update() {
    const bool garage = InGarage();
    const float dt = engine::Time::deltaTime(), now = engine::Time::time();
    for (int i = 0; i < int(dynamicVehicle.size()); ++i)
        if (dynamicVehicle[size_t(i)]) DriveCar(i, garage, dt, now);
}

// A car far enough away goes back to its restart point in its lane and waits there.
void LandingTrafficManager::DriveCar(int i, bool garage, float dt, float now) {
    const size_t v = size_t(i);
    engine::Transform& t = *dynamicVehicle[v];
    if (canMoveTheVehicle[v]) {
        if (acceleration[v] <= maxAcceleration[v]) acceleration[v] += accelerationFactor[v] * dt;
        else acceleration[v] = maxAcceleration[v];
        engine::Vector3 p = t.localPosition();
        t.SetLocalPosition({p.x, p.y, p.z + acceleration[v] * drivingDirectionMultiplier[v] * dt});
    }
    // Garage cars are children of the manager, so their distance is measured along its own road.
    const float z = garage ? t.localPosition().z : t.position().z;
    // The restart point must lie nearer than this limit, as 80 does against 90 in the garage.
    // Otherwise the test would pass again in each frame, renew the waiting time and never let the
    // car go.
    if (std::fabs(z) >= repositionZPositionBuffer) {
        t.SetLocalPosition({laneXValue[size_t(laneNumber[v])], trafficVehicleHeight, repositionAt * drivingDirectionMultiplier[v]});
        canMoveTheVehicle[v] = false;
        trafficVehicleRepositionedTime[v] = now;
    }
    // The speed is not reset while waiting, so the car leaves as fast as it arrived.
    if (!canMoveTheVehicle[v] && now - trafficVehicleRepositionedTime[v] >= trafficVehicleWaitingTime) canMoveTheVehicle[v] = true;
}

}  // namespace game
