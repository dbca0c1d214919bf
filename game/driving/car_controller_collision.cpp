// The car's answer to the collision record: speed loss and sparks for a scrape, a respawn or
// the end of the race for a crash, the multiplayer time penalty and the collider's size.
#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/particle_system.h"
#include "game/core/game_manager.h"
#include "game/core/sound_manager.h"
#include "game/driving/car_controller.h"
#include "game/driving/wheel_effects.h"
#include "game/race_ui/game_play_ui.h"
#include "game/world/traffic_manager.h"

namespace game {

namespace {

constexpr float kContactVibrationSeconds = 0.2f;
constexpr float kSmallDashSparkSeconds = 0.5f;
constexpr float kOfferDelay = 1;
constexpr float kRespawnSeconds = 2;
constexpr float kOneWayRespawnSpeed = 9;
constexpr float kColliderRestoreSeconds = 2.5f;
constexpr int kDevilCar = 9;

// Whether the run is far enough along, yet not almost over, for a second life. With a
// challengeDistance of 5 the distance types qualify between 2 and 4.5, both ends excluded; the
// types in the default case need more than 20 s driven and more than 10 left on the clock.
bool InChallengeWindow(const GameManager& gm, float now) {
    switch (gm.typeOfChallenge) {
        case ChallengeTypes::ReachFinishLine:
        case ChallengeTypes::DriveDistance:
        case ChallengeTypes::CleanDrive:
            return gm.userTravelledDistance > 0.4f * gm.challengeDistance &&
                   gm.userTravelledDistance < 0.9f * gm.challengeDistance;
        case ChallengeTypes::CrossFinishLine: return false;
        default: return now - gm.gameStartedTime > 20 && gm.challengeModeTimer > 10;
    }
}

}  // namespace

// Reads the collision record in gm and either respawns the car, ends the race or passes a scrape
// to MinorCollision. Without contact it only switches off sparks left from the last one.
void CarController::LookForCollision_v2() {
    GameManager& gm = *GameManager::instance;
    const float now = engine::Time::time();
    CheckForCarColliderIsNaN();
    if (gm.carCollision) {
        if (gm.userLastSelectedGameMode == GameModeId::Multiplayer) gm.multiplayerCleanDrive = false;
        // In a clean-drive challenge the lightest touch takes the crash branch, as a major
        // collision does.
        const bool cleanDrive = gm.userLastSelectedGameMode == GameModeId::Challenge &&
                                gm.typeOfChallenge == ChallengeTypes::CleanDrive;
        if (gm.majorCollision || cleanDrive) {
            if (crashExplosionHolder)
                crashExplosionHolder->transform().SetPosition({gm.collisionPoint.x, 0, gm.collisionPoint.z});
            if (TrafficManager* traffic = TrafficManager::instance.get()) traffic->StopLastCollidedTrafficVehicle();
            if (SoundManager* sound = SoundManager::instance.get()) sound->PlayCrashSound(crashSound);
            // ReBirth answers through gm.reBirth, so it has to run before the test below. If it
            // leaves the flag unset, control falls through to the failure flags and game over.
            ReBirth();
            if (gm.reBirth) {
                PlaySpark(false);
                return;
            }
            if (gm.userLastSelectedGameMode == GameModeId::Chase) gm.chaseFailed = true;
            if (gm.userLastSelectedGameMode == GameModeId::Challenge) gm.challengeFailed = true;
            gm.gameOver = true;
        } else {
            MinorCollision(gm);
        }
    } else if (sparkEnabled && !dashingInTheFence) {
        PlaySpark(false);
    }
    // The shake outlasts the contact: one recorded at 10.0 s keeps the body vibrating until 10.2
    // s.
    if (gm.userCarCollisionTime > now - kContactVibrationSeconds && gm.userCarCollisionTime > -1) MakeCarBodyVibration();
}

// Handles a scrape by side: left and right bleed speed, front cuts it to minSpeed. A hit from
// behind or without a side returns after the time penalty, with no spark or sound.
void CarController::MinorCollision(GameManager& gm) {
    // Comes first because the penalty is worked out from the speed at impact, which the code below
    // reduces.
    MultiplayerTimePenalty();
    const CollisionSide side = gm.userCarLastCollisionSide;
    engine::Vector3 at;
    engine::Vector3 angles;
    if (side == CollisionSide::Left || side == CollisionSide::Right) {
        // Outside multiplayer the loss is minSpeed per second of contact, about 0.17 m/s in a 0.02
        // s frame; multiplayer drops to minSpeed at once. A car already at or below minSpeed loses
        // nothing.
        if (acceleration > minSpeed) {
            if (gm.userLastSelectedGameMode == GameModeId::Multiplayer)
                acceleration = minSpeed;
            else
                acceleration -= minSpeed * engine::Time::deltaTime();
            currentRPM = RpmFromSpeed(acceleration);
        }
        const bool right = side == CollisionSide::Right;
        at = {carColliderCenterX + (right ? 0.5f : -0.5f) * carColliderSizeX, 0.5f, gm.collisionPoint.z};
        angles = {0, right ? 170.0f : 180.0f, 0};
    } else if (side == CollisionSide::Front) {
        acceleration = minSpeed;
        currentRPM = RpmFromSpeed(acceleration);
        at = {gm.collisionPoint.x, 0.9f, carColliderCenterZ + 0.5f * carColliderSizeZ};
        angles = {345, 180, 0};
    } else {
        return;
    }
    if (sparkParticleHolder) {
        sparkParticleHolder->transform().SetPosition(at);
        sparkParticleHolder->transform().SetEulerAngles(angles);
    }
    PlaySpark(true);
    if (SoundManager* sound = SoundManager::instance.get()) {
        sound->PlayCrashSound(smallCrashSound);
        if (!gm.isGamePaused && !gm.gameOver) sound->PlayElectricSoundWhileDashingInTheFence(electricSound);
    }
    // Each new scrape restarts this timer, so CheckAndStopTheSmallDashSpark counts from the latest
    // one.
    smallDashSpark = true;
    smallDashSparkStartTime = engine::Time::time();
}

// Adds a speed-dependent penalty to the player's time, at most once a second so that a long scrape
// isn't charged every frame. With caps of 5 and 1, a speed ratio of 0.5 costs 2.5, while 0.1 gives
// 0.5 and is raised to 1.
void CarController::MultiplayerTimePenalty() {
    GameManager& gm = *GameManager::instance;
    if (gm.userLastSelectedGameMode != GameModeId::Multiplayer) return;
    const float now = engine::Time::time();
    // A negative stored time means no penalty yet, so the first hit always counts.
    if (multiplayerUserTimePenaltyCollidedTime >= 0 && now - multiplayerUserTimePenaltyCollidedTime < 1) return;
    multiplayerUserTimePenaltyCollidedTime = now;
    const float penalty = std::max(acceleration / gm.topCarMaxSpeed * gm.multiplayerUserTimePenaltyMaxCap,
                                   gm.multiplayerUserTimePenaltyMinCap);
    gm.multiplayerUserTime += penalty;
    gm.multiplayerUserTotalTimePenalty += penalty;
    ShowTimePenalty(gm, penalty);
}

// The penalty pop-up on the side that was hit; a hit without a side shows none.
void CarController::ShowTimePenalty(const GameManager& gm, float penalty) {
    GamePlayUI* hud = GamePlayUI::instance.get();
    if (!hud) return;
    // This returns before the side is looked at, so the top-down camera shows the penalty even for
    // a hit without a side.
    if (gm.cameraType == CameraTypeId::TopDown) {
        hud->DisplayScoreTopDownCamera(penalty);
        return;
    }
    switch (gm.userCarLastCollisionSide) {
        case CollisionSide::Left: hud->DisplayScore(0, penalty); break;
        case CollisionSide::Right: hud->DisplayScore(2, penalty); break;
        case CollisionSide::Front:
        case CollisionSide::Back: hud->DisplayScore(1, penalty); break;
        case CollisionSide::None: break;
    }
}

// Decides whether a crash is forgiven, and grants it by setting gm.reBirth. Time trial, free ride,
// career and multiplayer always respawn; endless and challenge do so under conditions and also
// offer the rewarded pop-up; other modes get nothing, which ends the race.
void CarController::ReBirth() {
    GameManager& gm = *GameManager::instance;
    const float now = engine::Time::time();
    auto respawn = [&](bool offer) {
        gm.reBirth = true;
        reBirthCollidedTime = now;
        canPauseTheGameForRewardedPopUp = offer;
    };
    switch (gm.userLastSelectedGameMode) {
        case GameModeId::TimeTrial:
        case GameModeId::FreeRide:
        case GameModeId::CareerRace:
        case GameModeId::Multiplayer: respawn(false); break;
        case GameModeId::Endless:
            if (gm.isRewardedVideoAvailableToShow && !gm.endlessRewardedGivenInTheSession &&
                gm.userTravelledDistance > 1) {
                gm.endlessRewardedGivenInTheSession = 1;
                respawn(true);
            }
            break;
        case GameModeId::Challenge: {
            // The id indexes the per-challenge arrays below, so one out of range gets no respawn.
            if (gm.challengeId < 0 || gm.challengeId >= kChallengeCount) break;
            if (!InChallengeWindow(gm, now) || !gm.isRewardedVideoAvailableToShow) break;
            const size_t id = size_t(gm.challengeId);
            // An even count grants a life and an odd one refuses it. The count rises either way,
            // so eligible crashes alternate: 0 grants, 1 refuses, 2 grants. Crashes outside the
            // window don't change it.
            if (gm.careerStatusLocked[id] != int(PinStatus::Completed) && gm.challengeModeRewardedLife[id] % 2 == 0)
                respawn(true);
            ++gm.challengeModeRewardedLife[id];
            break;
        }
        default: break;
    }
}

// Runs the respawn frame by frame while gm.reBirth is set: the car is pushed back and held at a
// fixed speed, then after 2 s the crash state is cleared and the car is placed anew.
void CarController::StopUserCarReBirth() {
    GameManager& gm = *GameManager::instance;
    if (!gm.reBirth) return;
    const float now = engine::Time::time();
    engine::Vector3 p = transform().position();
    p.z -= gm.postCollisionBackwardForce * engine::Time::deltaTime();
    transform().SetPosition(p);
    // On a two-way road the car stands still; on a one-way road it keeps rolling, at minSpeed in
    // multiplayer and at 9 m/s otherwise.
    acceleration = !gm.oneWay ? 0.0f
                   : gm.userLastSelectedGameMode == GameModeId::Multiplayer ? minSpeed
                                                                            : kOneWayRespawnSpeed;
    currentRPM = RpmFromSpeed(acceleration);
    ResetCarSkidParameters();
    // The offer appears 1 s after the crash, before the respawn can finish. Clearing the flag
    // keeps it to one per respawn.
    if (canPauseTheGameForRewardedPopUp && now - reBirthCollidedTime > kOfferDelay) {
        if (GamePlayUI* hud = GamePlayUI::instance.get()) hud->ShowGamePlayRewardedPopUp();
        gm.isGamePaused = true;
        engine::Time::SetTimeScale(0);
        canPauseTheGameForRewardedPopUp = false;
    }
    if (now - reBirthCollidedTime <= kRespawnSeconds) return;
    gm.showingAdWhileinGamePlay = false;
    // The collision flags must be cleared together with reBirth, or LookForCollision_v2 would take
    // the same crash for a new one.
    gm.reBirth = false;
    gm.majorCollision = false;
    gm.postCollisionCameraCrash = false;
    gm.carCollision = false;
    if (crashExplosionHolder) crashExplosionHolder->transform().SetPosition({0, 0, -1000});
    reBirthCollidedTime = 0;
    ResetCarSkidParameters();
    CreateTyreMark();
    if (TrafficManager* traffic = TrafficManager::instance.get())
        transform().SetPosition(gm.oneWay ? traffic->GetRebirthPositionForOneway() : traffic->GetRebirthPositionForTwoway());
}

// Silences the electric sound 0.5 s after the last scrape. The spark particles aren't touched
// here; LookForCollision_v2 turns them off.
void CarController::CheckAndStopTheSmallDashSpark() {
    if (!smallDashSpark || smallDashSparkStartTime <= 0) return;
    if (engine::Time::time() - smallDashSparkStartTime <= kSmallDashSparkSeconds) return;
    if (SoundManager* sound = SoundManager::instance.get()) sound->StopElectricSound();
    smallDashSpark = false;
    smallDashSparkStartTime = -1;
}

void CarController::PlaySpark(bool on) {
    for (auto* spark : {spark1.get(), spark2.get()})
        if (spark) spark->emission.enabled = on;
    sparkEnabled = on;
}

void CarController::ResetCarSkidParameters() {
    GameManager& gm = *GameManager::instance;
    gm.isBraking = gm.isLeftSliding = gm.isRightSliding = gm.isSlips = false;
    for (auto& effect : wheelEffects)
        if (effect) effect->DisableTyreMark();
}

// Resizes the collider from the car's stored width and length, for the third-person camera only;
// lengthFactor 1 means full length.
void CarController::SetColliderSize(float lengthFactor) {
    const GameManager& gm = *GameManager::instance;
    if (!carCollider || gm.cameraType != CameraTypeId::ThirdPerson) return;
    // The bounds give the height in world units while size is local, hence the division by scale.
    // Extents of 0.7 at scale 2 give 1.4 / 2 = 0.7, so the height stays as it was.
    const float height = 2 * carCollider->bounds().Extents().y;
    const engine::Vector3 scale = carCollider->transform().lossyScale();
    const bool devil = selectedCarIndex == kDevilCar;
    const float width = devil ? gm.userCarWidth / devilCarColliderScaleXFactor : gm.userCarWidth;
    const float length = lengthFactor * (devil ? gm.userCarLength / devilCarColliderScaleZFactor : gm.userCarLength);
    carCollider->size = {width, scale.y != 0 ? height / scale.y : height, length};
}

// Waits out the 2 s respawn and half a second more before restoring full length. The camera type
// is checked after the wait, so a switch away from third person in the meantime leaves the size
// alone.
engine::Routine CarController::RestoreCarColliderBoundsSize() {
    co_await engine::WaitForSeconds{kColliderRestoreSeconds};
    SetColliderSize(1);
}

}  // namespace game
