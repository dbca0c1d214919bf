#pragma once
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

namespace game {

// The landing screen's showroom camera: it orbits the car by itself, and a swipe swings it
// round and tilts it, with momentum.
class LandingScreenRotation : public engine::Component {
public:
    engine::Ref<engine::Transform> cameraReference;
    engine::Ref<engine::Transform> mainCameraTransform;
    engine::Ref<engine::Camera> mainCam;
    bool mousePress = false;
    engine::Vector2 previousTouchPosition;
    float carRotationSpeed = 0, carRotationSlowdown = 250;
    float carVerticalView = 0, carVerticalViewSlowdown = 10;
    float minimumRotationSpeed = 0;
    float checkForUserInput = 0;
    bool isClockWiseRotated = false, isAntiClockWiseRotated = false;
    float smoothMultiplier = 0.3f;
    float masterResolution = 1920;
    float xWaveRotFreq = 2;
    float currentXRot = 0;

    void Start() override;
    void Update() override;

private:
    void ReadPointer();
    void IdleOrbit(float dt);
    void ApplyMomentum(float dt);
    void SlideCamera(engine::Vector3 target, float dt);
};

}  // namespace game

namespace game {
// The landing screen's showroom: the selected car on a plinth and the orbiting camera rig
// ("Main Camera" under its pivot).
void BuildShowroom();
}  // namespace game
