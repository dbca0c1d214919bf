/*
 * Declares the component that holds the computer-driven vehicles and answers questions about them
 * by number. Awake claims instance and applies the mode's settings, then Start launches a routine
 * that waits briefly, creates the vehicles and sets trafficVehiclesCreated. Templates must be
 * supplied by BuildTrafficManager before that routine runs. The per-vehicle vectors share one
 * index, and IsValidVehicle tests it against dynamicVehicle alone, so the others must be at least
 * as long. In a career race the ranks and finish times live in GameManager and are sorted here.
 */
#pragma once
#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/resources.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"

namespace engine {
class AudioClip;
class Material;
class ParticleSystem;
class Renderer;
class SceneObject;
class TextMesh;
class Transform;
}  // namespace engine

namespace game {

class GameManager;
struct TrafficData;

// Every computer-driven vehicle of a race: ordinary traffic, chase targets and career rivals.
// Vehicle i is entry i of the parallel arrays below; each lane keeps the numbers of its
// vehicles in increasing z, linked forward and backward.
class TrafficManager : public engine::Component {
public:
    enum class VehicleType { Car = 0, Truck = 1, Van = 2, Bus = 3, Ambulance = 4, PoliceCar = 5, ChaseCar = 6, None = 7 };
    enum class VehicleMovementStatus { Accel = 0, Brake = 1, NoAccel = 2, Stop = 3, None = 4 };
    using Clip = std::shared_ptr<engine::AudioClip>;
    template <class T> using Ref = engine::Ref<T>;

    // Claimed in Awake and cleared by the same object in OnDestroy, so it can be null outside that
    // span.
    static inline Ref<TrafficManager> instance;
    // Pi divided by 180: an angle of 90 degrees times this is about 1.5708 radians.
    static constexpr float DEG2RAD = 0.017453292f;
    static constexpr float laneWidth = 3.5f;
    // Lane centres by lane number, one laneWidth apart and symmetric about x 0; lanes 0 and 1 have
    // negative x. GetVehicleLaneNumber hard-codes the edges between them, so changing these values
    // or laneWidth means changing that method too.
    static constexpr std::array<float, 4> laneXValue = {-5.25f, -1.75f, 1.75f, 5.25f};

    // ---- tuning ----
    int totalTrafficVehicles = 20;
    // Each lane's creation cursor starts from this z, relative to the camera except in career
    // races. Awake sets it to -100 for career races and one-way chases.
    float TRAFFIC_STARTING_DISTANCE = 6;
    float NO_TRAFFIC_DISTANCE = 350;
    float TARFFIC_SLOWDOWN_DISTANCE = 300;
    float REPOSITION_DISTANCE = 100;
    float VEHICLE_SCALE = 0.85f;
    // Overwritten when traffic is created: 80 for career races, 30 otherwise, or the room layout's
    // d.
    float densitySpacing = 30;
    float topSpeedReachingDuration = 6;
    float minimumSpeedReachingDuration = 50;
    int oppositeLaneTrafficDensity = 25;
    float lane0VehicleMaxSpeed = -1, lane1VehicleMaxSpeed = -1;
    float speedVsSteerFactor = 0.6f;
    float overtakeInitiatingDistance = 50;
    float oppositeLaneNearByLimitDistance = 50, oppositeLaneBlinkLightDistance = 10;
    int policeVehiclesCreatingPercent = 30;
    int ambulanceAndPoliceVehiclePercentForEndless = 50;
    int ambulanceAndPoliceVehiclePercentForChallenge = 25;
    int chaseCarCreationLimit = 4;

