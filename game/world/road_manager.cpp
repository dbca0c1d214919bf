/*
 * Keeps a chain of road sets moving past the camera and tracks which set the car and the
 * helicopter are on. Awake picks the location, its order and the starting entry; Start lays the
 * first sets from them. Update then slides the holder backwards, recycles the oldest set through a
 * pool, and steps the two trackers, which report through GameManager. An empty roadOrderArray
 * means there is no road, and Start and Update then do no road work.
 */
#include "game/world/road_manager.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "game/core/game_manager.h"
#include "game/world/road_order_tables.h"

namespace game {

namespace {

using road_tables::kLocations;

// Placements beyond one full pass of the order before the templates are released.
constexpr int kTemplateReleaseExtra = 16;

bool IsLocation(int location) { return location >= 0 && location < int(kLocations.size()); }

// The clip is a pointer to member, so a constant table can name a field that each manager fills in
// for itself.
struct AmbientEntry {
    int location;
    int entry;
    RoadManager::Clip RoadManager::*clip;
};

// The numbers are positions in the location's order, not set numbers, so inserting or removing
// order entries means updating them too.
constexpr AmbientEntry kAmbientEntries[] = {
    {Green, 36, &RoadManager::ambientSound_Beach},         {Green, 47, &RoadManager::ambientSound_BirdsGreen},
    {MountainNight, 2, &RoadManager::ambientSound_Beach},  {MountainNight, 5, &RoadManager::ambientSound_Beach},
    {MountainNight, 3, &RoadManager::ambientSound_Night},  {MountainNight, 6, &RoadManager::ambientSound_Night},
    {Snow, 46, &RoadManager::ambientSound_Beach},          {Snow, 49, &RoadManager::ambientSound_Beach},
};

}  // namespace

// Returns a position in the order, not a set number: city with requested index 2 gives entry 16,
// where set 0 stands. The location is not checked here, so callers must pass a valid one.
int RoadManager::StartEntry(int location, int requestedIndex, bool useRequested) {
    std::span<const int> starts = kLocations[size_t(location)].starts;
    int k = requestedIndex;
    // Every racer of a room must drive the same road: a bad room index takes the first entry.
    if (!useRequested) k = engine::Random::Range(0, int(starts.size()));
    else if (k < 0 || k >= int(starts.size())) k = 0;
    return starts[size_t(k)];
}

void RoadManager::Awake() {
    GameManager* gm = GameManager::instance.get();
    roadSetHolder = &engine::SceneObject::Create("RoadSetHolder");
    startTime = engine::Time::time();
    if (!gm) return;
    gm->insideTunnel = false;

    int location = gm->userLastSelectedLocation;
    if (gm->userLastSelectedGameMode == Multiplayer) location = gm->multiplayerLocation;
    else if (gm->userLastSelectedGameMode == Challenge) location = gm->challengeModeLocation;
    if (!IsLocation(location)) location = sceneLocation;
    if (!IsLocation(location)) return;
    lastSelectedLocation = location;

    const road_tables::LocationRoad& road = kLocations[size_t(location)];
    roadUniqueSetsArray = engine::Resources::LoadAllTemplates(road.resourcePath);
    int highest = 0;
    for (int n : road.order) highest = std::max(highest, n);
    // Set numbers index the template list directly, so the list must be longer than the highest
    // number used. Returning before roadOrderArray is assigned is what keeps HasRoad false.
    if (int(roadUniqueSetsArray.size()) <= highest) {
        roadUniqueSetsArray.clear();
        return;
    }
    roadOrderArray = road.order;

    const bool roomStart = gm->userLastSelectedGameMode == Multiplayer && location != Snow;
    randomFirstRoadSetIndex = StartEntry(location, gm->multiplayerRoadSetStartIndex, roomStart);
    if (location != Green) {
        tunnelStartingSetNumber = road.tunnelStartingSetNumber;
        tunnelLoopingNumber = road.tunnelLoopingNumber;
        // The first set is laid one length behind the start position, so tracking begins on the
        // entry after it. The helicopter's next set runs two entries ahead of its current one.
        userCarCurrentSet = randomFirstRoadSetIndex + 1;
        helicopterCurrentSet = randomFirstRoadSetIndex + 1;
        helicopterNextSet = randomFirstRoadSetIndex + 3;
    }
}

void RoadManager::Start() {
    roadLength = roadTargetDistance = roadLengthForCopter = targetDistanceForCopter = kFirstTrackingStep;
    // Covers the tunnel's entry set plus its repeated sets: for city, (62 + 62 * 9) / 1.7 is about
    // 364.7.
    inTunnelDistance = (roadObjectLength + roadObjectLength * float(tunnelLoopingNumber)) / kDistanceDivisor;
    userNextSet = userCarCurrentSet + 1;
    if (!HasRoad()) return;
    LoadTheFirstSetOfRoads();
    numberOfLoopingSetsCount = OrderLength();
}

void RoadManager::OnDestroy() {
    roadUniqueSetsArray.clear();
    spawnedRoadsArray.clear();
    roadResourcePool.clear();
    roadSetHolder = nullptr;
}

// Lays maxRoadAtSight sets in order, wrapping at the end, and leaves the following entry for
// recycling. In an order of 70 entries started at 65, it lays 65 to 69 and 0 to 2, and 3 comes
// next.
void RoadManager::LoadTheFirstSetOfRoads() {
    GameManager* gm = GameManager::instance.get();
    roadPositionVector = {0, 0, (gm ? gm->gameStartInitialZPos : 0) - roadObjectLength};
    spawnedRoadsArray.reserve(maxRoadAtSight + 1);
    roadResourcePool.reserve(size_t(OrderLength() + kTemplateReleaseExtra + maxRoadAtSight));
    int entry = randomFirstRoadSetIndex;
    for (int i = 0; i < maxRoadAtSight; ++i) {
        GenerateNewRoadSet(entry);
        ++numberOfLoopingSetsCreated;
        entry = (entry + 1) % OrderLength();
    }
    roadSetToBeGeneratedArrayIndex = entry;
}

void RoadManager::GenerateNewRoadSet(int entry) {
    const int n = roadOrderArray[size_t(entry)];
    if (roadUniqueSetsArray.empty()) return;
    engine::SceneObject* set = engine::Instantiate(*roadUniqueSetsArray[size_t(n)], roadPositionVector, transform().rotation());
    // Recycling finds a parked set by this name, so the format must match the one built in
    // CheckAndRepositionTheRoadObjects.
    set->SetName("Set" + std::to_string(n));
    spawnedRoadsArray.push_back(set);
    set->transform().SetParent(&roadSetHolder->transform());
    // roadPositionVector is in the holder's space and only grows, while the holder slides back;
    // setting it locally after parenting keeps the chain gapless.
    set->transform().SetLocalPosition(roadPositionVector);
    AddAmbientSound(*set, entry);
    roadPositionVector.z += roadObjectLength;
}

// The source stays on the set object, so it sounds again wherever the pool reuses it.
void RoadManager::AddAmbientSound(engine::SceneObject& set, int entry) {
    GameManager* gm = GameManager::instance.get();
    if (!gm || gm->lowEndDevice) return;
    for (const AmbientEntry& a : kAmbientEntries) {
        if (a.location != lastSelectedLocation || a.entry != entry) continue;
        auto& source = set.AddComponent<engine::AudioSource>();
        source.clip = this->*a.clip;
        source.loop = true;
        source.spatialBlend = 1;
        source.minDistance = 25;
        source.maxDistance = 300;
        source.outputAudioMixerGroup = ambientSoundMixerGroup;
        source.Play();
        ambientSoundSource = &source;
    }
}

float RoadManager::CameraZ() const {
    GameManager* gm = GameManager::instance.get();
    return gm && gm->gameCameraTransform ? gm->gameCameraTransform->position().z : 0.0f;
}

void RoadManager::Update() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || !HasRoad() || gm->isGamePaused || gm->gameOver) return;
    if (gm->userLastSelectedGameMode == Multiplayer && !gm->canStartRace) return;
    if (!(engine::Time::time() > startTime + 0.1f)) return;
    // The road travels towards negative z: an acceleration of 100 over 0.02 s moves it by -1.4.
    tempZPos += gm->userCarAcceleration * -kRoadSpeedFactor * engine::Time::deltaTime();
    roadSetHolder->transform().SetPosition({0, 0, tempZPos});
    CheckAndRepositionTheRoadObjects();
    CheckForTunnel();
    CheckForHelicopter();
}

