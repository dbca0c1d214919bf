// The player's car: creation, set-up and the fixed order of the per-frame steps.
#include "game/driving/car_controller.h"

#include <cmath>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/engine_sound_synth.h"
#include "engine/core/random.h"
#include "engine/core/resources.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/singleton.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_system.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"

namespace game {

namespace {

// One row of the table below. Rows must stay in ascending order of belowLevel, because the search
// takes the first row that matches.
struct ChaseTime {
    int belowLevel;  // the row holds for levels below this one
    float snow, other;
};

// The chase time limit by chase level and location.
constexpr ChaseTime kChaseTimes[] = {{6, 150, 120},  {11, 140, 110}, {21, 130, 100}, {31, 125, 95},
                                     {41, 120, 90},  {51, 115, 85},  {61, 110, 80},  {71, 105, 75},
                                     {81, 100, 70},  {91, 95, 65},   {1 << 30, 90, 60}};

// Level 10 fails 10 < 6, then passes 10 < 11, so it gets 140 s on snow and 110 s elsewhere. A
// level equal to a bound falls into the next row: 11 gets 130 or 100.
float ChaseTimeLimit(int level, bool snow) {
    for (const ChaseTime& row : kChaseTimes)
        if (level < row.belowLevel) return snow ? row.snow : row.other;
    // Reached only by levels of 1 << 30 and above; it repeats the times of the last row.
    return snow ? 90 : 60;
}

// Gives an empty reference when the path does not exist under root, so callers have to test the
// result before they use it.
template <class T>
engine::Ref<T> ComponentAt(engine::Transform& root, const std::string& path) {
    engine::Transform* t = root.Find(path);
    return engine::Ref<T>(t ? t->gameObject().GetComponent<T>() : nullptr);
}

}  // namespace

// Keeps the component only in the game scene without a multiplayer opponent. Everything that
// changes shared race state comes after this test and the singleton claim, so a controller that is
// turned away leaves that state alone.
void CarController::Awake() {
    GameManager* gm = GameManager::instance.get();
    if (!gm || gm->currentScene != SceneName::GameScene || gm->enableMultiplayerOpponent) {
        engine::SceneObject::Destroy(this);
        return;
    }
    if (!engine::ClaimSingleton(instance, this, false)) return;
    // The look of this scene's car sets the flag again when it has started; until then the
    // car must not read its parts.
    gm->carIsReady = false;
    const int location = gm->userLastSelectedLocation;
    // Two-way races and chases start the car at x = 1.75; its height and its place along z stay as
    // the scene set them.
    if (!gm->oneWay || gm->userLastSelectedGameMode == GameModeId::Chase) {
        engine::Vector3 p = transform().position();
        transform().SetPosition({1.75f, p.y, p.z});
    }
    if (location == LocationId::Snow) steeringBooster = 3;
    if (location == LocationId::City) fenceHeight = 0.75f;
    ResetGameParamters();
}

// Only the controller that holds the singleton ends the race: one rejected in Awake is destroyed
// too, and must not clear gameStarted for the running car.
void CarController::OnDestroy() {
    if (GameManager* gm = GameManager::instance.get(); gm && instance == this) gm->gameStarted = false;
    carBodyTransform.Reset();
    carCollider.Reset();
    for (auto& w : wheelHolders) w.Reset();
    for (auto& w : wheelModels) w.Reset();
    overTakeMonitorTransform.Reset();
    carHorn.Reset();
    gearShiftSound.Reset();
    for (auto& fire : gearShiftFire) fire.Reset();
    for (auto& effect : wheelEffects) effect.Reset();
    brakeLight.Reset();
    brakePointLightHolder.Reset();
    frontHeadLight.Reset();
    frontHeadFlare.Reset();
    frontHeadLight_Lamp.Reset();
    brakeGlowMaterials.clear();
    headLampTorchMaterial.reset();
    asphaltSpeedLineMaterial.reset();
    oppositeLane_Particles.Reset();
    carBodyRenderer.Reset();
    lowTimeGraphic.Reset();
    engineSound.Reset();
    spark1.Reset();
    spark2.Reset();
    fenceSpark.Reset();
    sparkParticleHolder.Reset();
    crashExplosionHolder.Reset();
    for (auto* ref : {&challengeModePanel, &finishLine}) ref->Reset();
    challengeCheckPointSlider.Reset();
    challengeCheckPointSliderBackground.Reset();
    checkPointRoadMarker.Reset();
    checkPointTime_Text.Reset();
    challengeModeUIcontroller.Reset();
    gamePause.Reset();
    for (auto& particles : finishLineParticles) particles.Reset();
    challengeFinishLine_Sound.Reset();
    timeTrialTimer_Text.Reset();
}

// Puts the race state held in GameManager back to its start values, since Update and the other
// steps branch on these flags. A new flag or counter that belongs to one race has to join the
// matching list, or a value left by an earlier race would still be there.
void CarController::ResetGameParamters() {
    GameManager& gm = *GameManager::instance;
    for (bool* flag : {&gm.reBirth, &gm.gameOver, &gm.carCollision, &gm.majorCollision, &gm.stopGameMovements,
                       &gm.gameStarted, &gm.isGamePaused, &gm.challengeFailed, &gm.challengeCompleted,
                       &gm.challengeTimedOut, &gm.chaseFailed, &gm.chaseCompleted, &gm.chaseTimedOut,
                       &gm.careerRaceModeGameOver, &gm.missionCompletedStatus,
                       &gm.canCheckOppositeLaneHighSpeedDuration, &gm.canCheckHighSpeedDuration,
                       &gm.canDecrementComboSlider, &gm.isHighScore, &gm.isFirstRace, &gm.playerProfileDataUpdateOnce,
                       &gm.navigateFromDisconnectToGarage, &gm.spectatorMode, &gm.leftButtonPressed,
                       &gm.rightButtonPressed, &gm.accelerationButtonPressed, &gm.brakeButtonPressed,
                       &gm.hornButtonPressed, &gm.canRotateTheFanInThisSession, &gm.canfireCrackersPlayInThisSession,
                       &gm.firstFireCrackerLoaded, &gm.beforeTunnel, &gm.canLiftTheHelicopter, &gm.helicopterCreated,
                       &gm.airBalloonFirstsetActive, &gm.canRotateWindFan, &gm.firstWindMillSetFound,
                       &gm.teslaBoosterFilled, &gm.metalXboosterHolding})
        *flag = false;
    for (int* value : {&gm.userScore, &gm.totalOvertakes, &gm.userCarSpeed, &gm.cashEarnedInThisRace,
                       &gm.totalCashEarnedInThisRace, &gm.totalDistanceCash, &gm.highSpeedSecondsCash,
                       &gm.oppositeDirectionSecondsCash, &gm.totalOvertakesCash, &gm.pointsEarnedInMultiplayer,
                       &gm.numberOfSuccessfulChases, &gm.trafficVechicleTruckCount})
        *value = 0;
    for (float* value : {&gm.userTravelledDistance, &gm.highSpeed, &gm.totalHighSpeedDuration, &gm.oppositeDirection,
                         &gm.currentSurvivalTime, &gm.speedStability, &gm.multiplayerUserTime,
                         &gm.multiplayerUserTotalTimePenalty, &gm.metalXboosterFilledValue})
        *value = 0;
    gm.overtakeCombos = 1;
    gm.maxComboCap = 1000;
    gm.userCarCollisionTime = -1;
    gm.careerRaceModePrice = 2000;
    gm.multiplayerRaceTime = 180;
    gm.multiplayerCleanDrive = true;
    gm.canStartRace = true;
    gm.boosterCanChargeNow = true;
    // Needs the level and location already chosen. Level 25 on snow stops at the row for levels
    // below 31 and gets 125 s.
    gm.chaseModeTimer = ChaseTimeLimit(gm.chaseModeLevelNumber, gm.userLastSelectedLocation == LocationId::Snow);
    challengeCompleteAudioParticlePlayOnce = true;
    // Half of the shortest limits in the table, 90 s on snow and 60 s elsewhere; it does not vary
    // with the level.
    chaseModeHalfTime = gm.userLastSelectedLocation == LocationId::Snow ? 45 : 30;
    if (SoundManager* sound = SoundManager::instance.get()) {
        sound->StopElectricSound();
        sound->StopVoiceOverFailed();
        if (sound->gameTimerAudioSource) sound->gameTimerAudioSource->Stop();
    }
}

// Polled from Update until the car's look has set carIsReady. The flag is latched before Init, so
// the set-up runs once and later calls return at the first test.
void CarController::IsCarReady() {
    GameManager& gm = *GameManager::instance;
    if (carReferencesFound || !gm.carIsReady) return;
    carReferencesFound = true;
    Init();
}

// Reads selectedCarIndex for the wheel model and the engine sound, so Init must have set it and
// brought it into range first. Parts that are not found leave their references empty.
void CarController::FindReferences() {
    GameManager& gm = *GameManager::instance;
    engine::Transform& root = transform();
    thisCarName = gameObject().name();
    carBodyTransform = root.Find("Body");
    if (carBodyTransform) carBodyInitPosition = carBodyTransform->localPosition();
    carCollider = ComponentAt<engine::BoxCollider>(root, "Body");
    // Extents are half sizes, hence the doubling: an extent of 0.9 in x gives a width of 1.8 and a
    // carHalfWidth of 0.9. Without a collider the earlier sizes stay.
    if (carCollider) {
        engine::Vector3 extents = carCollider->bounds().Extents();
        gm.userCarWidth = 2 * extents.x;
        gm.userCarLength = 2 * extents.z;
        carHalfWidth = gm.userCarWidth / 2;
    }
    static constexpr const char* kHolders[4] = {"WheelsHolder/Wheel_L", "WheelsHolder/Wheel_R",
                                                "WheelsHolder/Wheel_Back_L", "WheelsHolder/Wheel_Back_R"};
    // An applied wheel id of 3 gives "WheelType3", which is then looked up under each of the four
    // holders. wheelHolders and wheelModels share the index order of kHolders.
    const std::string model = "WheelType" + std::to_string(gm.appliedWheelId[size_t(selectedCarIndex)]);
    for (int i = 0; i < 4; ++i) {
        wheelHolders[size_t(i)] = root.Find(kHolders[i]);
        wheelModels[size_t(i)] = wheelHolders[size_t(i)] ? wheelHolders[size_t(i)]->Find(model) : nullptr;
    }
    gm.userCarFrontLimitTransform = root.Find("FrontLimit");
    if (engine::SceneObject* monitor = engine::SceneObject::Find("OverTakeMonitor"))
        overTakeMonitorTransform = &monitor->transform();
    carHorn = ComponentAt<engine::AudioSource>(root, "CarHorn");
    gearShiftSound = ComponentAt<engine::AudioSource>(root, "WheelsHolder");
    // Car 14 leaves engineSound empty, so code that uses it must test it, as Init does before
    // setting the volume.
    if (selectedCarIndex != 14) engineSound = gameObject().GetComponent<engine::EngineSoundSynth>();
    if (engine::Transform* spark = root.Find("VFX/Spark")) sparkParticleHolder = &spark->gameObject();
    spark1 = ComponentAt<engine::ParticleSystem>(root, "VFX/Spark/Spark1");
    spark2 = ComponentAt<engine::ParticleSystem>(root, "VFX/Spark/Spark2");
    fenceSpark = ComponentAt<engine::ParticleSystem>(root, "VFX/FenceSpark");
    crashExplosionHolder = engine::SceneObject::Find("CrashExplosionHolder");
}

// The order matters. The car index comes first because the lookups and tables use it; the
// percentages and maxGear feed the final drive, the final drive feeds the expected speeds, and
// MinRPM reads both results.
void CarController::Init() {
    GameManager& gm = *GameManager::instance;
    selectedCarIndex = gm.userLastSelectedCar;
    // The loader falls back to car 0 for a stored choice out of range; so do the tables here.
    if (selectedCarIndex < 0 || selectedCarIndex >= kCarCount) selectedCarIndex = 0;
    const size_t car = size_t(selectedCarIndex);
    FindReferences();
    FindEffects();
    nearMiss = engine::Resources::Load<engine::AudioClip>("Sounds/NearMiss");
    // The tables hold percentages, so 85 becomes a factor of 0.85.
    speedPercentage = gm.speedPercentage[car] / 100;
    brakePercentage = gm.brakePercentage[car] / 100;
    handlingPercentage = gm.handlingPercentage[car] / 100;
    maxGear = gm.numberOfGearsPerCar[car];
    CalculateCarFinalDrive();
    SetExpectedSpeedArray();
    // Must follow SetExpectedSpeedArray, which fills the entry read here. The limit for driving
    // sits 2 below what the top gear is expected to reach.
    topCarMaxSpeed = maxSpeed = expectedSpeedArray[size_t(maxGear)] - 2;
    thisCarMaxSpeed = speedPercentage * lastCarTopSpeed;
    // Converts km/h to m/s, so this field holds a speed: 360 km/h becomes 100.
    gm.userCarMaxAcceleration = thisCarMaxSpeed * 1000 / 3600;
    thisCar80PercentSpeed = 0.8f * thisCarMaxSpeed;
    carStanceValueFactor = gm.carStanceSliderValue[car] / 13;
    // Here acceleration starts out as a speed, the car's minimum, and not as a rate of change.
    acceleration = minSpeed;
    // The rate that crosses the whole speed range in minimumSpeedReachingDuration: a range of 80
    // over 10 s gives 8 per second.
    noAcceleration = (maxSpeed - minSpeed) / minimumSpeedReachingDuration;
    brake = maxSpeed * brakePercentage;
    MinRPM();
    SetColliderSize(0.75f);
    SetBrakeBrightnessInNightMode();
    CreateTyreMark();
    CheckForRestartToPlayBG();
    if (engineSound && selectedCarIndex == 12) engineSound->masterVolume = 0.1f;
    if (selectedCarIndex == 12 || selectedCarIndex == 14)
        if (const engine::Template* sound = engine::Resources::LoadTemplate("Sounds/MetalXSound/MetalX_Sound"))
            engine::Instantiate(*sound, &transform());
    // Comes after FindReferences, which fills in the spark references.
    PlaySpark(false);
}

// Solves for the ratio at which maxRPM in the top gear gives exactly this car's top speed in km/h;
// the 60 turns revolutions per minute into per hour, the 1000 kilometres into metres.
// speedPercentage and the top gear's ratio must not be zero, as both are in the divisor.
void CarController::CalculateCarFinalDrive() {
    const GameManager& gm = *GameManager::instance;
    finalDrive = maxRPM * 60 * WHEEL_CIRCUMFERENCE /
                 (speedPercentage * lastCarTopSpeed * 1000 * gm.gearRatiosArray[size_t(maxGear)]);
}

// Builds one entry per gear ratio, indexed by gear: the speed at maxRPM less the car's own
// adjustment. A gear with twice the top gear's ratio reaches half its speed before that
// adjustment. Clearing first keeps the indexes right if this runs again.
void CarController::SetExpectedSpeedArray() {
    const GameManager& gm = *GameManager::instance;
    expectedSpeedArray.clear();
    for (float ratio : gm.gearRatiosArray)
        expectedSpeedArray.push_back(WHEEL_CIRCUMFERENCE * maxRPM * 60 / (ratio * finalDrive) / SECONDS_IN_HOUR -
                                     adjustExpectedSpeed[size_t(selectedCarIndex)]);
}

// Works out the engine speed at minSpeed in gear 0 and starts currentRPM there. It needs
// finalDrive and a filled expectedSpeedArray.
void CarController::MinRPM() {
    const GameManager& gm = *GameManager::instance;
    minRPM = minSpeed * SECONDS_IN_HOUR * gm.gearRatiosArray[0] * finalDrive / WHEEL_CIRCUMFERENCE / 60;
    currentRPM = minRPM;
    maxSpeedForRespectiveGear = expectedSpeedArray[size_t(currentGear)];
}

// Holds for the current gear only, so the same speed gives another result after a shift. With a
// circumference of 2, a ratio of 1, a final drive of 4 and 3600 seconds in the hour, a speed of 50
// gives 6000 rpm.
float CarController::RpmFromSpeed(float v) const {
    const GameManager& gm = *GameManager::instance;
    return v * SECONDS_IN_HOUR * gm.gearRatiosArray[size_t(currentGear)] * finalDrive / WHEEL_CIRCUMFERENCE / 60;
}

// The inverse of RpmFromSpeed in the same gear: with those numbers 6000 rpm gives 50 again.
// finalDrive is a divisor, so CalculateCarFinalDrive has to run first.
float CarController::SpeedFromRpm(float rpm) const {
    const GameManager& gm = *GameManager::instance;
    return WHEEL_CIRCUMFERENCE * rpm * 60 / (gm.gearRatiosArray[size_t(currentGear)] * finalDrive) / SECONDS_IN_HOUR;
}

// Picks one of two paths, racing or game over, then runs the achievement and voice-over checks
// that both share. The flare step stands before the pause test, so it also runs while the game is
// paused.
void CarController::Update() {
    GameManager& gm = *GameManager::instance;
    OffTheFrontFlareEffect();
    if (gm.isGamePaused) return;
    if (gm.userLastSelectedGameMode == GameModeId::Multiplayer && (!gm.canStartRace || gm.spectatorMode)) return;
    if (gm.gameOver) {
        const bool success = (gm.userLastSelectedGameMode == GameModeId::CareerRace && gm.careerRaceModeGameOver) ||
                             (gm.userLastSelectedGameMode == GameModeId::Chase && gm.chaseCompleted) ||
                             (gm.userLastSelectedGameMode == GameModeId::Challenge && gm.challengeCompleted);
        // After a win the car keeps driving until the popup is shown, unless there was a major
        // collision. carReferencesFound is tested because this path does not go through
        // IsCarReady.
        if (success && !gm.majorCollision && !gameOverPopupShown && carReferencesFound) {
            ProcessInputs();
            UpdateWheels();
            CheckForFenceCollision();
            LookForCollision_v2();
            EnableTyreMark();
        }
        CheckForGameOver();
        CheckAndPauseAirParticles();
        UpdateMountainDayParticles();
        ScoreUpdateAfterGameOver();
    } else {
        ChallengeModeTimerOnAsphalt();
        IsCarReady();
        // Until the car's parts are found the frame ends here, which also skips the shared checks
        // below. On the frame that finds them, racing begins at once.
        if (!carReferencesFound) return;
        RacingFrame();
    }
    OneLakhPointScoredInTwoWay();
    OverTakesForAchievements();
    EndlessHighScoreAchievements();
    ThreefiftyKMHspeed();
    FourTwentyKMHspeed();
    IsTwoHundredKPHCrossedInSnow();
    TrafficVehicleTruckCount();
    if (gm.userLastSelectedGameMode != GameModeId::Multiplayer) CheckForUserInteractionUpdate();
    PlayVoiceOverQueue();
}

// Splits the frame in two: driving, collisions, effects and HUD stop while reBirth is set, but the
// mode updates, sounds and timers after the block go on.
void CarController::RacingFrame() {
    GameManager& gm = *GameManager::instance;
    if (!gm.reBirth) {
        // Saved before the inputs are processed, so it holds the value that the previous frame
        // ended with.
        gm.userCarLastAcceleration = acceleration;
        GetInputs();
        ProcessInputs();
        SimulateSpeedLines();
        UpdateWheels();
        CheckForFenceCollision();
        LookForCollision_v2();
        CheckAndStopTheSmallDashSpark();
        CarBodySwingHeightControl();
        CheckForHornPress();
        CameraEffectParameter();
        UpdateOverTakeMonitor();
        UpdateAirParticlesForSelectedCamera();
        UpdateSnowParticles();
        UpdateMountainDayParticles();
        UpdateEngineSoundParameters();
        EnableTyreMark();
        UpdateHUD();
        UpdateDataToUI_TextFields();
    }
    // The challenge update waits for gameStarted, while the chase update below is called without
    // that test.
    if (gm.userLastSelectedGameMode == GameModeId::Challenge && gm.gameStarted) ChallengeModeUpdate();
    if (gm.userLastSelectedGameMode == GameModeId::Chase) ChaseModeUpdate();
    EnableBGMusic();
    PlayTunnelTravelSound();
    UserCarSpeedCheckForPlayerProfile();
    ControlHeadLightOnHornPress();
    DecrementComboSlider();
    // Has to stay outside the reBirth block above, so that it is still called while the flag is
    // set.
    StopUserCarReBirth();
    CheckForGamePlayEventsForVoiceOver();
    PLayGameStartVoiceOver();
    MultiplayerUpdate();
}

}  // namespace game
