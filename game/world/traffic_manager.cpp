// Life of the traffic component and the queries other components make of it.
#include "game/world/traffic_manager.h"

#include <charconv>

#include "engine/core/debug.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/singleton.h"
#include "game/core/game_manager.h"
#include "game/online/network_client.h"
#include "game/world/traffic_data.h"

namespace game {

// Levels are zero-based and grouped in fives: 0 to 4 give 0, and level 12 gives 2. Without a
// GameManager the number stays 0.
TrafficManager::TrafficManager() {
    if (GameManager* gm = GameManager::instance.get())
        recomendedCarNumberForCareerRaceMode = std::clamp(gm->careerRaceModeLevelNumber, 0, kCareerLevelCount - 1) / 5;
}

void TrafficManager::Awake() {
    // A component that fails to claim the instance leaves here, before any mode setup touches
    // GameManager.
    if (!engine::ClaimSingleton(instance, this, false)) return;
    GameManager* gm = GameManager::instance.get();
    if (!gm) return;
    if (IsMode(Multiplayer)) {
        isMultiplayerMode = true;
        // Chase cars look like racers' cars: a room race builds none.
        chaseCarCreationLimit = 0;
        return;
    }
    if ((IsMode(Chase) && gm->oneWay) || IsMode(CareerRace)) TRAFFIC_STARTING_DISTANCE = -100;
    if (IsMode(CareerRace)) SetUpCareer();
    if (IsMode(Chase)) SetUpChase();
}

void TrafficManager::Start() {
    StartRoutine(CreateTrafficAfterDelay());
    chaseCarColorNumber = engine::Random::Range(0, 12);
    PrepareChaseAndCareerPresentation();
}

void TrafficManager::OnDestroy() {
    // Only the registered instance clears the pointer, so destroying a duplicate leaves the
    // working manager reachable.
    if (instance.get() == this) instance = nullptr;
    dynamicVehicle.clear();
    dynamicVehicleFrontLimit.clear();
    dynamicVehicleBodyTransform.clear();
    dynamicVehicleBodyRenderer.clear();
    trafficVehicles.clear();
    positionsOfthePlayersRenderer_Array.clear();
}

engine::Routine TrafficManager::CreateTrafficAfterDelay() {
    co_await engine::WaitForSeconds{0.05f};
    // GameManager is looked up after the wait because it may have been destroyed in the meantime.
    GameManager* gm = GameManager::instance.get();
    if (!gm) co_return;
    for (int lane = 0; lane < 4; ++lane) {
        // The career start is a fixed z of -100, since its rivals and finish line sit at absolute
        // positions; other modes count from the camera.
        float cursor = TRAFFIC_STARTING_DISTANCE + (IsMode(CareerRace) ? 0 : CameraZ());
        // On a two-way road lanes 0 and 1 begin 150 further on: with the default 6 and the camera
        // at z 0, at 156 instead of 6.
        if (!gm->oneWay && lane < 2) cursor += 150;
        lastCreatedVehicleZpositionInLaneX[size_t(lane)] = cursor;
    }
    densitySpacing = IsMode(CareerRace) ? 80 : 30;
    TrafficData layout;
    // The layout check compares template indexes with trafficVehicles.size(), so it has to run
    // before that list is cleared below.
    bool useLayout = isMultiplayerMode && ReadRoomLayout(layout);
    if (useLayout) {
        totalTrafficVehicles = layout.ttv;
        densitySpacing = layout.d;
    }
    CreateVehicles(useLayout ? &layout : nullptr);
    trafficVehicles.clear();
    trafficVehiclesCreated = true;
}

// A layout that does not fit the templates falls back to the game's own traffic.
bool TrafficManager::ReadRoomLayout(TrafficData& layout) const {
    NetworkClient* net = NetworkClient::instance.get();
    if (!net) return false;
    // The fields are filled before the check, so layout holds data even when false is returned;
    // callers must go by the result.
    layout.ttv = net->totalTrafficVehicles;
    layout.d = net->densitySpacing;
    layout.tvo = net->trafficVehicleOrder;
    layout.tvln = net->trafficVehicleLaneNumber;
    layout.tlma = net->trafficLaneMaxAccel;
    layout.tlms = net->trafficVehicleMaxSpeedReachingDuration;
    std::string problem = layout.Problem(int(trafficVehicles.size()));
    if (problem.empty()) return true;
    engine::Debug::LogError("room traffic layout refused (" + problem + "); using local traffic");
    return false;
}

// ---- queries ----

int TrafficManager::GetTrafficVehicleNumber(std::string_view objectName) {
    // The prefix is skipped by length and its text is not compared; "TrafficVehicle_12" gives 12.
    constexpr size_t kPrefix = 15;  // "TrafficVehicle_"
    if (objectName.size() <= kPrefix) return -1;
    const char* first = objectName.data() + kPrefix;
    const char* last = objectName.data() + objectName.size();
    int number = -1;
    auto [end, error] = std::from_chars(first, last, number);
    // Trailing text, overflow and a minus sign all give -1, as in "TrafficVehicle_12a" or
    // "TrafficVehicle_-3".
    if (error != std::errc() || end != last || number < 0) return -1;
    return number;
}

bool TrafficManager::IsOppositeLaneVehicle(std::string_view objectName) const {
    // A name without a number gives -1, which IsValidVehicle rejects, so it counts as not
    // oncoming.
    int i = GetTrafficVehicleNumber(objectName);
    return IsValidVehicle(i) && !upwardDrive[size_t(i)];
}

float TrafficManager::GetTrafficVehicleAcceleration(float, int vehicle) const {
    return IsValidVehicle(vehicle) ? acceleration[size_t(vehicle)] : 0.0f;
}

int TrafficManager::GetTrafficVehicleLaneNumberFromVehicleNumber(int vehicle) const {
    if (!IsValidVehicle(vehicle) || !dynamicVehicle[size_t(vehicle)]) return 0;
    // The lane comes from the vehicle's present x, not from laneNumber, so it changes as the
    // vehicle crosses a lane edge.
    return GetVehicleLaneNumber(dynamicVehicle[size_t(vehicle)]->position().x);
}

// Edges are -3.5, 0 and 3.5, midway between the centres in laneXValue, and an x on an edge belongs
// to the higher lane: 0 gives lane 2. Values off the road fall into the outer lanes.
int TrafficManager::GetVehicleLaneNumber(float x) {
    if (x < -3.5f) return 0;
    if (x < 0) return 1;
    if (x < 3.5f) return 2;
    return 3;
}

bool TrafficManager::IsChaseCar(int vehicle) const {
    return IsValidVehicle(vehicle) && dynamicVehicleType[size_t(vehicle)] == VehicleType::ChaseCar;
}

int TrafficManager::IndicatorStatus(int vehicle) const {
    return IsValidVehicle(vehicle) ? dynamicVehicleIndicatorStatus[size_t(vehicle)] : 0;
}

int TrafficManager::BrakeLightStatus(int vehicle) const {
    return IsValidVehicle(vehicle) ? dynamicVehicleBrakeLightStatus[size_t(vehicle)] : 0;
}

TrafficManager::VehicleType TrafficManager::GetVehicleType(std::string_view tag) {
    static constexpr std::pair<std::string_view, VehicleType> kTags[] = {
        {"Car", VehicleType::Car},         {"Truck", VehicleType::Truck},
        {"Van", VehicleType::Van},         {"Bus", VehicleType::Bus},
        {"Ambulance", VehicleType::Ambulance}, {"PoliceCar", VehicleType::PoliceCar},
        {"ChaseCar", VehicleType::ChaseCar},
    };
    // Matching is exact and case-sensitive; a tag that is not listed becomes None.
    for (auto& [name, type] : kTags)
        if (name == tag) return type;
    return VehicleType::None;
}

// ---- shared helpers ----

float TrafficManager::CameraZ() const {
    GameManager* gm = GameManager::instance.get();
    return gm && gm->gameCameraTransform ? gm->gameCameraTransform->position().z : 0.0f;
}

bool TrafficManager::IsMode(int mode) const {
    GameManager* gm = GameManager::instance.get();
    return gm && gm->userLastSelectedGameMode == mode;
}

bool TrafficManager::OneWay() const {
    GameManager* gm = GameManager::instance.get();
    // With no GameManager the road counts as one-way.
    return !gm || gm->oneWay;
}

int TrafficManager::Location() const {
    GameManager* gm = GameManager::instance.get();
    return gm ? gm->userLastSelectedLocation : 0;
}

}  // namespace game