void RoadManager::CheckAndRepositionTheRoadObjects() {
    GameManager& gm = *GameManager::instance;
    if (spawnedRoadsArray.empty()) return;
    engine::SceneObject* oldest = spawnedRoadsArray[size_t(firstRoadObjectIndex)].get();
    // A set is recycled once the camera is more than one length past its origin: with the set at
    // -70, the limit is -8. At most one set is recycled per call.
    if (!oldest || !(CameraZ() > oldest->transform().position().z + roadObjectLength)) return;
    if (gm.gameStarted && !gm.reBirth) oldest->SetActive(false);
    if (roadSetToBeGeneratedArrayIndex >= OrderLength()) roadSetToBeGeneratedArrayIndex = 0;
    const int n = roadOrderArray[size_t(roadSetToBeGeneratedArrayIndex)];

    // The oldest set is parked before the search, so it can be picked again at once when the order
    // repeats its number.
    roadResourcePool.push_back(oldest);
    spawnedRoadsArray.erase(spawnedRoadsArray.begin() + firstRoadObjectIndex);

    const std::string wanted = "Set" + std::to_string(n);
    auto parked = std::find_if(roadResourcePool.begin(), roadResourcePool.end(),
                               [&](const engine::Ref<engine::SceneObject>& s) { return s && s->name() == wanted; });
    if (parked != roadResourcePool.end()) {
        (*parked)->transform().SetLocalPosition(roadPositionVector);
        roadPositionVector.z += roadObjectLength;
        spawnedRoadsArray.push_back(*parked);
        roadResourcePool.erase(parked);
    } else {
        GenerateNewRoadSet(roadSetToBeGeneratedArrayIndex);
    }
    // A reused set may have been switched off when it was parked, so the one now at the far end is
    // switched on again.
    if (spawnedRoadsArray.size() >= size_t(maxRoadAtSight))
        if (auto& newest = spawnedRoadsArray[size_t(maxRoadAtSight - 1)]) newest->SetActive(true);
    ++roadSetToBeGeneratedArrayIndex;

    // Counts placements, the first ones included, up to the order length plus 16 and then drops
    // the templates once. From then on GenerateNewRoadSet returns without building, and the road
    // lives off the pool.
    if (numberOfLoopingSetsCreated <= OrderLength() + kTemplateReleaseExtra - 1) {
        ++numberOfLoopingSetsCreated;
        if (numberOfLoopingSetsCreated == OrderLength() + kTemplateReleaseExtra) roadUniqueSetsArray.clear();
    }
}

