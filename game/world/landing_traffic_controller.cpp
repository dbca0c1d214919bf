/*
 * Spins a car's wheels from one shared angle, and does nothing while the car is too far off along
 * z. Start looks the wheels up by name, and a wheel it cannot find is left out.
 */
#include "game/world/landing_traffic_controller.h"

#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/scene_object.h"

namespace game {

void LandingTrafficController::Start() {
    thisVehicleName = gameObject().name();
    thisVehicleTransform = &transform();
    frontLeftWheel = transform().Find("Wheel_Front_L");
    frontRightWheel = transform().Find("Wheel_Front_R");
    backLeftWheel = transform().Find("Wheel_Rear_L");
    backRightWheel = transform().Find("Wheel_Rear_R");
}

// A fixed turn rate, whatever the car's speed.
void LandingTrafficController::Update() {
    if (std::fabs(transform().position().z) > wheelRotationVisibleDistance) return;
    for (auto* wheel : {&frontLeftWheel, &frontRightWheel, &backLeftWheel, &backRightWheel})
        if (*wheel) (*wheel)->SetLocalEulerAngles({wheelRotationXAngle, 0, 0});
    // At the default speed, 3 / 2.07339 is about 1.45 turns, or 521 degrees, a second.
    wheelRotationXAngle += engine::Time::deltaTime() * (wheelRotationSpeed / WHEEL_CIRCUMFERENCE) * 360;
}

}  // namespace game
