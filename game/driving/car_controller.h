#pragma once
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/math/vector.h"
#include "game/core/user_progress_saving_constant.h"
#include "engine/tween/tween.h"

namespace engine {
class AudioClip;
class AudioSource;
class BoxCollider;
class EngineSoundSynth;
class Image;
class Light;
class Material;
class ParticleSystem;
class Renderer;
class SceneObject;
class Slider;
class Text;
class TextMesh;
class Texture;
class Transform;
}  // namespace engine

namespace game {

class ChallengeModeUIcontroller;
class GameManager;
class GamePause;
class WheelEffects;

// The player's car in a race: its own arithmetic moves it (no physics forces), one fixed
// sequence of steps per frame.
class CarController : public engine::Component {
public:
    enum class SteerDirection { None = 0, Left = 1, Right = 2 };

    static inline engine::Ref<CarController> instance;

    // ---- tuning ----
    float minSpeed = 8.33f;
    float maxRPM = 8700;
    float WHEEL_CIRCUMFERENCE = 2.07339f;
    float SECONDS_IN_HOUR = 3600;
    float lastCarTopSpeed = 440;
    std::array<float, 15> adjustExpectedSpeed = {6, 6, 8, 8, 8, 8, 5, 5, 5, 5, 5, 5, 5, 5, 5};
    float minimumSpeedReachingDuration = 75;
    float minimumSteering = 3.5f;
    float steeringMultiplerDifference = 10;
    float steerSmoothTime = 0.1f;
    float maxSteerSpeed = 100;
    float deviceAccelerometerMultipler = 6;
    float MAX_CAR_ROTATION = 10;
    float MAX_CAR_FLOAT = -4.5f;
    float FLOAT_SPEED = 8;
    float MAX_CAR_SWING = 10;
    float SWING_SPEED = 10;
    float carBodySwingHeightMaximumIncrease = 0.12f;
    float MAX_VIBRATION = 0.02f;
    float WHEEL_STEERING_MAX_ANGLE = 10;
    float rightSideWheelDefaultYrotation = 180;
    float steeringBooster = 1;
    float leftFenceX = -7, rightFenceX = 7;
    float maxDriftAngle = 45;
    float driftStartingSpeed = 50;
    float driftAccelerationImpact = 3.5f;
    float carAdjustant = 2;
    float DEG_TO_RAD = 0.0174f;
    float metalXTopSpeed = 65;
    float metalXIncrementalSpeed = 56.67f;
    float metalXInitAcceleration = 10;
    float delayToUseNitro_Speed = 1;
    float delayToFillNitro_Speed = 0.25f;
    float fenceHeight = 0.65f;
    // Car 9's collider is scaled by these while the third-person camera is used.
    float devilCarColliderScaleXFactor = 2;
    float devilCarColliderScaleZFactor = 5.4f;

    // ---- per-car set-up ----
    int selectedCarIndex = 0;
    std::string thisCarName;
    float speedPercentage = 0, brakePercentage = 0, handlingPercentage = 0;
    int maxGear = 0;
    int currentGear = 0;
    float finalDrive = 0;
    std::vector<float> expectedSpeedArray;
    float maxSpeedForRespectiveGear = 0;
    float maxSpeed = 0, topCarMaxSpeed = 0;
    float thisCarMaxSpeed = 0, thisCar80PercentSpeed = 0;
    float timeCachedGearShift = 0;

    // ---- motion state ----
    float acceleration = 0;  // forward speed, m/s
    float speed = 0;         // metres moved this frame
    float accel = 0;         // throttle input
    float brake = 0, noAcceleration = 0, brakeStartTime = 0, reachSpeedPercentage = 0;
    float currentRPM = 0, minRPM = 0, rpmFactor = 0;
    float steerRawInput = 0, expectedSteerRawInput = 0, steerVelocity = 0, steering = 0, steeringMultipler = 0;
    float deviceAccelerometerX = 0, accelCurrent = 0;
    float snowDriftFactor = 0;
    SteerDirection lastSteerDirection = SteerDirection::None;
    float carDegree = 0, carHypotenuse = 0, carOpposite = 0, carStanceValueFactor = 0;
    float carHalfWidth = 0;
    bool dashingInTheFence = false, reducedTheSpeedWhileDashingInTheFence = false, canPlayElectricFenceSound = false;
    engine::Vector3 carBodyInitPosition, carBodyTransformLocalPosition;
    float wheelRotationAngle = 0, wheelSteeringAngle = 0;
    float teslaBoosterDuration = 0;
    bool boosterReadytoApply = false, metalxBoostTrigger = false;
    float gameStarted = 0;  // time the component started
    bool carReferencesFound = false;

