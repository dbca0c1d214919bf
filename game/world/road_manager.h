#pragma once
#include <memory>
#include <span>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/math/vector.h"

namespace engine {
class AudioClip;
class AudioMixerGroup;
class AudioSource;
class SceneObject;
}  // namespace engine

namespace game {

// The endless road of a race: a chain of 62-unit road sets under "RoadSetHolder", placed in
// the location's order and recycled from behind the camera. It also follows the car and the
// helicopter set by set to raise the tunnel flags of GameManager.
class RoadManager : public engine::Component {
public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    static constexpr float roadObjectLength = 62;
    static constexpr int maxRoadAtSight = 8;
    static constexpr float kFirstTrackingStep = 18.23f;
    static constexpr float kTrackingStep = 36.47f;
    static constexpr float kRoadSpeedFactor = 0.7f;
    static constexpr float kDistanceDivisor = 1.7f;

    // The location of the scene the manager stands in; used when the race's own choice is
    // not a location.
    int sceneLocation = -1;
    int lastSelectedLocation = -1;
    std::vector<const engine::Template*> roadUniqueSetsArray;
    std::span<const int> roadOrderArray;
    std::vector<engine::Ref<engine::SceneObject>> spawnedRoadsArray;
    int firstRoadObjectIndex = 0;
    std::vector<engine::Ref<engine::SceneObject>> roadResourcePool;
    engine::Ref<engine::SceneObject> roadSetHolder;
    engine::Vector3 roadPositionVector;
    int randomFirstRoadSetIndex = 0;
    int roadSetToBeGeneratedArrayIndex = 0;
    int numberOfLoopingSetsCount = 0;
    int numberOfLoopingSetsCreated = 0;
    int tunnelStartingSetNumber = -1;
    int tunnelLoopingNumber = 0;

    int userCarCurrentSet = 0, userNextSet = 0;
    float roadLength = kFirstTrackingStep, roadTargetDistance = kFirstTrackingStep;
    bool changedRoadLength = false;
    float inTunnelDistance = 0, checkForTunnelEndDistance = 0;

    int helicopterCurrentSet = 0, helicopterNextSet = 0;
    float roadLengthForCopter = kFirstTrackingStep, targetDistanceForCopter = kFirstTrackingStep;
    bool changedRoadLengthForCopter = false;

    float tempZPos = 0;
    float startTime = 0;

    Clip ambientSound_Beach, ambientSound_BirdsGreen, ambientSound_Night;
    std::shared_ptr<engine::AudioMixerGroup> ambientSoundMixerGroup;
    engine::Ref<engine::AudioSource> ambientSoundSource;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Places a new set for order entry `entry` at roadPositionVector.
    void GenerateNewRoadSet(int entry);
    // True when the manager has a road to build (known location and enough templates).
    bool HasRoad() const { return !roadOrderArray.empty(); }

    // Order entry a race starts at: the requested start-table index, or a draw from the table
    // when none is requested or it lies outside the table.
    static int StartEntry(int location, int requestedIndex, bool useRequested);

private:
    void LoadTheFirstSetOfRoads();
    void CheckAndRepositionTheRoadObjects();
    void CheckForTunnel();
    void CheckForHelicopter();
    void AddAmbientSound(engine::SceneObject& set, int entry);
    int OrderLength() const { return int(roadOrderArray.size()); }
    float CameraZ() const;
};

}  // namespace game

namespace game {
// Gives `host`'s RoadManager its scene's location and the ambient clips.
void BuildRoadManager(engine::SceneObject& host, int location);
}  // namespace game