void RoadManager::CheckForTunnel() {
    GameManager& gm = *GameManager::instance;
    if (lastSelectedLocation == Green) return;
    // The first step is 18.23, half a set; later ones are 36.47, which is 62 / 1.7, a whole set in
    // the divided units used below.
    if (gm.userCarPosition.z >= roadLength && !changedRoadLength) {
        roadLength = kTrackingStep;
        changedRoadLength = true;
    }
    // The car's own z leaves out the road's movement, so the distance the holder has slid is
    // added.
    const float driven = (gm.userCarPosition.z + std::fabs(roadSetHolder->transform().position().z)) / kDistanceDivisor;
    if (driven >= roadTargetDistance) {
        roadTargetDistance += roadLength;
        userCarCurrentSet = (userCarCurrentSet + 1) % OrderLength();
        userNextSet = (userNextSet + 1) % OrderLength();
        if (roadOrderArray[size_t(userCarCurrentSet)] == tunnelStartingSetNumber) {
            gm.insideTunnel = true;
            checkForTunnelEndDistance = gm.userCarPosition.z + inTunnelDistance;
        }
    }
    if (driven >= checkForTunnelEndDistance && gm.insideTunnel) gm.insideTunnel = false;
}

void RoadManager::CheckForHelicopter() {
    GameManager& gm = *GameManager::instance;
    if (lastSelectedLocation == Green) return;
    const float z = gm.helicopterPosition.z;
    if (z >= roadLengthForCopter && !changedRoadLengthForCopter) {
        roadLengthForCopter = kTrackingStep;
        changedRoadLengthForCopter = true;
    }
    if (targetDistanceForCopter <= z) {
        targetDistanceForCopter += roadLengthForCopter;
        helicopterCurrentSet = (helicopterCurrentSet + 1) % OrderLength();
        helicopterNextSet = (helicopterNextSet + 1) % OrderLength();
        // Looking at the set two entries ahead raises the flag before the helicopter reaches the
        // tunnel. This class never lowers it.
        if (roadOrderArray[size_t(helicopterNextSet)] == tunnelStartingSetNumber) gm.canLiftTheHelicopter = true;
    }
}

}  // namespace game
