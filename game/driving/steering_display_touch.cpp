/*
 * Turns a horizontal touch offset into a wheel angle and hands it to the game as a steering value.
 * Start measures the screen scale and the wheel's centre once, and OnDrag needs both. Drag events
 * move the angle, while Update springs it back after release, turns the image and publishes the
 * value in every frame.
 */
#include "game/driving/steering_display_touch.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"
#include "engine/math/mathf.h"
#include "engine/device/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/rect_transform_utility.h"
#include "game/core/game_manager.h"

namespace game {

namespace {

constexpr float kMaxWheelAngle = 60;

}  // namespace

void SteeringDisplayTouch::Start() {
    const int width = engine::Screen::Get().width();
    // Scales pixels to a screen 1280 wide, so a 2560 pixel screen gives 0.5. A width of zero keeps
    // the scale at 1.
    if (width > 0) screenMultipler = MASTER_RESOLUTION / float(width);
    rect = engine::GetRectTransform(gameObject());
    GetCenterPoint();
}

void SteeringDisplayTouch::GetCenterPoint() {
    if (!rect) return;
    engine::Vector3 corners[4];
    rect->GetWorldCorners(corners);
    const engine::Vector2 bottomLeft = engine::WorldToScreenPoint(corners[0]);
    const engine::Vector2 topRight = engine::WorldToScreenPoint(corners[2]);
    centerPoint = {(bottomLeft.x + topRight.x) / 2, (bottomLeft.y + topRight.y) / 2};
}

void SteeringDisplayTouch::OnPointerDown(engine::PointerEventData& data) {
    wheelBeingHeld = true;
    lastPosition = data.position;
}

void SteeringDisplayTouch::OnDrag(engine::PointerEventData& data) {
    // Half a degree for each scaled pixel: 120 pixels right of the centre reach the 60 degree
    // limit on a 1280 screen, 240 on a 2560 one.
    expectedAngle =
        engine::Mathf::Clamp((data.position.x - centerPoint.x) * screenMultipler * 0.5f, -kMaxWheelAngle, kMaxWheelAngle);
    // Closes part of the gap, a fifth at 0.02 s a frame. The clamp stops a frame longer than 0.1 s
    // from overshooting.
    wheelAngle += (expectedAngle - wheelAngle) * engine::Mathf::Clamp01(engine::Time::deltaTime() * 10);
}

void SteeringDisplayTouch::OnPointerUp(engine::PointerEventData&) { wheelBeingHeld = false; }

void SteeringDisplayTouch::Update() {
    if (!wheelBeingHeld && wheelAngle != 0) {
        const float step = wheelReleasedSpeed * engine::Time::deltaTime();
        // At 150 degrees a second a 0.02 s frame takes off 3 degrees; an angle of 2 goes straight
        // to 0 instead of swinging past it.
        wheelAngle = std::fabs(step) > std::fabs(wheelAngle) ? 0.0f : wheelAngle - std::copysign(step, wheelAngle);
    }
    if (rect) rect->SetLocalEulerAngles({0, 0, -wheelAngle});
    if (GameManager* gm = GameManager::instance.get()) gm->steeringAngle = wheelAngle / kMaxWheelAngle;
}

}  // namespace game