    // ---- collisions and respawn ----
    std::shared_ptr<engine::AudioClip> crashSound, smallCrashSound, electricSound, metalSound;
    engine::Ref<engine::SceneObject> sparkParticleHolder, crashExplosionHolder;
    engine::Ref<engine::ParticleSystem> spark1, spark2, fenceSpark;
    bool sparkEnabled = false;
    bool smallDashSpark = false;
    float smallDashSparkStartTime = -1;
    float reBirthCollidedTime = 0;
    bool canPauseTheGameForRewardedPopUp = false;
    float multiplayerUserTimePenaltyCollidedTime = -1;
    float carColliderCenterX = 0, carColliderCenterZ = 0, carColliderSizeX = 0, carColliderSizeZ = 0;

    // ---- driving effects ----
    int lightGlowState = 0;  // 0 brake light off, 1 lit by day or tail glow at night, 2 brake glow at night
    engine::Ref<engine::SceneObject> brakeLight, brakePointLightHolder, frontHeadLight, frontHeadFlare;
    std::vector<std::shared_ptr<engine::Material>> brakeGlowMaterials;
    engine::Ref<engine::Light> frontHeadLight_Lamp;
    bool offedTheFrontFlareEffect = false;
    std::shared_ptr<engine::Material> headLampTorchMaterial, asphaltSpeedLineMaterial;
    float headLampTorchAlphaValue = 0;
    bool canSetFrontLightForHorn = true, dayModeHornLight = false;
    float dayModeHeadOnLightTime = -1;
    bool asphaltSpeedLineMaterialChanged = true;
    float asphaltSpeedLineStartingSpeed = 60, asphaltSpeedLinesMaxAlpha = 0.375f;
    std::array<engine::Ref<engine::ParticleSystem>, 2> gearShiftFire;
    bool tyreMarkCreated = false;
    engine::Ref<engine::ParticleSystem> airParticles, snowParticles, mountainDayDust;
    std::array<engine::Ref<engine::ParticleSystem>, 4> wheelSnowParticles;  // front right, front left, back right, back left
    bool airParticlesEnable = true, snowParticleEnabled = true, wheelSnowParticlesEnable = true;
    bool mountainDayParticleEmissionEnabled = false;
    float airParticlesColor = 1;
    int tempCameraType = -1;
    std::array<engine::Ref<WheelEffects>, 2> wheelEffects;  // right rear, left rear
    // Opposite lane: the body's detail texture scrolls and a paint-coloured trail follows;
    // car 14 also uses the trail while boosting.
    engine::Ref<engine::ParticleSystem> oppositeLane_Particles;
    engine::Ref<engine::Renderer> carBodyRenderer;
    float offsetYaxis = 1;
    engine::Ref<engine::Image> lowTimeGraphic;
    // Two-way roads: the body's detail streak; car 12 has its own for its black paint.
    std::shared_ptr<engine::Texture> carBodySecondary_Texture, carBodySecondaryTextureforBlack_Texture;
    bool colorCodeChangedToNormal = true;

    // ---- overtakes ----
    float localScore = 0;
    float closeOverTakeDistance = 3.5f, overtakeComboTiming = 3;
    float lastOverTakeHappenedTime = -100;
    int overTakeComboBonus = 0, challengeMaxCombo = 0, eventCombos = 0;
    float comboSliderValue = 0;
    bool runTimeEventHappened = false;
    int runtimeEventType = -1;
    std::shared_ptr<engine::AudioClip> nearMiss;