    // ---- scene data ----
    std::vector<engine::Template> trafficVehicles;  // 0..3 are the chase-car templates
    std::vector<Clip> trafficVehicleHornsArray;     // 0..5 cars, 6 bus, 7 truck, 8 van
    // These defaults are replaced in BuildTrafficManager; both are template indexes.
    int policeCarIndex = 4, ambulanceIndex = 5;
    // Chase presentation.
    Ref<engine::Transform> targetPointer, targetFinishLineTransform, targetDistance_TopDownTransform, arrow;
    Ref<engine::TextMesh> targetDistance_TopDown_Text;
    Ref<engine::SceneObject> targetPointer_GO, targetFinishLineTransform_GO, targetDistance_TopDownTransform_GO,
        targetDistance_TopDown_Text_GO;
    // Career presentation.
    const engine::Template* playerPos_Go = nullptr;
    // Indexed by race position, first place at 0. It can be shorter than the field of racers, so
    // its size is tested before an entry is used.
    std::vector<std::shared_ptr<engine::Material>> playerPosMat_Array;
    // Indexed by vehicle number, unlike the materials above; a rival's renderer takes a new
    // material when its rank changes.
    std::vector<Ref<engine::Renderer>> positionsOfthePlayersRenderer_Array;
    // Instantiated in SetUpCareer at the race distance; stays null when its template cannot be
    // loaded.
    Ref<engine::SceneObject> finishReachLine;
    // Looked up by child name on the finish line, so either can be null and is tested before
    // playing.
    Ref<engine::ParticleSystem> flowerpotBox_One_Particle, flowerpotBox_Two_Particle;

    // ---- per vehicle ----
    std::vector<Ref<engine::Transform>> dynamicVehicle, dynamicVehicleFrontLimit, dynamicVehicleBodyTransform;
    std::vector<int> dynamicVehicleForwardIndex, dynamicVehicleBackwardIndex;
    std::vector<float> dynamicVehicleLastOvertakeAttempt;
    std::vector<bool> dynamicVehicleOnOvertake;
    std::vector<float> dynamicVehicleMaximumSteering, dynamicVehicleCurrentSteeringAngle, weightBasedSwing;
    std::vector<engine::Vector3> dynamicVehicleSize, dynamicVehicleCenter;
    std::vector<float> dynamicVehicleWeight;
    std::vector<int> dynamicVehicleDriftDirection;
    std::vector<float> dynamicVehicleDriftAngle;
    std::vector<int> dynamicVehicleIndicatorStatus, dynamicVehicleBrakeLightStatus;
    std::vector<float> dynamicVehicleOvertakingSteeringValue, dynamicVehicleOvertakeScanTimeInterval,
        dynamicVehicleOvertakeSteerSpeed, dynamicVehicleOvertakeMaxScanDistance, dynamicVehicleOvertakeMinScanDistance;
    std::vector<Ref<engine::Renderer>> dynamicVehicleBodyRenderer;
    // Career rivals more than 300 from the camera may be cut to their lower top speed on the
    // strength of this distance.
    std::vector<float> dynamicVehicleTimeToReposition, dynamicVehicleDistanceFromCamera;
    // True for traffic going the player's way; IsOppositeLaneVehicle returns its negation.
    std::vector<bool> upwardDrive;
    // The career code treats acceleration as the present speed and maxAcceleration as its limit:
    // it records the highest acceleration as a racer's best speed, ignoring values above the
    // limit.
    std::vector<float> acceleration, accelerationFactor, maxAcceleration, minAcceleration;
    std::vector<VehicleMovementStatus> trafficVehicleStatus;
    std::vector<float> trafficVehicleCollisionHappenedTime;
    std::vector<int> laneNumber;
    std::vector<float> expectedXpos;
    std::vector<bool> canBlinkFrontLight;
    std::vector<VehicleType> dynamicVehicleType;
    std::vector<int> siereneStatus;
    std::vector<float> lastWaveTiming;

    // ---- per lane ----
    std::vector<int> lane0VehicleIndex, lane1VehicleIndex, lane2VehicleIndex, lane3VehicleIndex;
    // -1 marks a lane with no frontmost vehicle recorded.
    std::array<int, 4> lanesLastVehicleIndex = {-1, -1, -1, -1};
    std::array<float, 4> lastCreatedVehicleZpositionInLaneX = {};

    // ---- manager state ----
    bool trafficVehiclesCreated = false;
    float vehiclesCreatedTime = 0;
    bool isMultiplayerMode = false;
    int randomLaneIndex = 0;
    int linearLaneNumber = 0;
    bool someOneIsOvertaking = false;
    int overtakingVehicleIndex = -1;
    int numberOfChaseCarsCreated = 0;
    bool policeCarCreated = false, ambulanceCreated = false;
    int specialVehiclesPercentage = 0;
    int chaseCarColorNumber = 0;

