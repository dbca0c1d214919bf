#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {
class Camera;
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

class CameraFadeScript;

// The race camera: follows the player's car in the chosen view after every other per-frame
// step, with a short intro at the start and after every change of view.
class CameraController : public engine::Component {
public:
    static inline engine::Ref<CameraController> instance;
    static constexpr int kMaxIntroPoints = 4;

    engine::Ref<engine::Transform> objectToFollowTransform, thisTransform;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::SceneObject> guidelines;
    std::string cameraStatus = "Intro";
    float startTime = 0, introTimeDuration = 3;
    bool cameraChangedAtRuntime = false;

    float cameraHeight = 2, cameraDistance = 5, yMovementSpeed = 0;
    bool cameraInCenter = true;
    float initialCameraFOV = 60, initCameraDistance = 4;
    float cameraTiltMultipler = 12, cameraTiltDamping = 3, smoothCameraTilt = 0;
    float cameraAdjustant = 2;
    float DEG_TO_RAD = 0.017453292f;
    float firstPersonCameraStartTime = -1;
    float cameraFallAngle = 0;
    float lastThirdPersonCameraafterIntroX = 0, lastThirdPersonCameraafterIntroY = 0;
    bool continueNormalCamera = false;

    // Fly-through of the intro: offsets from the car and angles per point, set by the scene.
    std::vector<engine::Vector3> targetPos;
    std::vector<float> yRotation, xRotation;
    float targetTime = 3;
    std::array<float, kMaxIntroPoints> movementSpeedArray = {3, 3, 3, 6};
    float movementSpeed = 0.4f, yRotationMovementSpeed = 2, xRotationMovementSpeed = 2;
    int targetPoints = 0, currentTargetPoint = 0;
    float xPos = 0, yPos = 0, zPos = 0, xRot = 0, yRot = 0;
    float targetX = 0, targetY = 0, targetZ = 0, targetXRot = 0, targetYRot = 0;
    float transitionDuration = 0, targetAssignedTime = 0;
    bool canMoveToTheTargetPoint = false, isLooping = true;
    engine::Ref<CameraFadeScript> cameraFadeScript;

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    void FirstPersonCamera();
    void TopDownCamera();
    void ThirdPersonCamera();
    void CameraChanged();
    void CheckAndApplyFog();
    void CameraInitSettings();
    void SetTheTargetPointsForIntro();
    void AssignTargetPos();

private:
    void Intro(float dt);
    void FlyThrough(float dt);
    void EndIntro();
    void UpdateInGameLoop(float dt);
    void FollowFirstPerson(float dt);
    void FollowTopDown(float dt);
    void FollowThirdPerson(float dt);
    void AfterRace(float dt);
    void PlaceAtFlyThrough();
    void TiltAndFov(float dt, float fovGain);
    bool InCareer() const;
    bool TallCar() const;
};

}  // namespace game

namespace game {
// The race scene's main camera with its follow, fade and intro points.
void BuildRaceCamera();
}  // namespace game