    // ---- score and high-speed runs ----
    int carSpeedInKMH = 0;
    float highSpeedDriveDuration = 0, totalHighSpeedDriveDuration = 0, lastLowSpeedTime = 0;
    bool addedTotalHighSpeedDriveDuration = true;
    float highSpeedOppositeDriveDuration = 0, totalHighSpeedOppositeDriveDuration = 0,
          lastLowSpeedOrSameDirectionTime = 0;
    bool addedTotalHighSpeedOppositeDriveDuration = true;
    float intervalBetweenTime_Slider = 0;
    float intervalBetweenTime = 0;  // HUD feed accumulator
    bool updatedScoreAfterGameOVer = false;
    UserProgressSavingConstant playerUnFinishedData;

    // ---- mode rules ----
    bool timeTrial = false;
    float timeTrialTimer = 0, intervalBetweenTimeforTimeTrial = 0;
    bool canStartTimer = false;  // the low-time tick is playing
    std::shared_ptr<engine::AudioClip> challengeModeTimerClip, checkPointCrossed_Sound;
    engine::Ref<engine::Text> timeTrialTimer_Text;
    int challengeCheckPoints = 0;
    engine::Ref<engine::SceneObject> challengeModePanel;
    engine::Ref<engine::Slider> challengeCheckPointSlider;
    engine::Ref<engine::Image> challengeCheckPointSliderBackground;
    engine::Ref<engine::Transform> checkPointRoadMarker;
    engine::Ref<engine::TextMesh> checkPointTime_Text;
    float challengeHighSpeedMark = 0;
    engine::Ref<ChallengeModeUIcontroller> challengeModeUIcontroller;
    engine::Ref<GamePause> gamePause;
    engine::Ref<engine::SceneObject> finishLine;
    std::array<engine::Ref<engine::ParticleSystem>, 2> finishLineParticles;
    engine::Ref<engine::AudioSource> challengeFinishLine_Sound;

    // ---- game over ----
    float GAMEOVER_POPUP_DELAYED_TIME = 1;
    float timeSinceGameOver = 0;
    bool gameOverPopupShown = false;
    float gameOverTime = -1;
    // 0 challenge won, 1 crash, 2 challenge timed out, 3 chase won, 4 chase failed, 5 time trial over.
    int typeOfGameOver = 0;
    bool challengeCompleteAudioParticlePlayOnce = true;
    bool careerFinishSoundPlayed = false;

    // ---- multiplayer and idle ----
    bool canStartMultiplayerGame = true;  // the first racing frame reports the scene ready
    bool userCrossedMultiplayerDistance = false;
    float maxSpeedForThisMultiplayerRace = 0, userCarCurrentDistance = 0;
    float idleFromDistance = -1;  // km; -1 while the car is not at the idle speed

    // ---- voice-over and race music ----
    std::shared_ptr<engine::AudioClip> runTimeVoiceOverClip;  // the start line and the general run-time lines
    std::string voiceOverFolderName;
    bool playingTwoWayForTheFirstTime = false, gonnaPlayGameStartVoiceOver = false,
         userPlayedOtherGameModeAndCameBackToEndless = false, playChaseModeStartVoiceOver = false,
         playChallengeModeStartVoiceOver = false, playFreeRideStartVoiceOver = false;
    int eventForVoiceOver = -1;  // with runtimeEventType 1: 0 combo, 1 80 % speed, 3 chase half-way
    float gamePlayEventHappenedTime = -100, gamePlayEventBufferTime = 3;
    std::string lastPlayedVoiceOverClip;
    std::shared_ptr<engine::AudioClip> overtakeApreciatingClip;
    int playTimeVoiceOverPercentage = 0, comboApreciatePercentage = 100;
    bool userCrossed80PercentOfSpeed = false;
    int speed80PercentCrossedCount = 0;
    bool chaseModeMiddleEventHappened = false;
    float chaseModeHalfTime = 30;
    bool challengeModeMiddleUserComfortEventHappened = false, isChallengeTypeIsDistanceBased = false;
    float distanceOfChallengeForTheRunTimeEvent = 0, timeForTheChallengeForTheRunTimeEvent = 0;
    std::shared_ptr<engine::AudioClip> challengeVoiceOverForApreciating, failedClip;
    float queueRandomNumberForFailed = 0;
    bool playCloseCallAudioInChallengeModeFailure = false;
    std::shared_ptr<engine::AudioClip> bgClip, tunnelTravellingClip;
    float bgMusicPlayedTime = 0, bgAudioClipPlayBackTime = 45, gamePLayMusicVolume = 0.4f;
    bool restartPlayMusic = false;