    // ---- driving decision scratch ----
    float forwardVehicleDistance = 300, forwardVehicleDifferenceInMaxAcceleration = 0,
          forwardVehicleAccelerationDifference = 0, distanceToUserCar = 0, xDiffToUserCar = 0;

    // ---- reactions to the player ----
    float lastHornedTime = 0;
    int lastCollidedTrafficVehicleIndexWithUserCar = -1;
    engine::Vector3 rebirthPosition;

    // ---- chase ----
    int targetIndex = 0;
    float targetDistance = 0;
    float chaseCarLongestDistance = 0;
    bool canDisableArrow = false;

    // ---- career ----
    int numberOfCareerRaceModeOpponentsCreated = 0;
    // Running start z of the career grid. The first rival resets it, then each adds between 12 and
    // 17.
    float raceModeVehicleCreatedZPos = 0;
    // Index into GameManager's initSpeedPercentage for rival speeds, also compared with the
    // player's car number to decide whether rivals start ahead or behind.
    int recomendedCarNumberForCareerRaceMode = 0;
    float speedRangeAsPerCareerRaceModeLevel = 0;
    // Full and reduced top speeds of each rival, the second being 60 percent of the first: 50 and
    // 30, for example.
    std::vector<float> careerRaceModeCarsMaxAccel, careerRaceModeCarsDfaultMaxAccel;
    // Raised by a swap and lowered at the end of PlayersPositionSorting, once the marker materials
    // have been reassigned.
    bool playerPosInRankChanged = false;
    float lastSortedTimeForCareerRaceMode = 0;
    bool userFinishedTheRace = false;
    // Negative until the player finishes. EstimateUnfinishedTimes does nothing unless it is
    // positive.
    float userTimeToCompleteTheRace = -1;
    bool playOnceFinishParticles = false;

    TrafficManager();
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- queries of other components ----
    // The number after "TrafficVehicle_", or -1 when the name carries none.
    static int GetTrafficVehicleNumber(std::string_view objectName);
    bool IsOppositeLaneVehicle(std::string_view objectName) const;
    // The float is ignored; a vehicle out of range reports 0, as a standing one would.
    float GetTrafficVehicleAcceleration(float unused, int vehicle) const;
    // Returns 0 for lane 0 and also for a number out of range or an empty reference.
    int GetTrafficVehicleLaneNumberFromVehicleNumber(int vehicle) const;
    static int GetVehicleLaneNumber(float x);
    bool IsChaseCar(int vehicle) const;
    int IndicatorStatus(int vehicle) const;
    int BrakeLightStatus(int vehicle) const;
    static VehicleType GetVehicleType(std::string_view tag);
    // Zero once OnDestroy has cleared the array, so the queries then return their fallback values.
    int VehicleCount() const { return int(dynamicVehicle.size()); }
    bool IsValidVehicle(int vehicle) const { return vehicle >= 0 && vehicle < VehicleCount(); }

    // ---- reactions to the player ----
    void GoFastOrGiveWay();
    void SetNewMaxAcceleration(int vehicle);
    void CollisionHappened(std::string_view vehicleName, float x, float y, float z);
    void AccelerateAtBeyondMaxSpeedOnCollision(int vehicle, float x, float y, float z);
    void StopLastCollidedTrafficVehicle();
    engine::Vector3 GetRebirthPositionForOneway();
    engine::Vector3 GetRebirthPositionForTwoway();

    // ---- lanes ----
    std::vector<int>& LaneList(int lane);
    const std::vector<int>& LaneList(int lane) const;
    void AddLaneVehiclesList(int lane, int vehicle);
    void FindAndRemoveTrafficVehicleFromItsLaneList(int vehicle, int lane);
    void UnlinkVehicle(int vehicle);
    // After `vehicle` left `lane`'s list: if it was recorded as the lane's frontmost, the
    // lane's last entry now is.
    void HandOverLaneFront(int vehicle, int lane);

