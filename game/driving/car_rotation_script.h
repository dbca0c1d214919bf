#pragma once
#include <span>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/vector.h"
#include "engine/tween/tween.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

namespace game {

// The garage's orbit view on the camera pivot "CameraHolder": a swipe spins and tilts the
// pivot and keeps turning as it slows down, a short intro turn plays when the garage opens,
// and the camera moves nearer or farther to keep the car in view.
class CarRotationScript : public engine::Component {
public:
    engine::Ref<engine::SceneObject> cameraReference;
    bool mousePress = false;
    engine::Vector2 mousePressInitPos{0, 0};
    engine::Ref<engine::Transform> mainCameraTransform;
    float mouseUpTime = -1;
    float mouseDownTime = 0;
    bool checkForSingleTap = false;
    engine::Vector2 previousTouchPosition;
    float carRotationSpeed = 0;
    float carRotationSlowdown = 250;
    float carVerticalView = 0;
    float carVerticalViewSlowdown = 10;
    float smoothMultiplier = 0.3f;
    float gargeSceneStartTime = -1;
    float masterResolution = 1920;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The carousel moved to another car: the view tilts back down.
    void GarageCameraAngle();
    // The camera's distance in a room, by the farthest lobby place the other racers take.
    static float RoomCameraDistance(std::span<const int> otherPlaces);

private:
    void IntroTurn();
    void TrackPress();
    void Swipe();
    void Inertia();
    void MoveCameraToClearView();
    void VerticalBoundary();
    void MoveCameraTo(float distance);
    engine::Tween cameraMove_;
    float cameraMoveTarget_ = 0;
};

}  // namespace game