    // ---- scene references ----
    engine::Ref<engine::Transform> carBodyTransform;
    engine::Ref<engine::BoxCollider> carCollider;
    std::array<engine::Ref<engine::Transform>, 4> wheelHolders;  // front L, front R, back L, back R
    std::array<engine::Ref<engine::Transform>, 4> wheelModels;
    engine::Ref<engine::Transform> overTakeMonitorTransform;
    engine::Ref<engine::AudioSource> carHorn, gearShiftSound;
    engine::Ref<engine::EngineSoundSynth> engineSound;

    // ---- lifecycle ----
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // ---- operations of Part-level names ----
    void ResetGameParamters();
    void IsCarReady();
    void Init();
    void CalculateCarFinalDrive();
    void SetExpectedSpeedArray();
    void MinRPM();
    float MetalXAccelerationBooster();
    float MetalXAccelerationFactor() const;

    void GetInputs();
    void DeviceAccelerometerX();
    // The phone's lean to the side as the tilt control reads it: the accelerometer's x of unit
    // length, less the stored calibration.
    static float TiltX();
    void ProcessInputs();
    void GearChanging();
    void AccelerationFrictionDueToTurn();
    void CheckForFenceCollision();
    float SnowDriftImpact();
    void UpdateWheels();
    void CheckAndApplySteeringAngle();
    void CarBodySwingHeightControl();
    void MakeCarBodyWobble();
    void MakeCarBodyVibration();
    void CheckForHornPress();
    void UpdateEngineSoundParameters();
    void UpdateHUD();

    void CrossedUserCar(float trafficVehicleXpos, float trafficVehicleZpos, const std::string& trafficVechicleTag);
    void DecrementComboSlider();

    // Race set-up and score.
    void RaceSetUp();
    void LoadUnFinishedProgress();
    void CheckingForAllGameModesPlayed();
    void UpdateHighSpeedDriveDurationParameter();
    void UpdateHighSpeedOppositeDriveDurationParameter();
    void UpdateSpeedBasedScore();
    void UpdateDataToUI_TextFields();
    void UserCarSpeedCheckForPlayerProfile();
    void ScoreUpdateAfterGameOver();
    void CalculateEarnedCash();
    int AddLocationBonus(int currentCash) const;
    void CheckForHighScore();
    void OneLakhPointScoredInTwoWay();
    void OverTakesForAchievements();
    void EndlessHighScoreAchievements();
    void ThreefiftyKMHspeed();
    void FourTwentyKMHspeed();
    void IsTwoHundredKPHCrossedInSnow();
    void TrafficVehicleTruckCount();
    void CompleteHighScoreBeatenTwelveTimes();
    static void UnlockAchievement(int slot);

    // Mode rules and the end of a race.
    void ChallengeModeUpdate();
    void ReachTheFinishLineInTime();
    void DriveDistanceChallenge();
    void OverTakeChallenge();
    void MaintainHighSpeedChallenge();
    void CleanDriveChallenge();
    void DriveOppositeLaneChallenge();
    void GetMaxComboChallenge();
    void MaintainMinimumAndMaximumSpeedChallenge();
    void CrossFinishLineChallenge();
    void StartChallengeModeFinishTimer();
    void StartChaseModeEndTimer();
    void StartTimeTrialEndTimer();
    void ChaseModeUpdate();
    void TimeTrialUpdate();
    void FreeRide() {}
    void CheckForGameOver();
    void ChallengeModeTimerOnAsphalt();
    void MultiplayerUpdate();
    engine::Routine ResetTheAfterFinishData();
    void CheckForUserInteractionUpdate();

