#pragma once
#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine { class Transform; }

namespace game {

// Turns the wheels of a looping backdrop car while it is near the origin.
class LandingTrafficController : public engine::Component {
public:
    std::string thisVehicleName;
    engine::Ref<engine::Transform> thisVehicleTransform;
    engine::Ref<engine::Transform> frontLeftWheel, frontRightWheel, backLeftWheel, backRightWheel;
    float wheelRotationSpeed = 3;
    float wheelRotationXAngle = 0;
    static constexpr float WHEEL_CIRCUMFERENCE = 2.07339f;
    float wheelRotationVisibleDistance = 50;

    void Start() override;
    void Update() override;
};

}  // namespace game
