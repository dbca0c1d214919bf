// Creation of the race's vehicles: lanes, templates, placement and speeds per mode.
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/renderer.h"
#include "game/core/game_manager.h"
#include "game/world/traffic_data.h"
#include "game/world/traffic_manager.h"

namespace game {

namespace {

// Builds the fleet at the start of a race, either from a prepared layout or from random draws.
// CreateVehicles first resizes and resets the per-vehicle arrays and the race records, then
// creates vehicles in index order. For each one, a lane and a template are chosen, the object is
// instantiated and linked into its lane, and then it gets a position and speeds. The steps share
// randomLaneIndex, the per-lane z cursors and the creation counters, so their order affects the
// result. Chase openings and career rivals take special branches at several of these steps.
bool IsEmergency(TrafficManager::VehicleType t) {
    return t == TrafficManager::VehicleType::Ambulance || t == TrafficManager::VehicleType::PoliceCar;
}

// The first four templates double as the chase cars, and the first four vehicle indices map
// straight onto them. Reordering trafficVehicles would change which cars chases and rivals use.
constexpr int kChaseTemplates = 4;

}  // namespace

// Uses assign rather than resize, so a second call also overwrites values left from an earlier
// race. It must run before any vehicle is created, since creation writes by index without growing
// the arrays.
void TrafficManager::AllocateVehicleArrays(int count) {
    const size_t n = size_t(count);
    dynamicVehicle.assign(n, {});
    dynamicVehicleFrontLimit.assign(n, {});
    dynamicVehicleBodyTransform.assign(n, {});
    // In both link arrays -1 means no neighbour, which the driving and lane code test before using
    // a link as an index.
    dynamicVehicleForwardIndex.assign(n, -1);
    dynamicVehicleBackwardIndex.assign(n, -1);
    dynamicVehicleLastOvertakeAttempt.assign(n, 0);
    dynamicVehicleOnOvertake.assign(n, false);
    dynamicVehicleMaximumSteering.assign(n, 0);
    dynamicVehicleCurrentSteeringAngle.assign(n, 0);
    weightBasedSwing.assign(n, 1);
    dynamicVehicleSize.assign(n, {});
    dynamicVehicleCenter.assign(n, {});
    dynamicVehicleWeight.assign(n, 0);
    dynamicVehicleDriftDirection.assign(n, 1);
    dynamicVehicleDriftAngle.assign(n, 0);
    dynamicVehicleIndicatorStatus.assign(n, 0);
    dynamicVehicleBrakeLightStatus.assign(n, 0);
    dynamicVehicleOvertakingSteeringValue.assign(n, 0.5f);
    dynamicVehicleOvertakeScanTimeInterval.assign(n, 0);
    dynamicVehicleOvertakeSteerSpeed.assign(n, 1);
    dynamicVehicleOvertakeMaxScanDistance.assign(n, 150);
    dynamicVehicleOvertakeMinScanDistance.assign(n, 20);
    dynamicVehicleBodyRenderer.assign(n, {});
    dynamicVehicleTimeToReposition.assign(n, 0);
    dynamicVehicleDistanceFromCamera.assign(n, 0);
    upwardDrive.assign(n, true);
    acceleration.assign(n, 0);
    accelerationFactor.assign(n, 0);
    maxAcceleration.assign(n, 0);
    minAcceleration.assign(n, 8.5f);
    trafficVehicleStatus.assign(n, VehicleMovementStatus::Accel);
    trafficVehicleCollisionHappenedTime.assign(n, -1);
    laneNumber.assign(n, 0);
    expectedXpos.assign(n, 0);
    canBlinkFrontLight.assign(n, false);
    dynamicVehicleType.assign(n, VehicleType::None);
    siereneStatus.assign(n, 0);
    lastWaveTiming.assign(n, 0);
    // Lane changes insert into these lists every frame; they never grow past the fleet.
    for (int lane = 0; lane < 4; ++lane) {
        LaneList(lane).clear();
        LaneList(lane).reserve(n);
    }
}

// A null layout means lanes, templates and speeds are drawn at random.
void TrafficManager::CreateVehicles(const TrafficData* layout) {
    GameManager& gm = *GameManager::instance;
    vehiclesCreatedTime = engine::Time::time();
    AllocateVehicleArrays(totalTrafficVehicles);
    if (IsMode(CareerRace)) {
        // One slot per opponent plus one extra at the end. With 3 opponents the race records hold
        // 4 entries and the last rank starts as 3, while the arrays sized racers - 1 cover the
        // opponents alone. Zero opponents still leaves one valid slot.
        const size_t racers = size_t(gm.careerRaceModeNumberOfOpponents) + 1;
        gm.careerRaceModeCarsZPos.assign(racers, 0);
        gm.careerRacePlayersRankIndex.assign(racers, 0);
        gm.playersCompletedTheRace.assign(racers, false);
        gm.playersCompletedTheRaceTime.assign(racers, 0);
        gm.playersHighSpeedInTheRace.assign(racers, 0);
        gm.careerRacePlayersRankIndex[racers - 1] = int(racers - 1);
        careerRaceModeCarsMaxAccel.assign(racers - 1, 0);
        careerRaceModeCarsDfaultMaxAccel.assign(racers - 1, 0);
        positionsOfthePlayersRenderer_Array.assign(racers - 1, {});
    }
    gm.postCollisionCameraCrash = false;
    if (!gm.oneWay) {
        // One of the two lanes gets 11 and the other 17, so they never share a limit. On a one-way
        // road both values are left as they were.
        const bool slowInner = engine::Random::Range(0, 101) > 50;
        lane0VehicleMaxSpeed = slowInner ? 11 : 17;
        lane1VehicleMaxSpeed = slowInner ? 17 : 11;
    }
    // Ascending order matters: each creation advances its lane's cursor and appends the vehicle at
    // the front end of the lane list.
    for (int i = 0; i < totalTrafficVehicles; ++i) CreateVehicle(i, layout);
}

bool TrafficManager::IsCareerRival(int vehicle) const {
    GameManager* gm = GameManager::instance.get();
    return gm && IsMode(CareerRace) && vehicle >= 0 && vehicle < gm->careerRaceModeNumberOfOpponents;
}

bool TrafficManager::IsChaseTarget(int vehicle) const { return IsMode(Chase) && vehicle == targetIndex; }

bool TrafficManager::IsChaseOpening(int vehicle) const {
    // Covers the first four and the last two indices. With 30 vehicles that is 0 to 3, 28 and 29.
    return IsMode(Chase) && (vehicle < kChaseTemplates || vehicle >= totalTrafficVehicles - 2);
}

bool TrafficManager::BuildsCareerRival(int vehicle) const {
    GameManager* gm = GameManager::instance.get();
    // The index limit allows at most five rivals, whatever the opponent count says. The answer
    // also depends on a running counter, so CreateVehicle stores it before building the rival and
    // reuses the stored value.
    return gm && IsMode(CareerRace) && numberOfCareerRaceModeOpponentsCreated < gm->careerRaceModeNumberOfOpponents &&
           vehicle <= 4;
}

int TrafficManager::ChooseCreationLane(int i, const TrafficData* layout) {
    GameManager& gm = *GameManager::instance;
    int lane;
    if (gm.oneWay) {
        const int rivals = gm.careerRaceModeNumberOfOpponents;
        if (layout) {
            lane = layout->tvln[size_t(i)];
        } else if (IsMode(CareerRace) && i < rivals && numberOfCareerRaceModeOpponentsCreated < rivals &&
                   gm.careerRaceModeLevelNumber > 9 && rivals <= 2) {
            // Late races with one or two rivals start them in the outer lanes, 0 or 3.
            lane = engine::Random::Range(0, 2) == 0 ? 0 : 3;
        } else {
            lane = engine::Random::Range(0, 4);
        }
    } else if (engine::Random::Range(0, 101) <= oppositeLaneTrafficDensity) {
        lane = engine::Random::Range(0, 2);
    } else {
        lane = engine::Random::Range(2, 4);
    }
    // Moves the lane's cursor on by 40 for each vehicle assigned to it, and PlaceCreatedVehicle
    // later reads it as the base of z.
    lastCreatedVehicleZpositionInLaneX[size_t(lane)] += 40;
    return lane;
}

int TrafficManager::ChooseTemplate(int i, const TrafficData* layout) {
    if (IsChaseOpening(i)) {
        ++numberOfChaseCarsCreated;
        // Overrides the lane already chosen, which is why CreateVehicle reads randomLaneIndex only
        // after this method returns.
        if (!OneWay()) randomLaneIndex = 3;
        // Vehicles 0 to 3 get one of each chase template; the two at the end of the fleet repeat
        // one at random.
        return i < kChaseTemplates ? i : engine::Random::Range(0, kChaseTemplates);
    }
    if (BuildsCareerRival(i)) return i < kChaseTemplates ? i : engine::Random::Range(0, kChaseTemplates);
    if (layout) return layout->tvo[size_t(i)];
    return RandomTemplatePick();
}

// Draws a template, then replaces it when a limit is already used up. The checks run in sequence
// on the same variable, so a replacement from one check is still tested by those after it.
int TrafficManager::RandomTemplatePick() {
    const int count = int(trafficVehicles.size());
    specialVehiclesPercentage = engine::Random::Range(0, 101);
    int a = engine::Random::Range(0, count);
    // Past the limit the redraw starts at 4, which skips the chase templates.
    if (a < kChaseTemplates) {
        if (numberOfChaseCarsCreated < chaseCarCreationLimit) ++numberOfChaseCarsCreated;
        else a = engine::Random::Range(4, count);
    }
    if (a == policeCarIndex) {
        if (!policeCarCreated) policeCarCreated = true;
        else a = engine::Random::Range(5, count);
    }
    if (a == ambulanceIndex) {
        if (!ambulanceCreated) ambulanceCreated = true;
        else a = engine::Random::Range(6, count);
    }
    // Evaluated after the redraws, so it describes the final pick rather than the first draw.
    const bool special = a == policeCarIndex || a == ambulanceIndex;
    // With a percentage of 30, draws of 0 to 29 keep the special vehicle and 30 to 100 swap it for
    // a template from 6 up. The endless rule works the same way with its own percentage.
    if (IsMode(Challenge) && specialVehiclesPercentage >= ambulanceAndPoliceVehiclePercentForChallenge && special)
        a = engine::Random::Range(6, count);
    if (IsMode(Endless) && specialVehiclesPercentage >= ambulanceAndPoliceVehiclePercentForEndless && special)
        a = engine::Random::Range(6, count);
    // Here a low draw forces a police car whatever was picked above, and without regard to
    // policeCarCreated, so time trials can have several.
    if (IsMode(TimeTrial) && specialVehiclesPercentage <= policeVehiclesCreatingPercent) return policeCarIndex;
    return a;
}

void TrafficManager::CreateVehicle(int i, const TrafficData* layout) {
    GameManager& gm = *GameManager::instance;
    const size_t v = size_t(i);
    const float now = engine::Time::time();
    randomLaneIndex = ChooseCreationLane(i, layout);
    // Has to be read before CreateCareerRival runs, because the test depends on how many rivals
    // exist.
    const bool rival = BuildsCareerRival(i);
    const int templateIndex = ChooseTemplate(i, layout);
    // A bad index leaves the slot with its defaults: a null transform and type None. Code that
    // walks the fleet must expect such a gap.
    if (templateIndex < 0 || templateIndex >= int(trafficVehicles.size())) return;
    const int lane = randomLaneIndex;

    engine::SceneObject* vehicle = engine::Instantiate(trafficVehicles[size_t(templateIndex)]);
    vehicle->SetName("TrafficVehicle_" + std::to_string(i));
    dynamicVehicle[v] = &vehicle->transform();
    dynamicVehicleType[v] = GetVehicleType(vehicle->tag());
    dynamicVehicleLastOvertakeAttempt[v] = now;
    if (IsEmergency(dynamicVehicleType[v])) siereneStatus[v] = engine::Random::Range(0, 2);

    // On a two-way road lanes 0 and 1 are turned by 180 degrees and drive towards the player; on a
    // one-way road every lane drives up.
    upwardDrive[v] = gm.oneWay || lane >= 2;
    vehicle->transform().SetEulerAngles({0, upwardDrive[v] ? 0.0f : 180.0f, 0});
    dynamicVehicleBodyTransform[v] = vehicle->transform().Find("Body");
    dynamicVehicleFrontLimit[v] = vehicle->transform().Find("FrontLimit");
    if (dynamicVehicleType[v] == VehicleType::ChaseCar) {
        if (engine::Transform* body = vehicle->transform().Find("Body/CarBody"))
            dynamicVehicleBodyRenderer[v] = body->gameObject().GetComponent<engine::Renderer>();
        // Needs the renderer stored just above; without one the body keeps the template's colour.
        SetChaseCarBodyColor(i);
    }

    if (auto* box = vehicle->GetComponent<engine::BoxCollider>()) {
        dynamicVehicleSize[v] = box->size;
        dynamicVehicleCenter[v] = box->center;
    }
    // The weight is the collider's footprint, not a mass. A box of 2 by 4.5 gives 9 and one of 2.5
    // by 13 gives 32.5, which halves the swing and also exceeds the limit of 25 for lane changes.
    // Without a collider the weight stays 0.
    dynamicVehicleWeight[v] = dynamicVehicleSize[v].x * dynamicVehicleSize[v].z;
    weightBasedSwing[v] = dynamicVehicleWeight[v] > 30 ? 0.5f : 1.0f;
    dynamicVehicleDriftAngle[v] = engine::Random::Range(4.0f, 5.0f);
    lastWaveTiming[v] = now;

    AddLaneVehiclesList(lane, i);
    // Placement and speed setup both read laneNumber, so it is stored before they are called.
    laneNumber[v] = lane;
    expectedXpos[v] = laneXValue[size_t(lane)];
    // Comes before placement and speeds, which read raceModeVehicleCreatedZPos and
    // careerRaceModeCarsMaxAccel for a rival; CreateVehicles has just zeroed the latter.
    if (rival) CreateCareerRival(i);
    PlaceCreatedVehicle(i, rival);
    lanesLastVehicleIndex[size_t(lane)] = i;
    minAcceleration[v] = isMultiplayerMode ? 7.5f : 8.5f;
    SetCreatedVehicleSpeeds(i, layout, rival);
    // The vehicle is hidden last, when it is already fully linked and placed, so lane lists and
    // arrays look the same as in a normal start.
    if (IsMode(FreeRide) && gm.fromCustomisationButtonNotFromGamePlay) vehicle->SetActive(false);
}

void TrafficManager::PlaceCreatedVehicle(int i, bool rival) {
    GameManager& gm = *GameManager::instance;
    const size_t v = size_t(i);
    const int lane = laneNumber[v];
    const float cursor = lastCreatedVehicleZpositionInLaneX[size_t(lane)];
    // Spacing grows with the fleet index, not with the count in the lane. A cursor of 120, spacing
    // 5 and index 6 give 150.
    float z = cursor + densitySpacing * float(i);
    if (rival) {
        z = raceModeVehicleCreatedZPos;
    } else if (IsMode(CareerRace)) {
        // Keeps lane 2 clear around z = 0: a vehicle worked out at -6 moves to 20 here, and to 8
        // in a chase.
        if (lane == 2 && std::fabs(z) < 10) z = 20;
        // Applied after the push out of the zero area, so in a race with one opponent this value
        // wins for vehicle 1.
        if (gm.careerRaceModeNumberOfOpponents == 1 && i == 1) z = cursor + 2 * densitySpacing;
    } else if (IsMode(Chase) && lane == 2 && std::fabs(z) < 8) {
        z = 8;
    }
    engine::Transform& t = *dynamicVehicle[v];
    t.SetPosition({laneXValue[size_t(lane)], 0, z});
    const float scale = dynamicVehicleType[v] == VehicleType::Ambulance ? 1.105f : VEHICLE_SCALE;
    t.SetLocalScale({scale, scale, scale});
    // The farthest of the first four cars becomes the first target, as each car that beats the
    // stored distance replaces the previous choice.
    if (IsMode(Chase) && i < kChaseTemplates && z > chaseCarLongestDistance) {
        chaseCarLongestDistance = z;
        targetIndex = i;
    }
}

// Picks a top speed by the first matching case, then derives the scan interval and acceleration
// rate from it.
void TrafficManager::SetCreatedVehicleSpeeds(int i, const TrafficData* layout, bool rival) {
    const size_t v = size_t(i);
    const float now = engine::Time::time();
    const int lane = laneNumber[v];
    float top;
    // In time trials and career races emergency vehicles fall through to the cases below and are
    // treated like other traffic.
    if (IsEmergency(dynamicVehicleType[v]) && !IsMode(TimeTrial) && !IsMode(CareerRace)) {
        top = float(engine::Random::Range(30, 50));
        dynamicVehicleTimeToReposition[v] = now + engine::Random::Range(180.0f, 300.0f);
    } else if (IsMode(Chase) && i < kChaseTemplates) {
        top = SetMaxAccelerationForRealChaseCar();
    } else if (rival) {
        top = careerRaceModeCarsMaxAccel[v];
    } else if (layout) {
        top = layout->tlma[size_t(layout->tvln[v])];
    } else {
        top = float(engine::Random::Range(10, 19));
    }
    maxAcceleration[v] = top;
    dynamicVehicleOvertakeScanTimeInterval[v] = isMultiplayerMode ? 3600.0f : SetOverTakeScanInterval(top);
    // The layout comes first here but after the rival case above, so a rival in a layout race
    // keeps its own top speed and takes the layout's rate.
    if (layout) accelerationFactor[v] = layout->tlms[size_t(lane)];
    else if (rival) accelerationFactor[v] = CareerRivalAccelerationFactor(top);
    else accelerationFactor[v] = top / topSpeedReachingDuration;
    if (rival) {
        // Widens the lane change window from the default 20 to 150 to anything between -300 and
        // 5000, so rivals can also change lanes when behind the camera.
        dynamicVehicleOvertakeMinScanDistance[v] = -300;
        dynamicVehicleOvertakeMaxScanDistance[v] = 5000;
        dynamicVehicleTimeToReposition[v] = now + 3600;
    }
    trafficVehicleStatus[v] = VehicleMovementStatus::Accel;
    trafficVehicleCollisionHappenedTime[v] = -1;
}

}  // namespace game