    void SetEnvironmentSettings();
    void PrepareLocationEffects();
    void CheckAndPauseAirParticles();
    void FindOppositeLaneEffect();
    void OppositeLaneEffect();
    void EndOppositeLaneEffect();
    void PlayBoosterTrail(bool on);
    void MetalXBoosterEffectStart();
    void MetalXBoosterEffectStop();
    void UpdateAirParticlesForSelectedCamera();
    void UpdateSnowParticles();
    void UpdateMountainDayParticles();
    void UpdateOverTakeMonitor();
    void AirStream(float shownSpeed);
    void FindEffects();
    void SetBrakeBrightnessInNightMode();
    void NightModeBrakeLight(bool on);
    void BrakeLights();
    void ControlHeadLightOnHornPress();
    void OffTheFrontFlareEffect();
    void CameraEffectParameter();
    void SimulateSpeedLines();
    void PlayGearShiftSpark(bool on);
    void EnableTyreMark();
    void CreateTyreMark();

    void LookForCollision_v2();
    void ReBirth();
    void StopUserCarReBirth();
    void MultiplayerTimePenalty();
    void ShowTimePenalty(const GameManager& gm, float penalty);
    void CheckAndStopTheSmallDashSpark();
    void CheckForCarColliderIsNaN();
    void PlaySpark(bool on);
    void ResetCarSkidParameters();
    void PlacePuff(int wheel, float alpha);
    engine::Routine RestoreCarColliderBoundsSize();
    void ResetAll() { PlaySpark(false); }

    void SaveGameStatsForVoiceOver();
    void PLayGameStartVoiceOver();
    void CheckForGamePlayEventsForVoiceOver();
    void PlayVoiceOverQueue();
    engine::Routine StartPlayingQueuedVoiceOver();
    void EnableBGMusic();
    void LoadBackGroundMusic();
    void PlayTunnelTravelSound();
    void CheckForRestartToPlayBG();

    // Engine speed from the forward speed in the current gear, and the reverse.
    float RpmFromSpeed(float metresPerSecond) const;
    float SpeedFromRpm(float rpm) const;

private:
    bool IsPhone() const;
    void ThrottleInput(GameManager& gm);
    void SteeringInput(GameManager& gm);
    void ForwardSpeed(GameManager& gm);
    void ProcessCarRotationY_v2();
    void ProcessCarBodyForwardFloat();
    void ProcessCarBodySwing();
    void TouchFence(bool left);
    void MinorCollision(GameManager& gm);
    void SetGasPedal(bool pressed);
    void SetColliderSize(float lengthFactor);
    void FindReferences();
    void RacingFrame();
    // Challenge clock: false once it has run out (the race is then timed out).
    bool ChallengeTimerStep(bool clampAtZero);
    // True on the frame the tick starts.
    bool LowTimeWarning(float clock, float overlayAlpha);
    void LowTimeWarningOff();
    void PassCheckPoints();
    void OpenResult();
    void StopSoundsAtGameOver();
    void ClearInterruptedRun();
    void ShowOvertakePopUp(int position, float value);
    void SetUpChallenge();
    void SetUpChallengeCheckPoints();
    void MakeFinishLine(float z);
    void ChooseChallengeSuccessClip();
    void RaiseRunTimeEvents(GameManager& gm);
    void PlayRunTimeEvent(GameManager& gm);
    bool PlayGeneralLine(GameManager& gm);
    std::shared_ptr<engine::AudioClip> ComboLine(GameManager& gm);
    void FillGameOverLines(GameManager& gm);
    std::shared_ptr<engine::AudioClip> GameOverLine(GameManager& gm, int index) const;
    engine::Tween landingMusicFade;
};

}  // namespace game

namespace game {
// Scene objects of the race that the car looks up by name: the overtake box, the contact
// markers and the crash explosion.
void BuildCarSceneObjects();
// The race canvas's objects of the mode rules (low-time overlay, check-point bar), the finish
// sound and the check-point templates; after the HUD, whose panels it reuses.
void BuildRaceRuleObjects();
}  // namespace game