    // ---- driving behaviour ----
    void ProcessTrafficVehicleInput(int vehicle);
    void CheckForLongDriveGapInAdjacentLanes(int vehicle, int laneToLeave, float gap);
    void CheckAndPlaceTheLaneLastVehicleAfterOvertake(int vehicle, int lane);
    float SetOverTakeScanInterval(float topSpeed) const;
    void CheckForOppositeLaneFrontLightBlink(int vehicle);

    // ---- chase and career ----
    void SetAndUpdateTargetForChase(int target);
    float SetMaxAccelerationForRealChaseCar() const;
    void ChaseTargetCarForwardCommunicationToGoFaster(int vehicle);
    void SetChaseCarBodyColor(int vehicle);
    float SetMaxAccelerationForChaseCarsForCareerRaceMode() const;
    void UpdateCareerRaceModeVehicles(int position);
    void PlayersPositionSorting();
    // All three lists must have the same length, since one slot number indexes each of them.
    static void SortThePlayersPositions(std::vector<float>& positions, std::vector<int>& racers,
                                        const std::vector<bool>& finished, bool& swapped);
    // Rivals of a career level (levels outside 0..49 use the nearest level) and whether it is a boss level.
    static int CareerRivalCount(int level, bool* bossLevel = nullptr);
    static int ChaseTargetCount(int chaseLevel);

private:
    // The defaults describe a lane in which nothing has been found: not blocked, no vehicle
    // numbers and a gap of 300.
    struct LaneScan {
        bool blocked = false;
        bool hasFront = false;
        int front = -1;
        int lastBehind = -1;
        float gap = 300;
    };

    engine::Routine CreateTrafficAfterDelay();
    void AllocateVehicleArrays(int count);
    bool ReadRoomLayout(TrafficData& layout) const;
    // A null layout means the game's own traffic is built.
    void CreateVehicles(const TrafficData* layout);
    void CreateVehicle(int i, const TrafficData* layout);
    int ChooseCreationLane(int i, const TrafficData* layout);
    int ChooseTemplate(int i, const TrafficData* layout);
    int RandomTemplatePick();
    void PlaceCreatedVehicle(int i, bool rival);
    void SetCreatedVehicleSpeeds(int i, const TrafficData* layout, bool rival);
    bool BuildsCareerRival(int vehicle) const;
    bool IsChaseOpening(int vehicle) const;

    void MoveVehicle(int i, GameManager& gm, float dt, float cameraZ);
    void IntegrateSpeed(int i, float dt);
    void SteerSameDirectionVehicle(int i, float dt, bool snow);
    void SwayOnSnow(int i, float dt);
    void MoveOncomingVehicle(int i, float dt, const GameManager& gm);
    void CheckForRecycling(int i, float cameraZ);
    void RecycleVehicle(int i, float cameraZ);
    void DrawRecycledSpeed(int i);
    void ReleaseOvertake(int i);

    bool CanStartLaneChange(int vehicle) const;
    bool LaneChangeWanted(int vehicle) const;
    LaneScan ScanLane(int vehicle, int lane) const;
    int ChooseTargetLane(int laneToLeave, float gap, const std::array<LaneScan, 4>& scans) const;
    void StartLaneChange(int vehicle, int laneToLeave, int targetLane, float gap, const LaneScan& scan);
    bool IsCareerRival(int vehicle) const;
    bool IsChaseTarget(int vehicle) const;

    engine::Vector3 RebirthWalk(int lane, engine::Vector3 fallback);
    Clip HornClipFor(VehicleType type) const;

    void SetUpChase();
    void SetUpCareer();
    void PrepareChaseAndCareerPresentation();
    void CreateCareerRival(int i);
    float CareerRivalAccelerationFactor(float topSpeed) const;
    void GiveChaseTargetSpeed(int vehicle, float extraAccelerationFactor);
    void DrawWaveOffset(int vehicle);
    void FinishCareerRace(float raceTime);
    void EstimateUnfinishedTimes();

    float CameraZ() const;
    // False for every mode when there is no GameManager.
    bool IsMode(int mode) const;
    bool OneWay() const;
    int Location() const;

};

}  // namespace game

namespace engine { class SceneObject; }
namespace game {
// Gives `host`'s TrafficManager the vehicle templates, horns and the chase and career markers.
void BuildTrafficManager(engine::SceneObject& host);
}  // namespace game
