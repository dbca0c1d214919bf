// The four ordered lane lists, their links, and lane changes between them.
#include <algorithm>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/core/types.h"
#include "game/world/traffic_manager.h"

namespace game {

namespace {
// Maintains each lane as a list ordered from rear to front, mirrored by forward and backward links
// per vehicle, and moves vehicles between lanes. A lane change scans the neighbouring lanes, picks
// a target by comparing gaps, and then updates list, links and front vehicle together. The scan
// and the insertion both rely on the ordering, so list and links must change in step. A separate
// index per lane names its front vehicle.
float Z(const engine::Ref<engine::Transform>& t) { return t ? t->position().z : 0.0f; }
}  // namespace

std::vector<int>& TrafficManager::LaneList(int lane) {
    switch (lane) {
        case 0: return lane0VehicleIndex;
        case 1: return lane1VehicleIndex;
        case 2: return lane2VehicleIndex;
        // Any number other than 0 to 2 ends up in lane 3, so a wrong lane isn't detected here.
        default: return lane3VehicleIndex;
    }
}

const std::vector<int>& TrafficManager::LaneList(int lane) const {
    return const_cast<TrafficManager*>(this)->LaneList(lane);
}

// Appends without comparing positions, so callers must add vehicles from rear to front. Adding 7
// to {2, 5} links 5 forward to 7 and 7 back to 5.
void TrafficManager::AddLaneVehiclesList(int lane, int vehicle) {
    std::vector<int>& list = LaneList(lane);
    size_t i = size_t(vehicle);
    if (list.empty()) {
        dynamicVehicleBackwardIndex[i] = -1;
    } else {
        int last = list.back();
        dynamicVehicleBackwardIndex[i] = last;
        dynamicVehicleForwardIndex[size_t(last)] = vehicle;
    }
    dynamicVehicleForwardIndex[i] = -1;
    list.push_back(vehicle);
}

void TrafficManager::FindAndRemoveTrafficVehicleFromItsLaneList(int vehicle, int lane) {
    std::vector<int>& list = LaneList(lane);
    auto it = std::find(list.begin(), list.end(), vehicle);
    // Touches the list only; the links need UnlinkVehicle as well. A vehicle that isn't in the
    // lane is ignored.
    if (it != list.end()) list.erase(it);
}

// Joins the two neighbours to each other: removing 5 from 2, 5, 7 links 2 with 7. The vehicle's
// own links keep their old values until the caller overwrites them.
void TrafficManager::UnlinkVehicle(int vehicle) {
    int forward = dynamicVehicleForwardIndex[size_t(vehicle)];
    int backward = dynamicVehicleBackwardIndex[size_t(vehicle)];
    if (forward != -1) dynamicVehicleBackwardIndex[size_t(forward)] = backward;
    if (backward != -1) dynamicVehicleForwardIndex[size_t(backward)] = forward;
}

// Otherwise a vehicle recycled into the lane would be placed ahead of a vehicle that has left
// it, possibly behind one that has since passed it there.
void TrafficManager::HandOverLaneFront(int vehicle, int lane) {
    int& last = lanesLastVehicleIndex[size_t(lane)];
    if (last != vehicle) return;
    const std::vector<int>& list = LaneList(lane);
    // Relies on the vehicle having been taken out of the list already; otherwise back() could
    // return the one that is leaving.
    last = list.empty() ? -1 : list.back();
}

void TrafficManager::CheckAndPlaceTheLaneLastVehicleAfterOvertake(int vehicle, int lane) {
    int& last = lanesLastVehicleIndex[size_t(lane)];
    if (last == -1 || Z(dynamicVehicle[size_t(vehicle)]) > Z(dynamicVehicle[size_t(last)])) last = vehicle;
}

// Walks the lane from its rear up to the first vehicle ahead of v; anything level with or
// behind v that overlaps it, or is faster and within 40, blocks the lane.
TrafficManager::LaneScan TrafficManager::ScanLane(int vehicle, int lane) const {
    LaneScan scan;
    const size_t v = size_t(vehicle);
    const float vz = Z(dynamicVehicle[v]);
    for (int w : LaneList(lane)) {
        if (w == vehicle) continue;
        const float wz = Z(dynamicVehicle[size_t(w)]);
        if (wz > vz) {
            scan.hasFront = true;
            scan.front = w;
            scan.gap = wz - vz;
            // The list runs rear to front, so the first vehicle ahead is also the nearest and
            // nothing further on matters.
            break;
        }
        const float d = vz - wz;
        // Uses 85 percent of the combined half lengths. Lengths of 4 and 12 give 6.8, so a vehicle
        // 6 behind blocks the lane at any speed.
        const float overlap = 0.85f * (dynamicVehicleSize[v].z + dynamicVehicleSize[size_t(w)].z) / 2;
        if (d < overlap || (d < 40 && acceleration[v] < acceleration[size_t(w)])) scan.blocked = true;
        // Overwritten on each step, so it ends as the closest vehicle behind.
        scan.lastBehind = w;
    }
    return scan;
}

int TrafficManager::ChooseTargetLane(int laneToLeave, float g, const std::array<LaneScan, 4>& s) const {
    const bool oneWay = OneWay();
    // On a two-way road lanes 0 and 1 are never a target, so same-direction traffic stays in lanes
    // 2 and 3.
    auto freeLane = [&](int lane) { return !s[size_t(lane)].blocked && (oneWay || lane >= 2); };
    auto noFront = [&](int lane) { return !s[size_t(lane)].hasFront; };
    auto G = [&](int lane) { return s[size_t(lane)].gap; };
    switch (laneToLeave) {
        case 0:
            return freeLane(1) && (noFront(1) || g < G(1)) ? 1 : -1;
        case 1: {
            const float n = oneWay ? G(2) : 0;
            // Lane 2 is tried first and must beat both the current gap and lane 0's, unless it is
            // empty ahead. With a current gap of 30, 60 in lane 2 and 45 in lane 0, lane 2 wins.
            if (freeLane(2) && ((g < n && G(0) < n) || noFront(2))) return 2;
            return freeLane(0) && ((n < G(0) && g < G(0)) || noFront(0)) ? 0 : -1;
        }
        case 2: {
            // On a two-way road the zero takes lane 1 out of the comparison, so lane 3 just has to
            // offer more than the current gap.
            const float q = oneWay ? G(1) : 0;
            if (freeLane(3) && ((g < G(3) && G(3) > q) || noFront(3))) return 3;
            return oneWay && freeLane(1) && ((G(3) < q && g < q) || noFront(1)) ? 1 : -1;
        }
        case 3:
            return freeLane(2) && (noFront(2) || g < G(2)) ? 2 : -1;
        default:
            return -1;
    }
}

void TrafficManager::CheckForLongDriveGapInAdjacentLanes(int vehicle, int laneToLeave, float gap) {
    if (!IsValidVehicle(vehicle) || laneToLeave < 0 || laneToLeave > 3) return;
    std::array<LaneScan, 4> scans;
    // Only direct neighbours are scanned; other entries keep their defaults. ChooseTargetLane
    // returns a neighbour or -1, so the scan passed on is a filled one.
    for (int lane : {laneToLeave - 1, laneToLeave + 1})
        if (lane >= 0 && lane < 4) scans[size_t(lane)] = ScanLane(vehicle, lane);
    int target = ChooseTargetLane(laneToLeave, gap, scans);
    if (target >= 0) StartLaneChange(vehicle, laneToLeave, target, gap, scans[size_t(target)]);
}

void TrafficManager::StartLaneChange(int vehicle, int laneToLeave, int target, float gap, const LaneScan& scan) {
    const size_t v = size_t(vehicle);
    // Comes before the new links are written, because it needs the old ones to close the hole left
    // behind.
    UnlinkVehicle(vehicle);
    FindAndRemoveTrafficVehicleFromItsLaneList(vehicle, laneToLeave);
    HandOverLaneFront(vehicle, laneToLeave);

    dynamicVehicleForwardIndex[v] = scan.front;
    if (scan.front != -1) dynamicVehicleBackwardIndex[size_t(scan.front)] = vehicle;
    dynamicVehicleBackwardIndex[v] = scan.lastBehind;
    if (scan.lastBehind != -1) dynamicVehicleForwardIndex[size_t(scan.lastBehind)] = vehicle;
    std::vector<int>& list = LaneList(target);
    // Inserting just before the front vehicle keeps the order: between 4 and 9 the list becomes
    // {4, v, 9}. With nothing ahead the vehicle goes to the end.
    auto at = scan.front == -1 ? list.end() : std::find(list.begin(), list.end(), scan.front);
    list.insert(at, vehicle);

    laneNumber[v] = target;
    expectedXpos[v] = laneXValue[size_t(target)];
    if (!IsMode(CareerRace)) dynamicVehicleIndicatorStatus[v] = target < laneToLeave ? 1 : 2;
    // These three mark the change as running; CanStartLaneChange turns down further requests while
    // the flags are set.
    dynamicVehicleOnOvertake[v] = true;
    someOneIsOvertaking = true;
    overtakingVehicleIndex = vehicle;
    trafficVehicleStatus[v] = VehicleMovementStatus::Accel;
    // The smaller the gap, the quicker the steering. With an initiating distance of 100, a gap of
    // 20 gives 2.6 and a gap of 100 gives 1.
    dynamicVehicleOvertakeSteerSpeed[v] = (overtakeInitiatingDistance - gap) / overtakeInitiatingDistance * 2 + 1;
    CheckAndPlaceTheLaneLastVehicleAfterOvertake(vehicle, target);
}

}  // namespace game
