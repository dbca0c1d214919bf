/*
 * Turns pointer drags into yaw and pitch speeds for the garage pivot, applies and decays them
 * frame by frame, and slides the camera along the pivot's local z to suit the tilt. Swipe adds to
 * the two speeds, Inertia spends them, MoveCameraToClearView reads the sign of the pitch speed,
 * and VerticalBoundary comes last to correct the resulting angle. The intro flag and the room
 * flags live in GameManager, which must exist before Update runs.
 */
#include "game/driving/car_rotation_script.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/tween/ease.h"
#include "engine/tween/transform_tweens.h"
#include "game/core/game_manager.h"
#include "game/online/network_client.h"

namespace game {

namespace {

constexpr float kIntroAfter = 1.5f, kIntroSeconds = 1.3f;
// Caps in degrees per second; yaw is scaled again by smoothMultiplier, so 360 turns the pivot 108
// degrees per second at the default 0.3.
constexpr float kMaxYawSpeed = 360, kMaxPitchSpeed = 20;
constexpr float kCameraMoveSeconds = 2;
constexpr float kClearViewPitch = 15;
constexpr float kNearDistance = 13, kFarDistance = 21;
constexpr float kRoomDistance = 14;
constexpr int kLastLobbyPlace = 4;
constexpr float kMaxPitch = 30;

// Moves `v` toward 0 by `step` without crossing it.
float TowardZero(float v, float step) { return v > 0 ? std::max(0.0f, v - step) : std::min(0.0f, v + step); }

engine::Vector2 Pointer() {
    const engine::Vector3 p = engine::Input::Get().mousePosition();
    return {p.x, p.y};
}

}  // namespace

float CarRotationScript::RoomCameraDistance(std::span<const int> otherPlaces) {
    // max_element on an empty span returns its end, which must not be dereferenced. With places
    // {1, 3} the result is 14 + 3 = 17; with {7} it is 14 + 4 = 18.
    if (otherPlaces.empty()) return kRoomDistance;
    // A place past the last one would put the camera inside the car: it counts as the last.
    const int farthest = std::clamp(*std::max_element(otherPlaces.begin(), otherPlaces.end()), 0, kLastLobbyPlace);
    return kRoomDistance + float(farthest);
}

void CarRotationScript::Start() {
    engine::Input::Get().SetMultiTouchEnabled(false);
    gargeSceneStartTime = engine::Time::time();
}

void CarRotationScript::Update() {
    IntroTurn();
    const GameManager& gm = *GameManager::instance;
    // The speeds are kept while input is blocked, so an unfinished spin resumes afterwards.
    if (gm.popUp || gm.onboardingIsOnscreen) return;
    TrackPress();
    Swipe();
    Inertia();
    MoveCameraToClearView();
    VerticalBoundary();
}

void CarRotationScript::IntroTurn() {
    GameManager& gm = *GameManager::instance;
    if (!gm.garageIntro) return;
    if (engine::Input::Get().GetMouseButton(0)) {
        gm.garageIntro = false;
        return;
    }
    if (engine::Time::time() - gargeSceneStartTime <= kIntroAfter) return;
    engine::Tweens::Rotate(transform(), {0, 0, 0}, kIntroSeconds).SetEase(engine::Ease::InOutSine);
    gm.garageIntro = false;
}

void CarRotationScript::TrackPress() {
    const engine::Input& input = engine::Input::Get();
    if (input.GetMouseButtonDown(0)) {
        mouseDownTime = engine::Time::time();
        checkForSingleTap = false;
        mousePress = true;
        // Starting both positions at the press point makes the first Swipe delta zero, so the view
        // does not jump.
        mousePressInitPos = previousTouchPosition = Pointer();
    }
    if (input.GetMouseButtonUp(0)) mousePress = false;
}

void CarRotationScript::Swipe() {
    if (!mousePress) return;
    const engine::Vector2 p = Pointer();
    const float width = float(std::max(1, engine::Screen::Get().width()));
    // Scaled to the reference width: 100 pixels on a 960 wide screen add 200, as 200 pixels would
    // on 1920.
    carRotationSpeed += (p.x - previousTouchPosition.x) * masterResolution / width;
    carVerticalView += previousTouchPosition.y - p.y;
    previousTouchPosition = p;
    carRotationSpeed = std::clamp(carRotationSpeed, -kMaxYawSpeed, kMaxYawSpeed);
    carVerticalView = std::clamp(carVerticalView, -kMaxPitchSpeed, kMaxPitchSpeed);
}

// Speeds fall linearly: a full yaw speed of 360 dies out in 360 / 250 = 1.44 seconds.
void CarRotationScript::Inertia() {
    const float dt = engine::Time::deltaTime();
    engine::Transform& pivot = transform();
    if (carVerticalView != 0) {
        const engine::Vector3 e = pivot.localEulerAngles();
        pivot.SetLocalEulerAngles({e.x + carVerticalView * dt, e.y, e.z});
        carVerticalView = TowardZero(carVerticalView, carVerticalViewSlowdown * dt);
    }
    if (carRotationSpeed != 0) {
        // Read again, so the pitch written just above is not overwritten with the old x.
        const engine::Vector3 e = pivot.localEulerAngles();
        pivot.SetLocalEulerAngles({e.x, e.y + carRotationSpeed * dt * smoothMultiplier, e.z});
        carRotationSpeed = TowardZero(carRotationSpeed, carRotationSlowdown * dt);
    }
}

// A move toward a new distance replaces the running one; the same distance lets it run on.
void CarRotationScript::MoveCameraTo(float distance) {
    if (!mainCameraTransform) return;
    if (cameraMove_.IsActive() && cameraMoveTarget_ == distance) return;
    // Two live tweens would both write the camera's local position.
    cameraMove_.Kill();
    cameraMoveTarget_ = distance;
    cameraMove_ = engine::Tweens::MoveLocal(*mainCameraTransform, {0, 0, -distance}, kCameraMoveSeconds);
}

void CarRotationScript::MoveCameraToClearView() {
    const GameManager& gm = *GameManager::instance;
    float q = std::fmod(transform().localEulerAngles().x, 360.0f);
    if (q < 0) q += 360;
    if (gm.inPrivateRoom || gm.inGlobalRoom) {
        if (q > kClearViewPitch) {
            const NetworkClient* client = NetworkClient::instance.get();
            MoveCameraTo(client ? RoomCameraDistance(client->otherPlayersPosInGarage) : RoomCameraDistance({}));
        }
        return;
    }
    // Needs a moving tilt; once the speed reaches 0 no new move starts, but a running one
    // finishes.
    if (carVerticalView > 0 && q > kClearViewPitch) MoveCameraTo(kFarDistance);
    else if (carVerticalView < 0 && q < kClearViewPitch) MoveCameraTo(kNearDistance);
}

void CarRotationScript::VerticalBoundary() {
    engine::Transform& pivot = transform();
    const engine::Vector3 e = pivot.localEulerAngles();
    float q = std::fmod(e.x, 360.0f);
    if (q < 0) q += 360;
    // Angles above 180 are tilts below 0: 350 becomes 0, while 42 becomes 30.
    if (q > 180) q = 0;
    else if (q > kMaxPitch) q = kMaxPitch;
    else return;
    pivot.SetLocalEulerAngles({q, e.y, e.z});
}

void CarRotationScript::GarageCameraAngle() {
    // From -9, a slowdown of 10 gives about 4 degrees of tilt over 0.9 seconds.
    if (carVerticalView < 20) carVerticalView = -9;
}

void CarRotationScript::OnDestroy() {
    // Killed first so the tween cannot go on moving the camera after this component is gone.
    cameraMove_.Kill();
    cameraReference.Reset();
    mainCameraTransform.Reset();
    if (GameManager::instance) GameManager::instance->garageIntro = false;
}

}  // namespace game
