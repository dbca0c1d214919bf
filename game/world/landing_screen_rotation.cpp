/*
 * Turns pointer drags and idle time into motion of a camera rig. ReadPointer stores drag distance
 * as speeds, IdleOrbit turns the object itself, and ApplyMomentum spends the stored speeds on the
 * pivot in cameraReference while they decay to zero. Update calls them in that order, so a drag
 * acts in the same frame, and skips all three during a pop-up or onboarding.
 */
#include "game/world/landing_screen_rotation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/device/screen.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/core/game_manager.h"

namespace game {

void LandingScreenRotation::Start() {
    engine::Input::Get().SetMultiTouchEnabled(false);
    mainCam = GetComponentInChildren<engine::Camera>();
}

void LandingScreenRotation::Update() {
    GameManager* gm = GameManager::instance.get();
    if (gm && (gm->popUp || gm->onboardingIsOnscreen)) return;
    const float dt = engine::Time::deltaTime();
    ReadPointer();
    IdleOrbit(dt);
    ApplyMomentum(dt);
}

void LandingScreenRotation::ReadPointer() {
    engine::Input& input = engine::Input::Get();
    const engine::Vector3 p = input.mousePosition();
    if (input.GetMouseButtonDown(0)) {
        mousePress = true;
        previousTouchPosition = {p.x, p.y};
        // A press cancels the idle orbit, which later gathers speed again from rest.
        minimumRotationSpeed = 0;
    }
    if (input.GetMouseButtonUp(0)) {
        mousePress = false;
        checkForUserInput = engine::Time::time();
    }
    if (!mousePress) return;
    const float width = float(std::max(1, engine::Screen::Get().width()));
    // Scaled to a width of 1920, so that the same share of the screen gives the same speed: 100
    // pixels on a width of 960 count as 200.
    const float dx = (p.x - previousTouchPosition.x) * masterResolution / width;
    const float dy = previousTouchPosition.y - p.y;
    carRotationSpeed += dx;
    carVerticalView += dy;
    previousTouchPosition = {p.x, p.y};
    isClockWiseRotated = dx >= 0;
    isAntiClockWiseRotated = dx < 0;
    carRotationSpeed = std::clamp(carRotationSpeed, -270.0f, 270.0f);
    carVerticalView = std::clamp(carVerticalView, -20.0f, 20.0f);
}

// Speeds up by 1 degree per second each second, to 10, in the direction of the last swipe.
void LandingScreenRotation::IdleOrbit(float dt) {
    // Zero means that no press has ended yet, so the orbit starts at once; after a release it
    // waits 2 seconds.
    if (mousePress || !(checkForUserInput == 0 || engine::Time::time() - checkForUserInput > 2)) return;
    float& speed = minimumRotationSpeed;
    if (isClockWiseRotated) {
        if (speed >= 0 && speed < 10) speed += dt;
    } else if (isAntiClockWiseRotated) {
        if (speed > -10 && speed <= 1) speed -= dt;
    } else if (speed < 10) {
        speed += dt;
    }
    transform().Rotate({0, speed * dt, 0});
}

void LandingScreenRotation::ApplyMomentum(float dt) {
    if (!cameraReference) return;
    engine::Vector3 e = cameraReference->localEulerAngles();
    if (carVerticalView > 0) {
        e.z += carVerticalView * dt;
        carVerticalView = std::max(0.0f, carVerticalView - carVerticalViewSlowdown * dt);
    } else if (carVerticalView < 0) {
        e.z += carVerticalView * dt;
        carVerticalView = std::min(0.0f, carVerticalView + carVerticalViewSlowdown * dt);
    }
    if (carRotationSpeed > 0) {
        e.y += carRotationSpeed * dt * smoothMultiplier;
        // With the default slowdown and multiplier, a swing from the limit of 270 lasts about 1.1
        // seconds and covers about 44 degrees.
        carRotationSpeed = std::max(0.0f, carRotationSpeed - carRotationSlowdown * dt);
    } else if (carRotationSpeed < 0) {
        e.y += carRotationSpeed * dt * smoothMultiplier;
        carRotationSpeed = std::min(0.0f, carRotationSpeed + carRotationSlowdown * dt);
    }
    float roll = std::fmod(e.z + 360.0f, 360.0f);
    if (carVerticalView > 0 && roll > 15) SlideCamera({7, 0, 0}, dt);
    if (carVerticalView < 0 && roll < 15) SlideCamera({6, 0, 0}, dt);
    // Angles above 180 stand for negative tilts, so -5, wrapped to 355, becomes 0; the tilt stays
    // between 0 and 30.
    if (roll > 180) roll = 0;
    if (roll > 30) roll = 30;
    currentXRot = xWaveRotFreq * std::sin(engine::Time::time());
    cameraReference->SetLocalEulerAngles({currentXRot, e.y, roll});
    // The sine sums to about zero over each wave of 6.3 seconds, so the field of view swings
    // instead of drifting.
    if (mainCam) mainCam->fieldOfView += currentXRot * dt;
}

// A two-second slide begun afresh each frame: it covers dt / 2 of what is left.
void LandingScreenRotation::SlideCamera(engine::Vector3 target, float dt) {
    if (!mainCameraTransform) return;
    const engine::Vector3 p = mainCameraTransform->localPosition();
    // The cap keeps a frame longer than 2 seconds from overshooting; at a dt of 0.02 the camera
    // covers 1 percent of the gap.
    mainCameraTransform->SetLocalPosition(p + (target - p) * std::min(1.0f, dt / 2));
}

}  // namespace game
