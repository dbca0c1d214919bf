/*
 * Places the race camera from a small set of shared values: height, distance, vertical speed, tilt
 * and field of view. CameraInitSettings loads starting values for the view in
 * GameManager::cameraType and restarts the intro clock. LateUpdate then lets Intro ease them for a
 * few seconds, calls EndIntro when the time is up, and in the same frame hands over to the follow
 * method of the view, which turns them into a position and rotation. Changing the view runs the
 * same path again through CameraChanged.
 */
#include "game/driving/camera_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/core/singleton.h"
#include "engine/math/mathf.h"
#include "engine/render/camera.h"
#include "engine/render/render_settings.h"
#include "game/core/game_manager.h"
#include "game/core/player_prefs_handler.h"
#include "game/driving/camera_fade_script.h"

namespace game {

namespace {

constexpr float kNearClipSwitchSeconds = 5;

// x moves towards t by the share f of the gap, once per frame.
void Blend(float& x, float t, float f) { x += (t - x) * engine::Mathf::Clamp01(f); }

// Brings an angle into the range above -180 up to 180, so 350 becomes -10 and blending it towards
// 0 takes the short way round.
float Signed180(float degrees) {
    degrees = engine::Mathf::Repeat(degrees, 360);
    return degrees > 180 ? degrees - 360 : degrees;
}

// The starting values of one view. The tables below fill the fields by position, so a new or moved
// field must be matched in all three.
struct ViewSettings {
    float nearClip, fov;
    engine::Vector3 rotation;
    float maxSwing;
    engine::Vector3 position;
    float yMovement;
    bool centred;
    float height, distance;
};

constexpr ViewSettings kFirstPerson{0.3f, 65, {20, 0, 0}, 1, {0, 1.2f, 0}, 0.2f, false, 2.1f, 5};
constexpr ViewSettings kTopDown{1, 48, {40, 0, 0}, 8, {0, 6, 0}, 2, true, 6, 8};
constexpr ViewSettings kThirdPerson{0.7f, 60, {18, 0, 0}, 1, {0, 0.85f, 0}, 0.2f, false, 1.7f, 4};

}  // namespace

bool CameraController::InCareer() const {
    return GameManager::instance->userLastSelectedGameMode == GameModeId::CareerRace;
}

bool CameraController::TallCar() const {
    const int car = GameManager::instance->userLastSelectedCar;
    return car == 13 || car == 14;
}

void CameraController::Awake() {
    // A controller that fails to claim the instance stops here and leaves the stored view alone.
    // The view has to be loaded before Start, whose setup depends on it.
    if (!engine::ClaimSingleton(instance, this, false)) return;
    if (PlayerPrefsHandler* prefs = PlayerPrefsHandler::instance.get()) GameManager::instance->cameraType = prefs->GetCameraType();
    guidelines = engine::SceneObject::Find("GuidelineHolder");
}

void CameraController::Start() {
    GameManager& gm = *GameManager::instance;
    thisTransform = &transform();
    cam = gameObject().GetComponent<engine::Camera>();
    cameraFadeScript = gameObject().GetComponent<CameraFadeScript>();
    gm.gameCameraTransform = &transform();
    // The car is found by name, such as Car7 for car 7. If it is missing, LateUpdate leaves the
    // camera where it is.
    if (engine::SceneObject* car = engine::SceneObject::Find("Car" + std::to_string(gm.userLastSelectedCar)))
        objectToFollowTransform = &car->transform();
    cameraFallAngle = engine::Random::Range(90.0f, 180.0f);
    if (InCareer()) introTimeDuration = 5;
    CameraInitSettings();
    // Runs after CameraInitSettings because it replaces the position and rotation set there.
    if (!InCareer()) SetTheTargetPointsForIntro();
}

void CameraController::OnDestroy() {
    // A duplicate being destroyed must not clear the instance that another controller holds.
    if (instance == this) instance.Reset();
    objectToFollowTransform.Reset();
    thisTransform.Reset();
    cam.Reset();
    guidelines.Reset();
    cameraFadeScript.Reset();
}

void CameraController::FirstPersonCamera() {
    GameManager::instance->cameraType = CameraTypeId::FirstPerson;
    CameraChanged();
}

void CameraController::TopDownCamera() {
    GameManager::instance->cameraType = CameraTypeId::TopDown;
    CameraChanged();
}

void CameraController::ThirdPersonCamera() {
    GameManager::instance->cameraType = CameraTypeId::ThirdPerson;
    CameraChanged();
    // Set after CameraChanged, which places the camera at height 0.85; following the car then
    // eases the height from 1.8.
    transform().SetPosition({0, 1.8f, 0});
}

void CameraController::CameraChanged() {
    if (PlayerPrefsHandler* prefs = PlayerPrefsHandler::instance.get()) prefs->SetCameraType(GameManager::instance->cameraType);
    // Putting the status back to Intro plays a 3 s intro, and the runtime flag selects the blends
    // meant for a view change over those of the career opening.
    cameraStatus = "Intro";
    cameraChangedAtRuntime = true;
    introTimeDuration = 3;
    CameraInitSettings();
    CheckAndApplyFog();
}

void CameraController::CheckAndApplyFog() {
    engine::RenderSettings::Get().fog = GameManager::instance->cameraType != CameraTypeId::TopDown;
}

void CameraController::CameraInitSettings() {
    GameManager& gm = *GameManager::instance;
    startTime = engine::Time::time();
    const int view = gm.cameraType;
    const ViewSettings& v = view == CameraTypeId::FirstPerson ? kFirstPerson
                            : view == CameraTypeId::TopDown   ? kTopDown
                                                              : kThirdPerson;
    if (cam) {
        cam->nearClipPlane = v.nearClip;
        cam->fieldOfView = v.fov;
    }
    transform().SetEulerAngles(v.rotation);
    gm.carMaxSwing = v.maxSwing;
    transform().SetPosition(v.position);
    yMovementSpeed = v.yMovement;
    cameraInCenter = v.centred;
    cameraHeight = v.height;
    cameraDistance = v.distance;
    engine::Transform* car = objectToFollowTransform.get();
    if (guidelines) {
        if (view == CameraTypeId::FirstPerson && car) {
            const engine::Vector3 p = car->position();
            guidelines->transform().SetParent(car);
            guidelines->transform().SetPosition({p.x, 0, p.z + 2});
            guidelines->transform().SetRotation(car->rotation());
        } else {
            // In the other views, or with no car, the guidelines are parked at height -1000, out
            // of sight, rather than switched off.
            engine::Vector3 p = guidelines->transform().position();
            guidelines->transform().SetPosition({p.x, -1000, p.z});
        }
    }
    if (view == CameraTypeId::FirstPerson) firstPersonCameraStartTime = startTime;
    if (view == CameraTypeId::ThirdPerson) {
        if (TallCar()) {
            cameraHeight = 2.5f;
            initCameraDistance = 4.5f;
        }
        if (gm.gameStarted) continueNormalCamera = true;
    }
    if (!InCareer() || gm.gameStarted) return;
    // The career intro starts far behind the car.
    if (view == CameraTypeId::FirstPerson) {
        transform().SetPosition({0, 0.4f, -80});
        cameraHeight = engine::Random::Range(2.1f, 5.0f);
        cameraDistance = engine::Random::Range(50.0f, 70.0f);
    } else if (view == CameraTypeId::ThirdPerson) {
        transform().SetPosition({0, engine::Random::Range(0.4f, 3.0f), -100});
        // These random values are where the intro's blends begin, so the opening differs from race
        // to race.
        cameraHeight = engine::Random::Range(0.1f, 10.0f);
        cameraDistance = engine::Random::Range(50.0f, 101.0f);
        continueNormalCamera = true;
    }
}

void CameraController::SetTheTargetPointsForIntro() {
    if (GameManager::instance->cameraType != CameraTypeId::ThirdPerson || targetPos.empty()) return;
    // The speed table has one entry per point, so the glide uses at most that many points.
    targetPoints = std::min(int(targetPos.size()), kMaxIntroPoints);
    currentTargetPoint = 0;
    const float yaw = yRotation.empty() ? 0 : yRotation[0], pitch = xRotation.empty() ? 0 : xRotation[0];
    transform().SetPosition(targetPos[0]);
    transform().SetEulerAngles({0, yaw, 0});
    // Offsets from the car, which the camera keeps following while it glides.
    xPos = targetX = targetPos[0].x;
    yPos = targetY = targetPos[0].y;
    zPos = targetZ = targetPos[0].z;
    yRot = targetYRot = yaw;
    xRot = targetXRot = pitch;
    movementSpeed = movementSpeedArray[0];
    transitionDuration = targetTime / 3;
    // targetAssignedTime keeps its default: the first glide frame moves on to point 1 at once.
    canMoveToTheTargetPoint = true;
}

// Moves the glide to its next point. With 4 points the index goes 1, 2, 3, and reaching the last
// one ends the looping, so the glide finishes that leg and stops. With a single point the modulo
// keeps the index at 0, which is also the last.
void CameraController::AssignTargetPos() {
    if (cameraFadeScript) cameraFadeScript->RedoFade();
    const int from = currentTargetPoint;
    currentTargetPoint = (currentTargetPoint + 1) % targetPoints;
    const size_t i = size_t(currentTargetPoint);
    engine::Vector3 goal = targetPos[i];
    // On the step from the third point to the fourth, a tall car swaps the table's height and
    // depth for 2.5 and -4.
    if (from == 2 && currentTargetPoint == 3 && TallCar()) {
        goal.y = 2.5f;
        goal.z = -4;
    }
    targetX = goal.x;
    targetY = goal.y;
    targetZ = goal.z;
    // A rotation table shorter than the point list is allowed: a missing entry keeps the previous
    // angle.
    targetYRot = i < yRotation.size() ? yRotation[i] : targetYRot;
    targetXRot = i < xRotation.size() ? xRotation[i] : targetXRot;
    movementSpeed = movementSpeedArray[i];
    targetAssignedTime = engine::Time::time();
    transitionDuration = targetTime / 3;
    if (currentTargetPoint == targetPoints - 1) isLooping = false;
}

void CameraController::LateUpdate() {
    GameManager& gm = *GameManager::instance;
    const float dt = engine::Time::deltaTime();
    engine::Transform* car = objectToFollowTransform.get();
    if (!car) return;
    if (gm.spectatorMode) {
        // Spectators get a fixed x, height and angle; only z follows the car. Returning here also
        // leaves the intro state untouched.
        transform().SetPosition({5, 4, car->position().z - cameraDistance});
        transform().SetEulerAngles({15, -30, 0});
        if (cam) cam->fieldOfView = 65;
        return;
    }
    if (cameraStatus == "Intro") {
        if (engine::Time::time() < startTime + introTimeDuration)
            Intro(dt);
        else
            EndIntro();
    }
    // Runs during the intro as well, since Intro itself only changes values and this call is what
    // moves the camera.
    UpdateInGameLoop(dt);
}

void CameraController::Intro(float dt) {
    const GameManager& gm = *GameManager::instance;
    const bool careerOpening = InCareer() && !cameraChangedAtRuntime;
    switch (gm.cameraType) {
        case CameraTypeId::FirstPerson:
            // In the career opening the shares are fixed per frame: 0.4 closes 40% of the height
            // gap each frame, and 1.0 sets the distance to -5 at once, which is 5 units ahead of
            // the car's origin. Otherwise they scale with time, so dt * 0.4 closes 0.8% of the gap
            // in a 0.02 s frame.
            Blend(cameraHeight, TallCar() ? 1.5f : 0.45f, careerOpening ? 0.4f : dt * 0.4f);
            Blend(yMovementSpeed, 8, careerOpening ? 0.6f : dt * 0.4f);
            Blend(cameraDistance, -5, careerOpening ? 1.0f : dt * 0.4f);
            break;
        case CameraTypeId::TopDown: {
            const float f = careerOpening ? dt * 0.4f : dt * 2;
            Blend(cameraHeight, 6, f);
            Blend(yMovementSpeed, 8, f);
            Blend(cameraDistance, 8, f);
            break;
        }
        default:
            if (!InCareer()) {
                FlyThrough(dt);
            } else if (cameraChangedAtRuntime) {
                Blend(cameraHeight, 2.5f, dt * 0.4f);
                Blend(yMovementSpeed, 2, dt * 0.4f);
                Blend(cameraDistance, 4.5f, dt * 0.4f);
            } else {
                const bool bigfoot = gm.userLastSelectedCar == 13;
                Blend(cameraHeight, bigfoot ? 2.5f : 2, dt * 0.8f);
                Blend(yMovementSpeed, 2, dt * 0.8f);
                Blend(cameraDistance, bigfoot ? 4.5f : 4, dt);
            }
            break;
    }
}

// Eases the offsets towards the current point until its time is up, then asks for the next one;
// after the last point the glide switches itself off. An offset that has not yet arrived turns
// towards the new point from wherever it is.
void CameraController::FlyThrough(float dt) {
    if (!canMoveToTheTargetPoint) return;
    if (engine::Time::time() - targetAssignedTime < transitionDuration) {
        Blend(xPos, targetX, dt * movementSpeed);
        Blend(yPos, targetY, dt * movementSpeed);
        Blend(zPos, targetZ, dt * movementSpeed);
        Blend(yRot, targetYRot, dt * yRotationMovementSpeed);
        Blend(xRot, targetXRot, dt * xRotationMovementSpeed);
    } else if (isLooping && targetPoints > 0) {
        AssignTargetPos();
    } else {
        canMoveToTheTargetPoint = false;
    }
}

void CameraController::EndIntro() {
    GameManager& gm = *GameManager::instance;
    cameraStatus = "InGame";
    if (gm.cameraType == CameraTypeId::ThirdPerson && !InCareer()) {
        if (canMoveToTheTargetPoint) {
            yMovementSpeed = 2;
            cameraHeight = TallCar() ? 2.5f : 1.7f;
            // The glide was still running when the intro ended. Its angles are kept, in signed
            // form, so that FollowThirdPerson eases from them to pitch 18 and yaw 0 without a
            // jump.
            const engine::Vector3 e = transform().eulerAngles();
            lastThirdPersonCameraafterIntroX = Signed180(e.x);
            lastThirdPersonCameraafterIntroY = Signed180(e.y);
            canMoveToTheTargetPoint = false;
        }
        continueNormalCamera = true;
        isLooping = false;
    }
    gm.cameraDistance = cameraDistance;
}

void CameraController::UpdateInGameLoop(float dt) {
    const GameManager& gm = *GameManager::instance;
    if (gm.gameOver) {
        AfterRace(dt);
        return;
    }
    if (gm.reBirth && gm.gameStarted) {
        engine::Vector3 p = transform().position();
        // During a rebirth the camera coasts forward at the car's last speed and ignores the car's
        // position.
        transform().SetPosition({p.x, p.y, p.z + gm.userCarLastAcceleration * dt});
        return;
    }
    switch (gm.cameraType) {
        case CameraTypeId::FirstPerson: FollowFirstPerson(dt); break;
        case CameraTypeId::TopDown: FollowTopDown(dt); break;
        default: FollowThirdPerson(dt); break;
    }
}

void CameraController::TiltAndFov(float dt, float fovGain) {
    const GameManager& gm = *GameManager::instance;
    Blend(smoothCameraTilt, cameraTiltMultipler * -gm.cameraTilt * gm.speedStability, dt * cameraTiltDamping);
    if (cam) Blend(cam->fieldOfView, initialCameraFOV + fovGain * gm.accel, dt * 3);
}

void CameraController::FollowFirstPerson(float dt) {
    const engine::Transform& car = *objectToFollowTransform;
    const engine::Vector3 c = car.position();
    const float yaw = Signed180(car.eulerAngles().y);
    const float theta = yaw * DEG_TO_RAD;
    engine::Vector3 p = transform().position();
    // cos * sin is half the sine of twice the angle: no sideways shift at yaw 0, and half of
    // cameraAdjustant at 45 degrees.
    p.x = c.x + cameraAdjustant * std::cos(theta) * std::sin(theta);
    Blend(p.y, c.y + cameraHeight, yMovementSpeed * dt);
    p.z = c.z - cameraDistance;
    transform().SetPosition(p);
    TiltAndFov(dt, 5);
    transform().SetEulerAngles({20, yaw, smoothCameraTilt});
    // The near plane moves from 0.3 to 0.7 once, 5 s after the view was set; -1 marks it as done
    // until CameraInitSettings stores a new start time.
    if (firstPersonCameraStartTime >= 0 && engine::Time::time() - firstPersonCameraStartTime > kNearClipSwitchSeconds) {
        if (cam) cam->nearClipPlane = 0.7f;
        firstPersonCameraStartTime = -1;
    }
}

void CameraController::FollowTopDown(float dt) {
    const GameManager& gm = *GameManager::instance;
    const engine::Vector3 c = objectToFollowTransform->position();
    engine::Vector3 p = transform().position();
    p.x = cameraInCenter ? 0 : c.x;
    Blend(p.y, c.y + cameraHeight, yMovementSpeed * dt);
    // The camera drops back with speed: at distance 8 and an accelerationSpeed of 10 it sits 8 + 2
    // = 10 units behind.
    p.z = c.z - cameraDistance - 0.2f * gm.accelerationSpeed;
    transform().SetPosition(p);
    float pitch = Signed180(transform().eulerAngles().x);
    Blend(pitch, 27 + 1.5f * gm.accel, dt * 3);
    transform().SetEulerAngles({pitch, 0, 0});
    if (cam) Blend(cam->fieldOfView, initialCameraFOV + 3 * gm.accel, dt * 3);
}

void CameraController::FollowThirdPerson(float dt) {
    const GameManager& gm = *GameManager::instance;
    // Until continueNormalCamera is set and the race has started (the career need not have), the
    // camera holds the fly-through offsets from the car.
    if (!((gm.gameStarted || InCareer()) && continueNormalCamera)) {
        PlaceAtFlyThrough();
        return;
    }
    const engine::Vector3 c = objectToFollowTransform->position();
    engine::Vector3 p = transform().position();
    // x is eased here, so the camera trails the car sideways; the other views set it directly.
    Blend(p.x, cameraInCenter ? 0 : c.x, dt * 4.6f);
    Blend(p.y, c.y + cameraHeight - 0.25f * gm.accel, yMovementSpeed * dt);
    if (TallCar()) Blend(cameraDistance, initCameraDistance, dt);
    p.z = c.z - cameraDistance - 0.3f * gm.accelerationSpeed;
    transform().SetPosition(p);
    Blend(smoothCameraTilt, cameraTiltMultipler * -gm.cameraTilt * gm.speedStability, dt * cameraTiltDamping);
    Blend(lastThirdPersonCameraafterIntroX, 18, dt * 0.7f);
    Blend(lastThirdPersonCameraafterIntroY, 0, dt * 0.4f);
    transform().SetEulerAngles({lastThirdPersonCameraafterIntroX, lastThirdPersonCameraafterIntroY, smoothCameraTilt});
    // The widening under acceleration grows with the car's number: at accel 1 it is 8 degrees for
    // car 0 and 15 for car 14.
    if (cam)
        Blend(cam->fieldOfView, initialCameraFOV + gm.accel * (float(gm.userLastSelectedCar) * 0.5f + 8), dt * 3);
}

void CameraController::PlaceAtFlyThrough() {
    const engine::Vector3 c = objectToFollowTransform->position();
    transform().SetPosition({c.x + xPos, c.y + yPos, c.z + zPos});
    transform().SetEulerAngles({xRot, yRot, 0});
}

void CameraController::AfterRace(float dt) {
    const GameManager& gm = *GameManager::instance;
    // These endings leave the camera standing; otherwise it runs on at the car's last speed.
    if (gm.challengeCompleted || gm.chaseCompleted || gm.careerRaceModeGameOver || gm.stopGameMovements) return;
    engine::Vector3 p = transform().position();
    p.z += gm.userCarLastAcceleration * dt;
    if (gm.postCollisionCameraCrash && gm.cameraType != CameraTypeId::TopDown) {
        p.x += engine::Random::Range(-10.0f, 10.0f) * dt;
        p.y += engine::Random::Range(-10.0f, 10.0f) * dt;
        engine::Vector3 e = transform().eulerAngles();
        // First person pitches a full turn per second, third person by the 90 to 180 degrees per
        // second drawn in Start.
        e.x += (gm.cameraType == CameraTypeId::FirstPerson ? 360 : cameraFallAngle) * dt;
        e.z += engine::Random::Range(-3.0f, 3.0f);
        transform().SetEulerAngles(e);
    }
    transform().SetPosition(p);
}

}  // namespace game
